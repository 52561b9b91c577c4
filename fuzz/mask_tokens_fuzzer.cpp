#include "fuzz_input.h"
#include "utils/masking.h"

#include <QStringList>

namespace {

void checkMasked(const QString& argument, const QString& masked)
{
    const qsizetype key = argument.indexOf(QStringLiteral("token"));
    if (key < 0) {
        require(masked == argument);
        return;
    }
    // Whatever precedes the key, the key and the character after it are kept,
    // the rest is cut to its first half, and "..." marks the cut.
    const qsizetype kept = std::min(key + 6, argument.size());
    const qsizetype rest = argument.size() - kept;
    require(masked.endsWith(QStringLiteral("...")));
    require(masked.startsWith(argument.left(kept)));
    require(argument.startsWith(masked.chopped(3)));
    require(masked.size() == kept + rest / 2 + 3);
}

} // namespace

// Line feeds separate the arguments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList arguments = fuzzText(data, size, {u"token", u"tokenhex", u"\n"}).split(u'\n');
    const QStringList masked = utils::maskTokens(arguments);
    require(masked.size() == arguments.size());
    for (qsizetype i = 0; i < arguments.size(); ++i)
        checkMasked(arguments[i], masked[i]);
    return 0;
}
