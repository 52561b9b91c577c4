#pragma once

// The lines that the log appender program writes, so that a test can tell
// each one apart and see whether it reached the file whole.

#include <cstddef>
#include <string>

namespace testing_support {

// The function name of the appender's records.
inline constexpr const char* appenderFunction = "appendLines";

// Every tenth line is longer than 4 KiB, some longer than 8 KiB; the others are short.
inline std::size_t appendedLength(int sequence)
{
    if (sequence % 10 == 9)
        return 4097 + static_cast<std::size_t>(sequence) * 977 % 6000;
    return 20 + static_cast<std::size_t>(sequence) % 50;
}

// The message of one line: its writer and sequence number, repeated to the
// line's length, so that any cut or mix-up changes it.
inline std::string appendedMessage(const std::string& writer, int sequence)
{
    const std::string name = writer + "#" + std::to_string(sequence) + ";";
    std::string message;
    while (message.size() < appendedLength(sequence))
        message += name;
    message.resize(appendedLength(sequence));
    return message;
}

} // namespace testing_support
