#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

// A FIFO that a program script writes its working directory and arguments
// into, ended by the line "end" (never the first line, which is the
// directory). The test holds both ends, so the script never blocks and
// reading waits for what a detached program writes later.
class program_report {
public:
    explicit program_report(const QString& path) : path(path)
    {
        mkfifo(QFile::encodeName(path).constData(), 0600);
        fd = open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    program_report(const program_report&) = delete;
    program_report& operator=(const program_report&) = delete;
    ~program_report() { close(fd); }

    // The lines of the next report before its "end"; empty when none came in time.
    QStringList read(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        qsizetype end;
        while ((end = received.indexOf("\nend\n")) < 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{fd, POLLIN, 0};
            if (poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0)
                return {};
            char buffer[4096];
            const ssize_t length = ::read(fd, buffer, sizeof buffer);
            if (length > 0)
                received.append(buffer, length);
        }
        const QStringList lines = QString::fromUtf8(received.left(end)).split('\n', Qt::SkipEmptyParts);
        received.remove(0, end + 5);
        return lines;
    }

    const QString path;

private:
    int fd = -1;
    QByteArray received;
};

// A shell script that reports to `to`, then runs `tail` (by default it exits 0).
inline QString writeProgram(const QString& path, const program_report& to, const QByteArray& tail = "exit 0")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\n{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo end; } > '" +
                 to.path.toUtf8() + "'\n" + tail + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace testing_support
