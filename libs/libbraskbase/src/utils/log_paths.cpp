/*
 * Builds the per-launch log file path: a "logs" folder inside the product's folder of the generic
 * data location, holding a file named by prefix, local minute and launch id.
 */
#include "utils/log_paths.h"

#include "utils/build.h"
#include "utils/launch_id.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstring>

namespace utils {

QString dataDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(productName());
}

QString logFileStamp(const QDateTime& time)
{
    // The length comes from strlen, so an id with an embedded NUL is cut there: "ab\0cd" gives
    // "ab".
    const QString id = QString::fromUtf8(launchId.c_str(), qsizetype(std::strlen(launchId.c_str())));
    return QStringLiteral("%1-%2").arg(time.toString(QStringLiteral("yyyyMMdd-HHmm")), id);
}

QString logFilePath(const QString& name)
{
    const QString prefix = name.isEmpty() ? QCoreApplication::applicationName() : name;
    const QString fileName = prefix + u'-' + logFileStamp(QDateTime::currentDateTime()) + QStringLiteral(".log");
    const QString logDirectory = QDir(dataDirectory()).filePath(QStringLiteral("logs"));
    return QDir(logDirectory).filePath(fileName);
}

} // namespace utils
