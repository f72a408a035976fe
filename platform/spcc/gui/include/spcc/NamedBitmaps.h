// Pictures among the named resources (NamedResources.h): bitmap files of
// the 1.x format, decoded for TBitmap::LoadFromResourceName.
#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace spcc {

// The named resource (name compared without regard to letter case) as a
// picture; nothing when there is no such resource or it is no such bitmap.
std::optional<QImage> DecodeNamedBitmap(const std::string& name);

}  // namespace spcc
