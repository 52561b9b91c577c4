#pragma once

// Runs the Windows probe program (WINDOWS_PROBE, set by the build) as a child.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

const QString windowsProbe = QStringLiteral(WINDOWS_PROBE);

struct probe_result {
    int exitCode = -1;
    QString output;
};

inline probe_result runProbe(const QStringList& arguments, const QString& program = windowsProbe)
{
    QProcess probe;
    probe.start(program, arguments);
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit)
        return {};
    return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
}

} // namespace testing_support
