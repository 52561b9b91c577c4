#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <filesystem>

namespace testing_support {

// Sets the modification time of a file or a directory, to the millisecond.
inline void setModified(const QString& path, const QDateTime& time)
{
    const std::chrono::sys_time<std::chrono::milliseconds> when{std::chrono::milliseconds(time.toMSecsSinceEpoch())};
    std::filesystem::last_write_time(std::filesystem::path(path.toStdU16String()),
                                     std::chrono::file_clock::from_sys(when));
}

// Noon UTC of the day `days` calendar days before `today`, by default today's UTC date.
inline QDateTime daysAgoAtNoonUtc(int days, const QDate& today = QDateTime::currentDateTimeUtc().date())
{
    return QDateTime(today.addDays(-days), QTime(12, 0), Qt::UTC);
}

} // namespace testing_support
