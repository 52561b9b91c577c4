/*
 * Builds flog::exception: the message goes to runtime_error, the fields start with func and obj, a
 * move empties only the source's fields, and add appends a field.
 */
#include "flog/exception.h"

#include <cinttypes>
#include <cstdio>

namespace flog {
namespace {

std::string hexAddress(const void* obj)
{
    // Sixteen hex digits and the terminator; the padding makes a null pointer read
    // 0000000000000000.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(obj));
    return text;
}

} // namespace

exception::exception(const char* file, std::int32_t line, const char* func, const void* obj,
                     const std::string& message)
    : std::runtime_error(message), file(file), line(line)
{
    fields.emplace_back("func", func ? func : "unknown");
    fields.emplace_back("obj", hexAddress(obj));
}

exception::exception(exception&& other) noexcept
    : std::runtime_error(other), file(other.file), line(other.line), fields(std::move(other.fields))
{
    other.fields.clear();
}

exception& exception::add(field&& f) &
{
    fields.push_back(std::move(f));
    return *this;
}

exception&& exception::add(field&& f) &&
{
    fields.push_back(std::move(f));
    return std::move(*this);
}

} // namespace flog
