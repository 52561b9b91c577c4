#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace flog {

// Unscoped on purpose: levels are compared and stored as plain numbers, and a
// record may carry any other 32-bit value.
enum level : std::int32_t {
    debug = 0,
    info = 1,
    warning = 2,
    error = 3,
    critical = 4,
};

extern const std::unordered_map<std::string_view, level> level_by_name;

} // namespace flog
