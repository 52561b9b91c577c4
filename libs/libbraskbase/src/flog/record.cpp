#include "flog/record.h"

#include "flog/exception.h"
#include "flog/output_hook.h"

#include <chrono>
#include <string>

namespace flog {
namespace {

constexpr std::size_t typicalFieldCount = 4;
constexpr std::size_t typicalMessageLength = 64;

const char* orUnknown(const char* text)
{
    return text ? text : "unknown";
}

// An empty text with room for a typical message, so that writing one into
// the stream takes no reallocation.
std::string roomForMessage()
{
    std::string text;
    text.reserve(typicalMessageLength);
    return text;
}

std::int64_t nowInTicks()
{
    using ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

record::record(const char* file, std::int32_t line, const char* func, flog::level level, output_hook* sink)
    : file(orUnknown(file)), line(line), level(level), sink(sink), message(roomForMessage()),
      timestamp(nowInTicks())
{
    // Room for a typical statement's fields, so adding them rarely reallocates.
    fields.reserve(typicalFieldCount);
    fields.emplace_back("func", orUnknown(func));
    message << std::boolalpha;
}

record::~record()
{
    if (!sink)
        return;
    // Delivery runs in a destructor: whatever a hook throws (in practice only
    // exhausted memory) costs this one record, never the process.
    try {
        sink->write(*this);
    } catch (...) {
    }
}

record& record::add(field&& f)
{
    fields.push_back(std::move(f));
    return *this;
}

record& record::add_exception(exception& e)
{
    file = orUnknown(e.file);
    line = e.line;
    message << e.what();
    for (field& f : e.fields)
        fields.push_back(std::move(f));
    e.fields.clear();
    return *this;
}

} // namespace flog
