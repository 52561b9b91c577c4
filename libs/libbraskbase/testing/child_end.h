#pragma once

// Waiting for a test's child process so that one that hangs cannot pass: after
// a wait that timed out, Qt reports a normal exit with exit code 0.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Waits for a child that was started and not waited for yet. One still running
// after `timeoutMs` fails the check and is killed, so that no test leaves it behind.
inline ::testing::AssertionResult finishes(QProcess& child, int timeoutMs = 30000)
{
    if (child.waitForFinished(timeoutMs))
        return ::testing::AssertionSuccess();
    const std::string program = child.program().toStdString();
    if (child.state() == QProcess::NotRunning)
        return ::testing::AssertionFailure() << program << " did not run: " << child.errorString().toStdString();
    child.kill();
    child.waitForFinished(-1);
    return ::testing::AssertionFailure() << program << " was still running after " << timeoutMs
                                         << " ms, and was killed";
}

// As `finishes`, and the child must have ended by itself rather than crashed.
inline ::testing::AssertionResult endsNormally(QProcess& child, int timeoutMs = 30000)
{
    const ::testing::AssertionResult finished = finishes(child, timeoutMs);
    if (finished && child.exitStatus() == QProcess::CrashExit)
        return ::testing::AssertionFailure() << child.program().toStdString() << " crashed";
    return finished;
}

} // namespace testing_support
