#pragma once

#include "flog/logger.h"

#include <QString>

namespace utils {

// Creates the log directory, opens a log file for `name` on `logger` and then
// deletes old log files. Every failure becomes a log record.
void createAndAddFileOutputHook(flog::logger& logger, const QString& name);

// Deletes "*.log" files of `directory` that are 90 or more days old, oldest first.
void cleanupOldLogFiles(const QString& directory);

} // namespace utils
