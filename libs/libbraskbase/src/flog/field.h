#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <charconv>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

class QObject;

// Text forms of the Qt values that log statements write, usable on any stream.
std::ostream& operator<<(std::ostream& os, const QString& text);
std::ostream& operator<<(std::ostream& os, const QStringList& list);
std::ostream& operator<<(std::ostream& os, const QObject* object);
std::ostream& operator<<(std::ostream& os, const QDateTime& time);

namespace flog {

// A key and a value, both already rendered to text when the field is made.
struct field {
    // Renders any value through a fresh stream, so it reads exactly as a message would.
    template <typename T>
    field(const char* key, const T& value) : key(key), value(render(value))
    {
    }

    // Plain text is taken as it is; a null pointer reads "nullptr".
    field(const char* key, const char* value);
    field(const char* key, char* value) : field(key, static_cast<const char*>(value)) {}

    field(const field&) = default;
    field& operator=(const field&) = default;
    field(field&& other) noexcept;
    field& operator=(field&& other) noexcept;
    ~field() = default;

    std::string key;
    std::string value;

private:
    template <typename T>
    static std::string render(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return render_bool(value);
        else if constexpr (is_number<T>)
            return global_locale_groups_digits() ? render_stream(value) : render_digits(value);
        else if constexpr (is_plain_text<T>)
            return render_text(value);
        else
            return render_stream(value);
    }

    template <typename T>
    static std::string render_stream(const T& value)
    {
        std::ostringstream stream;
        stream << std::boolalpha << value;
        return std::move(stream).str();
    }

    // Booleans and integers are the common values; these give the text a
    // fresh stream with the global locale writes, without the cost of one.
    template <typename T>
    static constexpr bool is_number = std::is_integral_v<T> && !std::is_same_v<T, char> &&
                                      !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char> &&
                                      !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                                      !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

    // Texts whose stream output writes their bytes whatever the stream's
    // locale and settings, so they need no stream of their own.
    template <typename T>
    static constexpr bool is_plain_text =
        std::is_same_v<T, std::string> || std::is_same_v<T, QString> || std::is_same_v<T, QDateTime>;

    static std::string render_text(const std::string& text) { return text; }
    static std::string render_text(const QString& text);
    static std::string render_text(const QDateTime& time);

    template <typename T>
    static std::string render_digits(T value)
    {
        char digits[24];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    static std::string render_bool(bool value);
    static bool global_locale_groups_digits();
};

// The field "obj" with the object's debug text.
field obj(const QObject* object);

} // namespace flog
