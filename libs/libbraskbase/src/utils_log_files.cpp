/*
 * Opens a log file for each launch on a logger and prunes old logs. The log directory is created
 * first, then a file hook is added to the logger. The directory is then swept oldest first for
 * .log files that are 90 or more days old.
 */
#include "utils_log_files.h"

#include "flog.h"
#include "flog_file_hook.h"
#include "utils_log_paths.h"
#include "utils_masking.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace utils {
namespace {

constexpr int maximumAgeInDays = 90;

// Whole UTC calendar days from the modification to `now`; 0 when unknown.
qint64 ageInDays(const QFileInfo& entry, const QDateTime& now)
{
    const QDateTime modified = entry.lastModified().toUTC();
    // An invalid time counts as age 0, which makes the sweep stop at that file.
    return modified.isValid() ? modified.daysTo(now) : 0;
}

} // namespace

void createAndAddFileOutputHook(flog::logger& logger, const QString& name)
{
    const QString path = logFilePath(name);
    const QString directory = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the directory already exists. On failure, neither the hook nor the
    // sweep runs.
    if (!QDir::root().mkpath(directory)) {
        FLOG_ERROR("utils::createAndAddFileOutputHook")
            << "Failed to create logs directory" << flog::field("directory", anonymizePath(directory));
        return;
    }
    // Any exception from creating or adding the hook is caught, and the sweep still runs
    // afterwards.
    try {
        logger.add_hook(std::make_unique<flog::file_hook>(path.toUtf8().toStdString()));
    } catch (...) {
        FLOG_ERROR("utils::createAndAddFileOutputHook")
            << "Failed to add FileOutputHook" << flog::field("filepath", anonymizePath(path));
    }
    cleanupOldLogFiles(directory);
}

void cleanupOldLogFiles(const QString& directory)
{
    // Time sorting puts the newest first and Reversed flips that, so entries go from oldest to
    // newest.
    QDir dir(directory, QStringLiteral("*.log"), QDir::Time | QDir::Reversed, QDir::Files);
    const QFileInfoList entries = dir.entryInfoList();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& entry : entries) {
        // Later entries are newer, so the first file younger than 90 days ends the sweep: one
        // modified 89 days ago returns at once.
        if (ageInDays(entry, now) < maximumAgeInDays)
            return;
        FLOG_DEBUG("utils::cleanupOldLogFiles") << "removing old log file" << flog::field("file", entry.fileName())
                                                << flog::field("lastModified", entry.lastModified().toUTC());
        if (!QFile::remove(entry.absoluteFilePath()))
            FLOG_WARNING("utils::cleanupOldLogFiles")
                << "unable to delete old log file" << flog::field("file", entry.fileName());
    }
}

} // namespace utils
