/*
 * Turns argv into a QStringList of UTF-8 strings, null entries becoming empty.
 */
#include "utils/args.h"

namespace utils {

QStringList argvToStringList(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i] ? argv[i] : ""));
    return arguments;
}

} // namespace utils
