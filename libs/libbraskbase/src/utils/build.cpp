/*
 * Returns fixed build identifiers; the version comes from the BRASK_VERSION macro.
 */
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
    return QStringLiteral(BRASK_VERSION);
}

} // namespace utils
