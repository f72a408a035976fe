// A libburn data source that reads one of our track sources, so that real
// drives get the same bytes (files, standard input, -isosize, wave files
// with -swab) as the virtual recorder.
#pragma once

#include <libburn/libburn.h>

#include <memory>
#include <string>

#include "TrackSource.h"

namespace cdrecord {

// The result is owned by the caller's reference (burn_source_free). The
// message of a failed read is put into *lastError, which must outlive the
// source. libburn reads it on its write thread.
burn::burn_source* MakeBurnSource(std::unique_ptr<TrackSource> source, std::string* lastError);

}  // namespace cdrecord
