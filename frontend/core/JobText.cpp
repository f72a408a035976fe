/*
 * Quotes values for job lines; LineWord drops an empty value, QuotedWord keeps it.
 */
#include "JobText.h"

#include "cmd/CommandLine.h"

std::string LineWord(const std::string& value) { return value.empty() ? std::string() : cmd::QuoteArgument(value); }

std::string QuotedWord(const std::string& value) { return cmd::QuoteAlways(value); }
