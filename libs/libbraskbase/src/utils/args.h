#pragma once

#include <QStringList>

namespace utils {

// The process's narrow arguments, each decoded as UTF-8, the program path first.
QStringList argvToStringList(int argc, const char* const* argv);

} // namespace utils
