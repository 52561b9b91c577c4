#pragma once

// Test aid for the POSIX stand-in of OutputDebugStringW, which sends its text
// nowhere: while a capture exists, each text it receives is kept as UTF-16 up
// to its first zero, as a debugger would see it. Without one nothing is kept.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class debug_output_capture {
public:
    // Called with each text as it arrives, for a test whose process will not
    // live to read texts().
    using observer = std::function<void(const std::u16string&)>;

    explicit debug_output_capture(observer onText = {});
    debug_output_capture(const debug_output_capture&) = delete;
    debug_output_capture& operator=(const debug_output_capture&) = delete;
    ~debug_output_capture();

    // The texts received so far, oldest first.
    std::vector<std::u16string> texts() const;
};

} // namespace platform
