#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <ostream>
#include <sstream>
#include <string>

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
        std::ostringstream stream;
        stream << std::boolalpha << value;
        return std::move(stream).str();
    }
};

// The field "obj" with the object's debug text.
field obj(const QObject* object);

} // namespace flog
