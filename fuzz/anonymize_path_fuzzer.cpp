/*
 * Fuzzes utils::anonymizePath with texts full of user-directory prefixes and separators, and
 * requires that anonymizing again changes nothing and that after each Users\, Users/ or home/ only
 * "..." remains up to the next separator of that kind.
 */
#include "fuzz_input.h"
#include "utils/masking.h"

namespace {

// After every `marker` only "..." is left up to the marker's own separator.
void requireOnlyDotsAfter(const QString& text, const QString& marker, QChar separator)
{
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        const qsizetype start = at + marker.size();
        qsizetype end = text.indexOf(separator, start);
        // With no separator after the marker, the check runs to the end of the text.
        if (end < 0)
            end = text.size();
        require(QStringView(text).mid(start, end - start) == u"...");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzText(data, size, {u"Users\\", u"Users/", u"home/", u"Users", u"home", u"\\", u"/", u"..."});
    const QString anonymized = utils::anonymizePath(path);
    require(utils::anonymizePath(anonymized) == anonymized);
    requireOnlyDotsAfter(anonymized, QStringLiteral("Users\\"), u'\\');
    requireOnlyDotsAfter(anonymized, QStringLiteral("Users/"), u'/');
    requireOnlyDotsAfter(anonymized, QStringLiteral("home/"), u'/');
    return 0;
}
