// The log file stays open to others while the file hook holds it: a second
// handle with the usual share modes reads and writes it.

#include "flog.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>

namespace {

// Members are built in declaration order: the directory, then the path inside it, then the hook.
// So the hook already holds the file when SetUp opens it with OPEN_EXISTING.
class SharedLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        // This handle shares read and write; it opens only if the hook's own handle allows both as
        // well.
        second = CreateFileW(path.toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    void TearDown() override
    {
        if (second != INVALID_HANDLE_VALUE)
            CloseHandle(second);
    }

    std::string readAll()
    {
        // Reads from the start every time. ReadFile succeeds with zero bytes at end of file, which
        // ends the loop.
        SetFilePointer(second, 0, nullptr, FILE_BEGIN);
        std::string content;
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(second, buffer, sizeof buffer, &read, nullptr) && read > 0)
            content.append(buffer, read);
        return content;
    }

    void writeAtEnd(const std::string& text)
    {
        // Moves to the end so the text lands after everything the hook has written.
        SetFilePointer(second, 0, nullptr, FILE_END);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(second, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
        ASSERT_EQ(written, text.size());
    }

    QTemporaryDir directory;
    const QString path = QDir::toNativeSeparators(directory.filePath(QStringLiteral(u"upd\u00e4te \u66f4.log")));
    flog::file_hook hook{path.toStdString()};
    HANDLE second = INVALID_HANDLE_VALUE;
};

TEST_F(SharedLogFile, IsReadAndWrittenThroughASecondHandleWhileTheHookHoldsIt)
{
    ASSERT_NE(second, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    // The hook has already written its launch banner by the time the test runs.
    EXPECT_NE(readAll().find("=== Launching of a new instance"), std::string::npos);

    writeAtEnd("written through another handle\r\n");
    flog::record r("f", 1, "after", flog::level::info, nullptr);
    r << "written by the hook";
    hook.write(r);

    const std::string content = readAll();
    const std::size_t other = content.find("written through another handle\r\n");
    const std::size_t hooks = content.find("written by the hook");
    ASSERT_NE(other, std::string::npos);
    ASSERT_NE(hooks, std::string::npos);
    // The hook's record, written second, must come later in the file than the other handle's line.
    EXPECT_LT(other, hooks);
}

} // namespace
