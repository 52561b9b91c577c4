/*
 * Checks that records logged at once from several threads reach both a log file and standard
 * output whole, each exactly once and in each thread's order. Eight workers each log twenty
 * thousand info records carrying their thread number and index. Afterwards every line of the file
 * and of the captured output is parsed back, compared with the text that one record of the same
 * content formats to, and counted.
 */
#include "flog.h"
#include "testing/formatted_record.h"
#include "testing/redirected_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using testing_support::formattedTail;
using testing_support::redirected_output;
using testing_support::tagAndTimeStampLength;

namespace {

constexpr int threadCount = 8;
// 8 × 20'000 gives the 160'000 lines that each output must hold.
constexpr int recordsPerThread = 20'000;

void logFromWorker(int thread)
{
    for (int index = 0; index < recordsPerThread; ++index)
        FLOG_INFO("worker") << "record " << thread << ' ' << index << flog::field("thread", thread)
                            << flog::field("index", index);
}

// The line a worker's record gives after the time stamp.
std::string expectedTail(int thread, int index)
{
    flog::record r("f", 1, "worker", flog::level::info, nullptr);
    r << "record " << thread << ' ' << index << flog::field("thread", thread) << flog::field("index", index);
    return formattedTail(r);
}

// Every worker's records must appear whole, once each, in the order it made them.
void expectEveryLineWholeAndInOrder(const std::string& text, std::size_t skipLines)
{
    std::istringstream in(text);
    std::string line;
    for (std::size_t i = 0; i < skipLines; ++i)
        std::getline(in, line);
    // The next index expected from each thread; a lost, repeated or reordered record breaks the
    // equality below.
    std::array<int, threadCount> next{};
    std::size_t count = 0;
    while (std::getline(in, line)) {
        ++count;
        int thread = -1;
        int index = -1;
        // Parsing starts after the tag and time stamp; std::min keeps the pointer inside a line
        // shorter than that prefix.
        ASSERT_EQ(std::sscanf(line.c_str() + std::min(line.size(), tagAndTimeStampLength), " record %d %d", &thread, &index), 2)
            << line;
        ASSERT_TRUE(thread >= 0 && thread < threadCount) << line;
        ASSERT_EQ(index, next[thread]) << line;
        // No color sequence may come before the tag, so the output must be uncolored.
        ASSERT_EQ(line.substr(0, 5), "INFO[") << line;
        ASSERT_EQ(line.substr(tagAndTimeStampLength), expectedTail(thread, index)) << line;
        ++next[thread];
    }
    EXPECT_EQ(count, std::size_t(threadCount) * recordsPerThread);
}

TEST(FlogSinksConcurrency, LinesFromManyThreadsStayWholeInFileAndStandardOutput)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.log");
    redirected_output out(STDOUT_FILENO);
    flog::add_stdout_hook(flog::global_logger);
    flog::global_logger.add_hook(std::make_unique<flog::file_hook>(path.toStdString()));

    std::vector<std::thread> workers;
    for (int thread = 0; thread < threadCount; ++thread)
        workers.emplace_back(logFromWorker, thread);
    for (std::thread& worker : workers)
        worker.join();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The four skipped lines are the banner the file hook writes when it opens the file; standard
    // output has no banner.
    expectEveryLineWholeAndInOrder(file.readAll().toStdString(), 4);
    expectEveryLineWholeAndInOrder(out.text(), 0);
}

} // namespace
