// Pieces of job command lines: how a value stands in a line so that it
// reaches the tool as the one argument, option value or file name it is.
#pragma once

#include <string>

// A value as one word of the line: unchanged when it needs no quoting,
// else quoted by the command interpreter's rule. The empty value stands as
// nothing (the pipe job's empty track).
std::string LineWord(const std::string& value);

// A value that always stands in double quotes (the volume label).
std::string QuotedWord(const std::string& value);
