// Several processes with a file hook on one path append to the one file: each
// line reaches it exactly once and whole, short lines and lines of many KiB
// alike, while the processes write at the same time.

#include "flog.h"
#include "testing/appended_lines.h"
#include "testing/child_end.h"
#include "testing/file_text.h"
#include "testing/formatted_record.h"
#include "testing/lines_of.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using testing_support::appendedMessage;
using testing_support::appenderFunction;
using testing_support::endsNormally;
using testing_support::fileText;
using testing_support::formattedTail;
using testing_support::linesOf;
using testing_support::tagAndTimeStampLength;

namespace {

constexpr int rounds = 3;
constexpr int writersPerRound = 6;
constexpr int linesPerWriter = 300;
constexpr int timeoutMs = 60000;

using line_counts = std::map<std::string, int>;

std::string writerName(int round, int writer)
{
    return "r" + std::to_string(round) + "w" + std::to_string(writer);
}

std::string tailOf(const char* func, flog::level lvl, const std::string& message)
{
    flog::record r("f", 1, func, lvl, nullptr);
    r << message;
    return formattedTail(r);
}

// What follows the time stamp in each line the file should hold, with how often.
line_counts expectedTails()
{
    line_counts expected;
    const std::string rule(61, '=');
    for (const std::string& message : {std::string(), rule, std::string("=== Launching of a new instance"), rule})
        expected[tailOf("flog::file_hook::file_hook", flog::level::debug, message)] += rounds * writersPerRound;
    for (int round = 0; round < rounds; ++round)
        for (int writer = 0; writer < writersPerRound; ++writer)
            for (int sequence = 0; sequence < linesPerWriter; ++sequence)
                ++expected[tailOf(appenderFunction, flog::level::info, appendedMessage(writerName(round, writer), sequence))];
    return expected;
}

// The file's lines after their tag and time stamp, with how often; a line
// whose tag and time stamp are not in place counts whole, under its full text.
line_counts actualTails(const std::string& text)
{
    line_counts actual;
    for (std::string line : linesOf(text)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool stamped = line.size() >= tagAndTimeStampLength && line[4] == '[' && line[28] == ']';
        ++actual[stamped ? line.substr(tagAndTimeStampLength) : line];
    }
    return actual;
}

// "n x <start of line>" for each line whose count differs, up to a few.
std::string differences(const line_counts& from, const line_counts& to)
{
    std::string report;
    int shown = 0;
    for (const auto& [line, count] : from) {
        const auto other = to.find(line);
        const int missing = count - (other == to.end() ? 0 : other->second);
        if (missing > 0 && shown++ < 5)
            report += std::to_string(missing) + " x " + line.substr(0, 120) + "\n";
    }
    return report;
}

int countOf(const line_counts& counts)
{
    int total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return total;
}

class FlogFileHookProcesses : public ::testing::Test {
protected:
    // Starts one round of writers and waits until each holds the file open.
    void startRound(int round)
    {
        writers.clear();
        for (int writer = 0; writer < writersPerRound; ++writer) {
            auto& child = writers.emplace_back(std::make_unique<QProcess>());
            child->start(QStringLiteral(LOG_APPENDER),
                         {path, QString::fromStdString(writerName(round, writer)), QString::number(linesPerWriter)});
            ASSERT_TRUE(child->waitForStarted(timeoutMs)) << child->errorString().toStdString();
        }
        for (auto& child : writers) {
            while (!child->canReadLine())
                ASSERT_TRUE(child->waitForReadyRead(timeoutMs)) << child->readAllStandardError().toStdString();
            ASSERT_EQ(child->readLine().trimmed(), "ready");
        }
    }

    // Lets every writer of the round go at once and waits for all to end well.
    void runRound()
    {
        for (auto& child : writers)
            child->write("go\n");
        for (auto& child : writers)
            child->waitForBytesWritten(timeoutMs);
        for (auto& child : writers) {
            ASSERT_TRUE(endsNormally(*child, timeoutMs));
            EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
        }
    }

    QTemporaryDir dir;
    QString path = dir.filePath("shared.log");
    std::vector<std::unique_ptr<QProcess>> writers;
};

TEST_F(FlogFileHookProcesses, EveryLineOfWritersAtTheSameTimeArrivesOnceAndWhole)
{
    ASSERT_TRUE(dir.isValid());
    for (int round = 0; round < rounds; ++round) {
        ASSERT_NO_FATAL_FAILURE(startRound(round));
        ASSERT_NO_FATAL_FAILURE(runRound());
    }

    const std::string text = fileText(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const line_counts expected = expectedTails();
    const line_counts actual = actualTails(text);
    EXPECT_EQ(countOf(actual), countOf(expected));
    EXPECT_EQ(differences(expected, actual), "") << "lines missing";
    EXPECT_EQ(differences(actual, expected), "") << "lines beyond those the writers wrote";
}

} // namespace
