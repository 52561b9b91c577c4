// Runs a program that logs from a static destructor after the process-wide
// logger has let its hooks go, built as configured and without optimisation.

#include "testing/child_end.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class FlogGlobalLoggerAtExit : public ::testing::TestWithParam<const char*> {};

TEST_P(FlogGlobalLoggerAtExit, RecordsAfterTheHooksAreGoneReachNoneAndTheProgramEndsNormally)
{
    QProcess program;
    program.start(QString::fromUtf8(GetParam()), QStringList());
    ASSERT_TRUE(testing_support::finishes(program));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    QStringList reports;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        if (!line.contains(QStringLiteral("func=")))
            reports << line;
    EXPECT_THAT(reports, ElementsAre("record: statement before exit", "record: qt warning before exit",
                                     "hook destroyed", "logged after the logger"));
    // The standard-output hook wrote the records made before exit, and of
    // those made after only the program's own report is there.
    EXPECT_THAT(out.toStdString(), HasSubstr("] statement before exit"));
    EXPECT_EQ(out.count(QStringLiteral("after the logger")), 1) << out.toStdString();
    EXPECT_THAT(err.toStdString(), Not(HasSubstr("after the logger")));
}

INSTANTIATE_TEST_SUITE_P(Builds, FlogGlobalLoggerAtExit, ::testing::Values(LOG_AT_EXIT, LOG_AT_EXIT_UNOPTIMISED),
                         [](const auto& info) { return info.index == 0 ? "AsConfigured" : "Unoptimised"; });

} // namespace
