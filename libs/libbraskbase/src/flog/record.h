#pragma once

#include "flog/field.h"
#include "flog/level.h"

#include <cstdint>
#include <sstream>
#include <type_traits>
#include <vector>

namespace flog {

class exception;
class output_hook;

// One log statement. It lives until the statement ends and then hands itself
// to its sink, so a statement is a single expression:
//   FLOG_INFO("UpdateApp::launchSetup") << "message" << flog::field("key", value);
class record {
public:
    record(const char* file, std::int32_t line, const char* func, flog::level level, output_hook* sink);
    record(const record&) = delete;
    record& operator=(const record&) = delete;
    ~record();

    record& add(field&& f);
    record& add_exception(exception& e);

    // A field is added; anything else is written to the message.
    record& operator<<(field&& f) { return add(std::move(f)); }
    template <typename T>
    record& operator<<(const T& value)
    {
        if constexpr (is_text_pointer<T>)
            message << (value ? value : "nullptr");
        else
            message << value;
        return *this;
    }

    const char* file;
    std::int32_t line;
    flog::level level;
    output_hook* sink;
    std::ostringstream message;
    std::vector<field> fields;
    std::int64_t timestamp; // 100 ns ticks since 1970-01-01 00:00:00 UTC

private:
    // A null one would leave the message stream failed and lose the rest of
    // the message; it reads "nullptr", as in a field.
    template <typename T>
    static constexpr bool is_text_pointer =
        std::is_same_v<std::remove_cv_t<T>, char*> || std::is_same_v<std::remove_cv_t<T>, const char*>;
};

} // namespace flog
