/*
 * Writes Qt values to std::ostream (QString and lists as UTF-8, a QObject as its QDebug text, a
 * QDateTime in the default QLocale's short format inside QDateTime[ ]) and holds flog::field's
 * out-of-line renderers, which reuse these conversions and read the numpunct of the current global
 * locale.
 */
#include "flog/field.h"

#include <QByteArray>
#include <QDebug>
#include <QLocale>
#include <QObject>

#include <locale>

namespace {

QString shortDateTime(const QDateTime& time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace

std::ostream& operator<<(std::ostream& os, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return os.write(utf8.constData(), utf8.size());
}

std::ostream& operator<<(std::ostream& os, const QStringList& list)
{
    os << '[';
    // Items are joined with commas and nothing is escaped, so {"a,b", "]"} reads [a,b,]].
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            os << ',';
        os << list[i];
    }
    return os << ']';
}

std::ostream& operator<<(std::ostream& os, const QObject* object)
{
    QString text;
    QDebug(&text).nospace().noquote() << object;
    return os << text;
}

std::ostream& operator<<(std::ostream& os, const QDateTime& time)
{
    return os << "QDateTime[" << shortDateTime(time) << ']';
}

namespace flog {

field::field(const char* key, const char* value) : key(key), value(value ? value : "nullptr")
{
}

field::field(field&& other) noexcept : key(std::move(other.key)), value(std::move(other.value))
{
    // The source is left with an empty key and value.
    other.key.clear();
    other.value.clear();
}

field& field::operator=(field&& other) noexcept
{
    key = std::move(other.key);
    value = std::move(other.value);
    other.key.clear();
    other.value.clear();
    return *this;
}

std::string field::render_text(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string field::render_text(const QDateTime& time)
{
    return "QDateTime[" + render_text(shortDateTime(time)) + ']';
}

// A facet lives only as long as a locale holds it, and another thread may
// replace the global locale at any time: the copy held here keeps it alive.
std::string field::render_bool(bool value)
{
    const std::locale global;
    const auto& names = std::use_facet<std::numpunct<char>>(global);
    return value ? names.truename() : names.falsename();
}

bool field::global_locale_groups_digits()
{
    const std::locale global;
    const std::string grouping = std::use_facet<std::numpunct<char>>(global).grouping();
    // Only a positive first group size groups; with an empty grouping or a first size of zero or
    // below, numbers can skip the stream and use to_chars.
    return !grouping.empty() && grouping[0] > 0;
}

field obj(const QObject* object)
{
    return field("obj", object);
}

} // namespace flog
