#include "platform/win32.h"
#include "testing/child_end.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Encodes a descriptor in a handle the same way the console code does.
HANDLE handleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor));
}

// Closes whichever ends were opened, on every way out of the test, including a failed assertion.
struct descriptor_pair {
    int fds[2] = {-1, -1};
    ~descriptor_pair()
    {
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
    }
};

TEST(PosixConsole, StandardHandlesAreTheStandardDescriptors)
{
    EXPECT_EQ(GetStdHandle(STD_INPUT_HANDLE), handleOf(0));
    EXPECT_EQ(GetStdHandle(STD_OUTPUT_HANDLE), handleOf(1));
    EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), handleOf(2));
    EXPECT_EQ(GetStdHandle(0), INVALID_HANDLE_VALUE);
}

TEST(PosixConsole, FileTypeFollowsWhatTheDescriptorIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray file = QFile::encodeName(dir.filePath("plain"));
    const int regular = open(file.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    const int directory = open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_CLOEXEC);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    descriptor_pair pipeEnds, socketEnds;
    ASSERT_EQ(pipe(pipeEnds.fds), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, socketEnds.fds), 0);
    // Duplicated and then closed, the number names no open descriptor, so fstat fails on it.
    const int closed = dup(null);
    close(closed);

    const struct {
        const char* what;
        int descriptor;
        DWORD type;
    } cases[] = {
        {"regular file", regular, FILE_TYPE_DISK},     {"directory", directory, FILE_TYPE_DISK},
        {"pipe", pipeEnds.fds[0], FILE_TYPE_PIPE},     {"socket", socketEnds.fds[1], FILE_TYPE_PIPE},
        {"null device", null, FILE_TYPE_CHAR},         {"closed descriptor", closed, FILE_TYPE_UNKNOWN},
        {"invalid handle", -1, FILE_TYPE_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileType(handleOf(c.descriptor)), c.type) << c.what;
    close(regular);
    close(directory);
    close(null);
}

TEST(PosixConsole, OnlyConsoleDeviceNamesAreReopenedAndNoFileIsCreated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    std::FILE* stream = std::fopen("/dev/null", "w");
    ASSERT_NE(stream, nullptr);

    // "NUL" is not a console device name, so nothing is opened; the empty directory shows that no
    // file of that name was created.
    EXPECT_EQ(platform::reopenOnConsole("NUL", "w", stream), nullptr);

    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    std::fclose(stream);
    QDir::setCurrent(previous);
}

// The probe reports GetConsoleWindow, AttachConsole and AllocConsole on its
// standard output, then reopens standard output on "CONOUT$"; it exits 1 when
// it cannot.
struct probe_run {
    int exitCode;
    QString output;
    QString errors;
    bool consoleFileCreated;
};

probe_run runProbe(const std::function<void()>& inChild)
{
    QTemporaryDir dir;
    QProcess probe;
    probe.setWorkingDirectory(dir.path());
    // The modifier runs in the child before the probe starts, where it can change the session and
    // terminal.
    probe.setChildProcessModifier(inChild);
    probe.start(CONSOLE_PROBE, {});
    const ::testing::AssertionResult ended = testing_support::endsNormally(probe);
    EXPECT_TRUE(ended);
    return {ended ? probe.exitCode() : -1, QString::fromUtf8(probe.readAllStandardOutput()),
            QString::fromUtf8(probe.readAllStandardError()), QFile::exists(dir.filePath("CONOUT$"))};
}

TEST(PosixConsole, WithoutTerminalThereIsNoConsoleToAttachOrReopen)
{
    // A new session has no controlling terminal, so /dev/tty cannot be opened and every console
    // call fails.
    const probe_run run = runProbe([] { setsid(); });

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "window=0 attach=0 alloc=0\n");
    EXPECT_EQ(run.errors, "reopen failed\n");
    EXPECT_FALSE(run.consoleFileCreated);
}

TEST(PosixConsole, TheControllingTerminalIsTheConsole)
{
    // A new pseudo-terminal; its slave end becomes the child's terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    // Held open so that what the probe wrote stays readable after it ended.
    const int keptOpen = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(keptOpen, 0);

    const probe_run run = runProbe([&terminal] {
        setsid();
        // Opening the slave without O_NOCTTY as the new session's leader makes it the controlling
        // terminal, which it stays after the descriptor is closed.
        close(open(terminal.c_str(), O_RDWR));
    });

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "window=1 attach=1 alloc=0\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_FALSE(run.consoleFileCreated);
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[256] = {};
    const ssize_t length = read(master, buffer, sizeof buffer - 1);
    // The terminal's output processing turns the probe's line feed into a carriage return and line
    // feed.
    EXPECT_EQ(std::string(buffer, length > 0 ? length : 0), "on terminal\r\n");
    close(keptOpen);
    close(master);
}

} // namespace
