#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

// A short, readable name for a test parameter: printable ASCII as it is,
// other bytes as \xNN, and at most `limit` bytes of the text.
inline std::string printable(std::string_view text, std::size_t limit = 24)
{
    if (text.empty())
        return "(empty)";
    std::string name;
    for (const char c : text.substr(0, limit)) {
        if (c > ' ' && c < 0x7f) {
            name += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            name += escaped;
        }
    }
    if (text.size() > limit)
        name += "...(" + std::to_string(text.size()) + " bytes)";
    return name;
}

} // namespace testing_support
