#pragma once

#include "flog.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The keys of the fields, in their order.
inline std::vector<std::string> keysOf(const std::vector<flog::field>& fields)
{
    std::vector<std::string> keys;
    for (const flog::field& f : fields)
        keys.push_back(f.key);
    return keys;
}

// The fields as key and value pairs, in their order.
inline std::vector<std::pair<std::string, std::string>> keysAndValues(const std::vector<flog::field>& fields)
{
    std::vector<std::pair<std::string, std::string>> result;
    for (const flog::field& f : fields)
        result.emplace_back(f.key, f.value);
    return result;
}

} // namespace testing_support
