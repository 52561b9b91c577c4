/*
 * Declares accessors for the release channel, product name and version.
 */
#pragma once

#include <QString>

namespace utils {

QString releaseChannel();
QString productName();
QString version();

} // namespace utils
