#include "utils/log_files.h"

#include "flog.h"
#include "flog/file_hook.h"
#include "utils/log_paths.h"
#include "utils/masking.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace utils {
namespace {

constexpr int maximumAgeInDays = 90;

struct datedEntry {
    QFileInfo file;
    QDateTime modified; // UTC; invalid when it cannot be read
    qint64 order;       // milliseconds of `modified`; unreadable times last
};

qint64 orderOf(const QDateTime& modified)
{
    return modified.isValid() ? modified.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
}

// Oldest first, unreadable times last. QDir's own time sort turns both times
// of every comparison into local time, a time-zone look-up each, and
// QFileInfo gives local time only, which toUTC() looks up again; QFile hands
// out the time as the file system keeps it, so each file costs one stat.
std::vector<datedEntry> oldestFirst(const QFileInfoList& files)
{
    std::vector<datedEntry> entries;
    entries.reserve(std::size_t(files.size()));
    for (const QFileInfo& file : files) {
        QDateTime modified = QFile(file.absoluteFilePath()).fileTime(QFileDevice::FileModificationTime).toUTC();
        const qint64 order = orderOf(modified);
        entries.push_back({file, std::move(modified), order});
    }
    // The order is worked out once per file, not twice per comparison.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const datedEntry& a, const datedEntry& b) { return a.order < b.order; });
    return entries;
}

// Whole UTC calendar days from the modification to `now`; 0 when unknown.
qint64 ageInDays(const datedEntry& entry, const QDateTime& now)
{
    return entry.modified.isValid() ? entry.modified.daysTo(now) : 0;
}

} // namespace

void createAndAddFileOutputHook(flog::logger& logger, const QString& name)
{
    const QString path = logFilePath(name);
    const QString directory = QFileInfo(path).absolutePath();
    if (!QDir::root().mkpath(directory)) {
        FLOG_ERROR("utils::createAndAddFileOutputHook")
            << "Failed to create logs directory" << flog::field("directory", anonymizePath(directory));
        return;
    }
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
    const QDir dir(directory, QStringLiteral("*.log"), QDir::Unsorted, QDir::Files);
    const std::vector<datedEntry> entries = oldestFirst(dir.entryInfoList());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const datedEntry& entry : entries) {
        if (ageInDays(entry, now) < maximumAgeInDays)
            return;
        FLOG_DEBUG("utils::cleanupOldLogFiles") << "removing old log file"
                                                << flog::field("file", entry.file.fileName())
                                                << flog::field("lastModified", entry.modified);
        if (!QFile::remove(entry.file.absoluteFilePath()))
            FLOG_WARNING("utils::cleanupOldLogFiles")
                << "unable to delete old log file" << flog::field("file", entry.file.fileName());
    }
}

} // namespace utils
