#pragma once

#include "flog/record.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace flog {

// Writes one record as one line and flushes the stream.
void format_record(std::ostream& os, const record& r, bool colored);

// "[YYYY-MM-DD HH:MM:SS.mmm]" in UTC, from 100 ns ticks since 1970.
std::string format_timestamp(std::int64_t timestamp);

void write_level_tag(std::ostream& os, std::int32_t lvl);

std::string_view level_color(std::int32_t lvl);
std::string_view grey_color();
std::string_view reset_color();

} // namespace flog
