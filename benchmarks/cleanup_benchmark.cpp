// Times the clean-up of old log files against find(1) doing the same on an
// identical copy, in the same run:
//   cleanup_benchmark [files=10000] [old=9000] [rounds=5]
// Prints the fastest and the median round of each and their ratios; fails
// only when the two leave different files behind.

#include "testing/file_times.h"
#include "utils/log_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct settings {
    int files = 10000;
    int old = 9000;
    int rounds = 5;
};

settings settingsFrom(int argc, char** argv)
{
    settings s;
    if (argc > 1)
        s.files = std::atoi(argv[1]);
    if (argc > 2)
        s.old = std::atoi(argv[2]);
    if (argc > 3)
        s.rounds = std::atoi(argv[3]);
    return s;
}

// Old files are spread over the days from 100 to 399 back, young ones over
// the last 50 days, in an order unrelated to their names.
bool fill(const QString& directory, const settings& s)
{
    for (int i = 0; i < s.files; ++i) {
        const QString path = QDir(directory).filePath(QStringLiteral("updater-%1.log").arg(i, 5, 10, QChar(u'0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.close();
        const int days = i < s.old ? 100 + (i * 7919) % 300 : (i * 7919) % 50;
        testing_support::setModified(path, testing_support::daysAgoAtNoonUtc(days).addSecs(i % 3600));
    }
    return true;
}

qint64 timeFind(const QString& directory)
{
    QElapsedTimer timer;
    timer.start();
    QProcess find;
    find.start(QStringLiteral("find"), {directory, QStringLiteral("-name"), QStringLiteral("*.log"),
                                        QStringLiteral("-mtime"), QStringLiteral("+89"), QStringLiteral("-delete")});
    find.waitForFinished(-1);
    return timer.nsecsElapsed();
}

qint64 timeCleanup(const QString& directory)
{
    QElapsedTimer timer;
    timer.start();
    utils::cleanupOldLogFiles(directory);
    return timer.nsecsElapsed();
}

struct summary {
    double fastest;
    double median;
};

// The fastest round shows the cost with the least interference from other
// work on the machine; the median shows how typical that is.
summary summarise(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return {double(times.front()) / 1e6, double(times[times.size() / 2]) / 1e6};
}

QStringList remaining(const QString& directory)
{
    return QDir(directory).entryList(QDir::Files, QDir::Name);
}

} // namespace

int main(int argc, char** argv)
{
    const settings s = settingsFrom(argc, argv);
    std::vector<qint64> findTimes;
    std::vector<qint64> cleanupTimes;
    for (int round = 0; round < s.rounds; ++round) {
        QTemporaryDir forFind;
        QTemporaryDir forCleanup;
        if (!fill(forFind.path(), s) || !fill(forCleanup.path(), s)) {
            std::fprintf(stderr, "cannot create the log files\n");
            return 1;
        }
        // Alternate who goes first, so that neither always meets a warmer cache.
        if (round % 2 == 0) {
            findTimes.push_back(timeFind(forFind.path()));
            cleanupTimes.push_back(timeCleanup(forCleanup.path()));
        } else {
            cleanupTimes.push_back(timeCleanup(forCleanup.path()));
            findTimes.push_back(timeFind(forFind.path()));
        }
        const QStringList left = remaining(forCleanup.path());
        if (left != remaining(forFind.path()) || left.size() != s.files - s.old) {
            std::fprintf(stderr, "the clean-up and find left different files\n");
            return 1;
        }
    }
    const summary find = summarise(findTimes);
    const summary cleanup = summarise(cleanupTimes);
    std::printf("%d files, %d old, %d rounds\n", s.files, s.old, s.rounds);
    std::printf("  fastest: find %.1f ms, cleanupOldLogFiles %.1f ms, ratio %.2f\n", find.fastest, cleanup.fastest,
                cleanup.fastest / find.fastest);
    std::printf("  median:  find %.1f ms, cleanupOldLogFiles %.1f ms, ratio %.2f\n", find.median, cleanup.median,
                cleanup.median / find.median);
    return 0;
}
