#include "platform/win32.h"
#include "testing/child_end.h"
#include "testing/file_text.h"
#include "testing/windows_probe.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using testing_support::fileText;

namespace {

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// True when nobody else holds the file open: a handle that shares nothing.
bool opensExclusively(const QString& path)
{
    const HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

TEST(SharedAppendFile, AppendsToExistingContentWithCarriageReturnLineFeeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("l\xc3\xb6g.log"));
    writeRaw(path, "old\r\n");

    auto file = platform::openSharedForAppend(path.toStdString());
    ASSERT_NE(file, nullptr);
    std::ostream stream(file.get());
    stream << "first\nsecond\n" << std::flush;

    EXPECT_EQ(fileText(path), "old\r\nfirst\r\nsecond\r\n");
}

// Held back until the flush and then written in one piece, however long:
// lines of other processes can come only before or after it.
TEST(SharedAppendFile, LongTextReachesTheFileWholeAtTheFlush)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.log");
    auto file = platform::openSharedForAppend(path.toStdString());
    ASSERT_NE(file, nullptr);
    std::ostream stream(file.get());
    const std::string first(5000, 'a');
    const std::string second(9000, 'b');
    stream << first << '\n' << second << '\n';

    EXPECT_EQ(fileText(path), "");
    stream << std::flush;
    EXPECT_EQ(fileText(path), first + "\r\n" + second + "\r\n");
}

TEST(SharedAppendFile, MissingDirectoryOpensNothing)
{
    QTemporaryDir dir;
    EXPECT_EQ(platform::openSharedForAppend(dir.filePath("missing/x.log").toStdString()), nullptr);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

// A setup program started while the log file is open must not keep it open.
TEST(SharedAppendFile, ChildProcessesDoNotInheritIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("child.log");
    auto file = platform::openSharedForAppend(path.toStdString());
    ASSERT_NE(file, nullptr);

    QProcess child;
    child.start(testing_support::windowsProbe, {"wait-for-end-of-input"});
    ASSERT_TRUE(child.waitForStarted());
    file.reset();

    EXPECT_TRUE(opensExclusively(path));

    child.closeWriteChannel();
    EXPECT_TRUE(testing_support::finishes(child));
}

} // namespace
