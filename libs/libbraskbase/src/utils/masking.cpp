#include "utils/masking.h"

#include <QRegularExpression>

#include <array>

namespace utils {
namespace {

QString maskToken(const QString& argument)
{
    for (QStringView key : {u"token", u"tokenhex"}) {
        const qsizetype at = argument.indexOf(key);
        if (at < 0)
            continue;
        const QString prefix = argument.left(at + key.size() + 1);
        const QString rest = argument.mid(prefix.size());
        return prefix + rest.left(rest.size() / 2) + QStringLiteral("...");
    }
    return argument;
}

struct anonymizingRule {
    QRegularExpression pattern;
    QString replacement;
};

// Compiled once; QRegularExpression may be used from several threads at once.
const std::array<anonymizingRule, 3>& anonymizingRules()
{
    static const std::array<anonymizingRule, 3> rules{{
        {QRegularExpression(QStringLiteral(R"(Users\\[^\\]*)")), QStringLiteral(R"(Users\...)")},
        {QRegularExpression(QStringLiteral(R"(Users\/[^\/]*)")), QStringLiteral("Users/...")},
        {QRegularExpression(QStringLiteral(R"(home\/[^\/]*)")), QStringLiteral("home/...")},
    }};
    return rules;
}

} // namespace

QStringList maskTokens(const QStringList& arguments)
{
    QStringList masked;
    masked.reserve(arguments.size());
    for (const QString& argument : arguments)
        masked.append(maskToken(argument));
    return masked;
}

QString anonymizePath(const QString& path)
{
    // The expressions never match in invalid UTF-16 (Windows names may hold
    // unpaired surrogates), which would let the user name through. The log
    // gets the text as UTF-8 anyway, where each such unit becomes "?"; that
    // conversion comes first here.
    QString result = path.isValidUtf16() ? path : QString::fromUtf8(path.toUtf8());
    for (const anonymizingRule& rule : anonymizingRules())
        result.replace(rule.pattern, rule.replacement);
    return result;
}

QStringList anonymizePaths(const QStringList& paths)
{
    QStringList anonymized;
    anonymized.reserve(paths.size());
    for (const QString& path : paths)
        anonymized.append(anonymizePath(path));
    return anonymized;
}

} // namespace utils
