#pragma once

#include <QDateTime>
#include <QString>

namespace utils {

// The product's directory in the user's generic data location.
QString dataDirectory();

// "yyyyMMdd-HHmm-<launch id>" for the given time.
QString logFileStamp(const QDateTime& time);

// A log file in the log directory, named after `name` (the application name
// when empty), the current local minute and the launch id.
QString logFilePath(const QString& name);

} // namespace utils
