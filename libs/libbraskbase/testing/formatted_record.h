#pragma once

#include "flog.h"

#include <cstddef>
#include <sstream>
#include <string>

namespace testing_support {

// Tag and time stamp make the first 29 bytes of a line without colour.
inline constexpr std::size_t tagAndTimeStampLength = 29;

// The line a sink writes for this record.
inline std::string formatted(const flog::record& r, bool colored = false)
{
    std::ostringstream out;
    flog::format_record(out, r, colored);
    return out.str();
}

// What follows the time stamp in the line without colour, up to its line end:
// the part of a line that a test can know before the record is made.
inline std::string formattedTail(const flog::record& r)
{
    const std::string line = formatted(r);
    return line.substr(tagAndTimeStampLength, line.size() - tagAndTimeStampLength - 1);
}

} // namespace testing_support
