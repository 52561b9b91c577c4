#include "flog_format.h"

#include <chrono>
#include <cstdio>

namespace flog {
namespace {

// The first key starts after this many bytes when the message is short.
constexpr std::int64_t alignedMessageWidth = 54;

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
    switch (lvl) {
    case level::debug: os << "DEBU"; break;
    case level::info: os << "INFO"; break;
    case level::warning: os << "WARN"; break;
    case level::error: os << "ERRO"; break;
    case level::critical: os << "CRIT"; break;
    default: os << "UNKO"; break;
    }
}

std::string format_timestamp(std::int64_t timestamp)
{
    using namespace std::chrono;
    const sys_seconds seconds{duration<std::int64_t>(timestamp / 10'000'000)};
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    const auto millis = static_cast<int>(timestamp / 10'000 % 1000);

    char text[40];
    std::snprintf(text, sizeof text, "[%04d-%02u-%02u %02d:%02d:%02d.%03d]", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), millis);
    return text;
}

void format_record(std::ostream& os, const record& r, bool colored)
{
    const std::string_view L = colored ? level_color(r.level) : std::string_view{};
    const std::string_view G = colored ? grey_color() : std::string_view{};
    const std::string_view R = colored ? reset_color() : std::string_view{};

    os << L;
    write_level_tag(os, r.level);
    os << G << format_timestamp(r.timestamp);

    const std::string_view message = r.message.view();
    if (!message.empty())
        os << ' ' << L << message << R;

    if (!r.fields.empty()) {
        os << ' ';
        const std::int64_t padding =
            message.empty() ? alignedMessageWidth + 1 : alignedMessageWidth - static_cast<std::int64_t>(message.size());
        for (std::int64_t i = 0; i < padding; ++i)
            os << ' ';
        bool first = true;
        for (const field& f : r.fields) {
            if (!first)
                os << ' ';
            first = false;
            os << G << f.key << '=' << L << f.value << R;
        }
    }

    if (r.level == level::critical)
        os << G << " location=" << L << r.file << ':' << r.line << R;

    os << '\n';
    os.flush();
}

} // namespace flog
