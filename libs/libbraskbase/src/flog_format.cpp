/*
 * Turns a record into one text line: level tag, bracketed time stamp, message, key=value fields
 * aligned to a common column, and for critical records the source location. Each piece is appended
 * to one string, which is written and flushed in a single call. When coloring is asked for, the
 * escape sequences from level_color, grey_color and reset_color are placed between the pieces.
 */
#include "flog_format.h"

#include <charconv>
#include <chrono>

namespace flog {
namespace {

// The first key starts after this many bytes when the message is short.
constexpr std::int64_t alignedMessageWidth = 54;

// Room for a typical line, so that building it allocates once.
constexpr std::size_t lineCapacity = 256;

// A four-letter tag for each level; any other value gives UNKO.
std::string_view levelTag(std::int32_t lvl)
{
    switch (lvl) {
    case level::debug: return "DEBU";
    case level::info: return "INFO";
    case level::warning: return "WARN";
    case level::error: return "ERRO";
    case level::critical: return "CRIT";
    default: return "UNKO";
    }
}

// Appends value in decimal as printf's "%0*d" would: zero-filled to width, sign included.
void appendPadded(std::string& out, std::int64_t value, int width)
{
    // The sign takes one place of the width: -5 at width 3 gives "-05", 7 at width 2 gives "07",
    // and width 0 adds no zeros.
    if (value < 0) {
        out += '-';
        --width;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
    const auto count = static_cast<int>(end - digits);
    if (width > count)
        out.append(static_cast<std::size_t>(width - count), '0');
    out.append(digits, end);
}

void appendTimestamp(std::string& out, std::int64_t timestamp)
{
    using namespace std::chrono;
    // Time stamps count tenths of microseconds since the Unix epoch: 123'456'789 gives 12 seconds
    // and, further down, 345 milliseconds, so the text is [1970-01-01 00:00:12.345].
    const sys_seconds seconds{duration<std::int64_t>(timestamp / 10'000'000)};
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};

    out += '[';
    appendPadded(out, static_cast<int>(date.year()), 4);
    out += '-';
    appendPadded(out, static_cast<unsigned>(date.month()), 2);
    out += '-';
    appendPadded(out, static_cast<unsigned>(date.day()), 2);
    out += ' ';
    appendPadded(out, time.hours().count(), 2);
    out += ':';
    appendPadded(out, time.minutes().count(), 2);
    out += ':';
    appendPadded(out, time.seconds().count(), 2);
    out += '.';
    appendPadded(out, timestamp / 10'000 % 1000, 3);
    out += ']';
}

} // namespace

std::string_view level_color(std::int32_t lvl)
{
    switch (lvl) {
    case level::debug: return "\033[38;5;73m";
    case level::info: return reset_color();
    case level::warning: return "\033[38;5;214m";
    case level::error: return "\033[38;5;160m";
    case level::critical: return "\033[38;5;165m";
    // Info uses the reset sequence, so it prints in the terminal's own color; unknown levels get
    // no sequence.
    default: return {};
    }
}

std::string_view grey_color()
{
    return "\033[38;5;244m";
}

std::string_view reset_color()
{
    return "\033[m";
}

void write_level_tag(std::ostream& os, std::int32_t lvl)
{
    os << levelTag(lvl);
}

std::string format_timestamp(std::int64_t timestamp)
{
    std::string text;
    appendTimestamp(text, timestamp);
    return text;
}

void format_record(std::ostream& os, const record& r, bool colored)
{
    // When uncolored, all three are empty and the line carries no escape sequences.
    const std::string_view L = colored ? level_color(r.level) : std::string_view{};
    const std::string_view G = colored ? grey_color() : std::string_view{};
    const std::string_view R = colored ? reset_color() : std::string_view{};

    // The line is built first and reaches the stream in one write: a stream
    // operation per piece costs more than the rest of the line together.
    std::string line;
    line.reserve(lineCapacity);
    line += L;
    line += levelTag(r.level);
    line += G;
    appendTimestamp(line, r.timestamp);

    const std::string_view message = r.message.view();
    if (!message.empty()) {
        line += ' ';
        line += L;
        line += message;
        line += R;
    }

    if (!r.fields.empty()) {
        line += ' ';
        // Both cases put the first key 56 bytes after the time stamp. With a 3-byte message that
        // is 1 + 3 + 1 + 51 spaces; with no message, one extra space makes up for the missing
        // leading space, giving 1 + 55. Messages of 54 bytes or more get only the single
        // separating space. Sizes are counted in bytes, not characters.
        const std::int64_t padding =
            message.empty() ? alignedMessageWidth + 1 : alignedMessageWidth - static_cast<std::int64_t>(message.size());
        if (padding > 0)
            line.append(static_cast<std::size_t>(padding), ' ');
        bool first = true;
        for (const field& f : r.fields) {
            if (!first)
                line += ' ';
            first = false;
            line += G;
            line += f.key;
            line += '=';
            line += L;
            line += f.value;
            line += R;
        }
    }

    // Only critical lines end with location=file:line, and the line number is not padded.
    if (r.level == level::critical) {
        line += G;
        line += " location=";
        line += L;
        line += r.file;
        line += ':';
        appendPadded(line, r.line, 0);
        line += R;
    }

    line += '\n';
    os.write(line.data(), static_cast<std::streamsize>(line.size()));
    os.flush();
}

} // namespace flog
