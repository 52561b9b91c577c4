#include "flog/format.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iterator>

namespace flog {
namespace {

// The first key starts after this many bytes when the message is short.
constexpr std::int64_t alignedMessageWidth = 54;

// Room for a typical line, so that building it allocates once.
constexpr std::size_t lineCapacity = 256;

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

// Writes value in decimal as printf's "%0*d" would: zero-filled to width, sign included.
char* putPadded(char* out, std::int64_t value, int width)
{
    if (value < 0) {
        *out++ = '-';
        --width;
    }
    char digits[24];
    const auto end = std::to_chars(digits, std::end(digits), value < 0 ? -value : value).ptr;
    const auto count = static_cast<int>(end - digits);
    if (width > count)
        out = std::fill_n(out, width - count, '0');
    return std::copy(digits, end, out);
}

// Writes exactly two digits of a value below 100.
char* putTwoDigits(char* out, unsigned value)
{
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// The time stamp goes together in a buffer of its own and joins the line in
// one append: an append per digit group cost more than the date arithmetic.
void appendTimestamp(std::string& out, std::int64_t timestamp)
{
    using namespace std::chrono;
    const sys_seconds seconds{duration<std::int64_t>(timestamp / 10'000'000)};
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};

    char text[64];
    char* p = text;
    *p++ = '[';
    p = putPadded(p, static_cast<int>(date.year()), 4);
    *p++ = '-';
    p = putTwoDigits(p, static_cast<unsigned>(date.month()));
    *p++ = '-';
    p = putTwoDigits(p, static_cast<unsigned>(date.day()));
    *p++ = ' ';
    p = putTwoDigits(p, static_cast<unsigned>(time.hours().count()));
    *p++ = ':';
    p = putTwoDigits(p, static_cast<unsigned>(time.minutes().count()));
    *p++ = ':';
    p = putTwoDigits(p, static_cast<unsigned>(time.seconds().count()));
    *p++ = '.';
    p = putPadded(p, timestamp / 10'000 % 1000, 3);
    *p++ = ']';
    out.append(text, p);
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
    const std::string_view L = colored ? level_color(r.level) : std::string_view{};
    const std::string_view G = colored ? grey_color() : std::string_view{};
    const std::string_view R = colored ? reset_color() : std::string_view{};

    // The line is built first and reaches the stream in one write: a stream
    // operation per piece costs more than the rest of the line together.
    std::string line;
    line.reserve(lineCapacity);
    // Without colour the colour pieces are empty, and skipping them saves
    // half of the appends.
    const auto put = [&line](std::string_view text) {
        if (!text.empty())
            line += text;
    };
    put(L);
    line += levelTag(r.level);
    put(G);
    appendTimestamp(line, r.timestamp);

    const std::string_view message = r.message.view();
    if (!message.empty()) {
        line += ' ';
        put(L);
        line += message;
        put(R);
    }

    if (!r.fields.empty()) {
        line += ' ';
        const std::int64_t padding =
            message.empty() ? alignedMessageWidth + 1 : alignedMessageWidth - static_cast<std::int64_t>(message.size());
        if (padding > 0)
            line.append(static_cast<std::size_t>(padding), ' ');
        bool first = true;
        for (const field& f : r.fields) {
            if (!first)
                line += ' ';
            first = false;
            put(G);
            line += f.key;
            line += '=';
            put(L);
            line += f.value;
            put(R);
        }
    }

    if (r.level == level::critical) {
        put(G);
        line += " location=";
        put(L);
        line += r.file;
        line += ':';
        char number[16];
        line.append(number, putPadded(number, r.line, 0));
        put(R);
    }

    line += '\n';
    os.write(line.data(), static_cast<std::streamsize>(line.size()));
    os.flush();
}

} // namespace flog
