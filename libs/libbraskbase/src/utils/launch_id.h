#pragma once

#include <cstdint>
#include <string>

namespace utils {

// The 35 characters a launch id is drawn from: a to z, then 0 to 9 without 8.
extern const std::string launchIdAlphabet;

// The per-run id in log-file names: drawn at start-up, replaceable once by the command line.
extern std::string launchId;

// `length` characters drawn uniformly from `alphabet`; empty for a length
// below 1 or an empty alphabet.
std::string randomString(std::int32_t length, const std::string& alphabet);

// Logs the change and makes `id` the launch id, every byte of it other than
// A-Z, a-z, 0-9, ".", "_" and "-" replaced by "_".
void overwriteLaunchId(std::string id);

} // namespace utils
