// A log file that cannot be removed, made deterministic even for root: in a
// sticky directory only a file's owner may remove it, so the clean-up runs in
// a forked child that has become an unprivileged user, and one file stays
// owned by root.

#include "utils/log_files.h"

#include "flog.h"
#include "testing/capture_hook.h"
#include "testing/file_times.h"
#include "testing/lines_of.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

using testing_support::linesOf;
using ::testing::ElementsAre;

namespace {

// Serves as both the uid and the gid of the unprivileged child and as the owner of the files it
// may remove.
constexpr uid_t nobody = 65534;

// The parent requires cleanedUp, so a failed privilege drop or a short report write fails the test
// instead of passing quietly.
enum childExit { cleanedUp = 0, couldNotDropPrivileges = 10, couldNotReport = 11 };

// Runs the clean-up as `nobody` and sends "level message file" lines back.
[[noreturn]] void cleanUpAsNobody(const QString& directory, int reportFd)
{
    // Supplementary groups and the gid are dropped before the uid, because after setuid the
    // process may no longer change them; the geteuid check confirms that the switch took effect.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0 || geteuid() != nobody)
        _exit(couldNotDropPrivileges);
    // Captures only in the child; its records reach the parent as text through the pipe.
    const auto records = testing_support::captureGlobalLogger();

    utils::cleanupOldLogFiles(directory);

    std::string report;
    for (const auto& r : *records)
        report += std::to_string(r.level) + ' ' + r.message + ' ' + r.value("file") + '\n';
    const bool sent = write(reportFd, report.data(), report.size()) == ssize_t(report.size());
    // _exit skips the atexit handlers and static destructors that the child inherited from the
    // test process.
    _exit(sent ? cleanedUp : couldNotReport);
}

TEST(CleanupOldLogFilesAsUser, AFileThatCannotBeRemovedGivesOneWarningAndTheOlderOnesAfterItStillGo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to own files for two users";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The temporary root must be traversable by the unprivileged child so that it can reach logs.
    ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString logs = root.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkdir(logs));
    // World-writable with the sticky bit: the child may delete the files it owns but not root's
    // b.log.
    ASSERT_EQ(chmod(QFile::encodeName(logs).constData(), 01777), 0);

    struct entry {
        const char* name;
        int days;
        bool ownedByRoot;
    };
    // Ages of 200, 150 and 100 days pass the 90-day limit; d.log at 10 days ends the clean-up.
    for (const entry& e : {entry{"a.log", 200, false}, entry{"b.log", 150, true}, entry{"c.log", 100, false},
                           entry{"d.log", 10, false}}) {
        const QString path = QDir(logs).filePath(QString::fromUtf8(e.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        if (!e.ownedByRoot) {
            ASSERT_EQ(chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
        }
        testing_support::setModified(path, testing_support::daysAgoAtNoonUtc(e.days));
    }

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        cleanUpAsNobody(logs, report[1]);
    }
    // The parent closes its copy of the write end, so read returns end-of-file once the child has
    // exited.
    close(report[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), cleanedUp);
    // The failed removal of b.log gives a debug record and then a warning, and c.log is still
    // removed because the loop goes on after a failure.
    EXPECT_THAT(linesOf(text), ElementsAre("0 removing old log file a.log", "0 removing old log file b.log",
                                           "2 unable to delete old log file b.log", "0 removing old log file c.log"));
    // b.log survives because root owns it, and d.log survives because it is too young.
    EXPECT_EQ(QDir(logs).entryList(QDir::Files, QDir::Name), (QStringList{"b.log", "d.log"}));
}

} // namespace
