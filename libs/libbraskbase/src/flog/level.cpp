/*
 * Looks up a level by its lower-case name; "warn" and "warning" both give level::warning.
 */
#include "flog/level.h"

namespace flog {

const std::unordered_map<std::string_view, level> level_by_name = {
    {"debug", level::debug},     {"info", level::info},   {"warn", level::warning},
    {"warning", level::warning}, {"error", level::error}, {"critical", level::critical},
};

} // namespace flog
