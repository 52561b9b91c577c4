#include "utils/build.h"

namespace utils {

QString releaseChannel()
{
    return QStringLiteral("production");
}

QString productName()
{
    return QStringLiteral("korvane");
}

QString version()
{
    return QStringLiteral("9.27.1");
}

} // namespace utils
