#pragma once

// Reading the updater's output and log lines in its end-to-end tests.

#include "testing/child_end.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace testing_support {

// How a run of the updater ended and what it printed.
struct run_result {
    int exitCode;
    QString out;
    QString err;
};

// Waits for a started updater, which must end normally, and takes what it
// printed. One that does not end in time or crashes fails the test and gets
// the exit code -1, which no run of the updater has.
inline run_result finishedRun(QProcess& process, int timeoutMs)
{
    const ::testing::AssertionResult ended = endsNormally(process, timeoutMs);
    EXPECT_TRUE(ended);
    return {ended ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The lines of a log file without their line ends (LF, or CR LF on Windows);
// empty when it cannot be read.
inline QStringList logFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// The value of the "exit code" field of the last record of main.
inline QString exitCodeField(const QString& output)
{
    return QRegularExpression("exited updater app loop.* exit code=(-?\\d+)").match(output).captured(1);
}

// The messages of the log lines, in the order they were written.
inline QStringList messagesOf(const QStringList& lines)
{
    QStringList messages;
    for (const QString& line : lines)
        messages.append(QRegularExpression("^\\w{4}\\[[^\\]]*\\] ?(.*?) +func=").match(line).captured(1));
    return messages;
}

inline void expectSuccessfulRunInLog(const QStringList& log)
{
    using ::testing::ElementsAre;
    ASSERT_GE(log.size(), 4);
    const QStringList messages = messagesOf(log);
    EXPECT_THAT(messages.mid(0, 4), ElementsAre("", QString(61, '='), "=== Launching of a new instance", QString(61, '=')));
    QStringList rest = messages.mid(4);
    rest.removeAll(QString());
    EXPECT_THAT(rest, ElementsAre("updater app starting", "updater status", "launching setup process",
                                  "setup finished correctly", "updater status", "update finished successfully",
                                  "relaunched korvane successfully", "exited updater app loop"));
    EXPECT_THAT(log.back().toStdString(), ::testing::HasSubstr("exit code=0"));
}

} // namespace testing_support
