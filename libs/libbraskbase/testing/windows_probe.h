#pragma once

// Runs the Windows probe program (WINDOWS_PROBE, set by the build) as a child.

#include "testing/child_end.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testing_support {

const QString windowsProbe = QStringLiteral(WINDOWS_PROBE);

struct probe_result {
    int exitCode = -1;
    QString output;
};

// A probe that does not end in time or crashes fails the test and gets the
// exit code -1.
inline probe_result runProbe(const QStringList& arguments, const QString& program = windowsProbe)
{
    QProcess probe;
    probe.start(program, arguments);
    const ::testing::AssertionResult ended = endsNormally(probe);
    EXPECT_TRUE(ended);
    if (!ended)
        return {};
    return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
}

} // namespace testing_support
