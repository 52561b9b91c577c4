#pragma once

#include "flog/field.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace flog {

// A failure that carries everything one log line needs: where it was thrown,
// its message and its fields. Catchers merge it with record::add_exception.
class exception : public std::runtime_error {
public:
    exception(const char* file, std::int32_t line, const char* func, const void* obj, const std::string& message);
    exception(const exception& other) = default;
    exception(exception&& other) noexcept;
    ~exception() override = default;

    // Lets a thrower build, extend and throw in one expression; on a
    // temporary the result is an rvalue, so the throw moves it.
    exception& add(field&& f) &;
    exception&& add(field&& f) &&;

    const char* file;
    std::int32_t line;
    std::vector<field> fields;
};

} // namespace flog
