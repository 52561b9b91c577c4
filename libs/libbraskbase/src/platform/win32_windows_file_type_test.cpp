/*
 * Checks what GetFileType reports for a disk file, both ends of an anonymous pipe, the NUL device,
 * an invalid handle and a null handle. It also checks the console a probe program gets. A handles
 * object closes whatever the cases opened.
 */
#include "platform/win32.h"
#include "testing/windows_probe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Closes the handles it owns when the test ends.
class handles {
public:
    handles() = default;
    handles(const handles&) = delete;
    handles& operator=(const handles&) = delete;
    ~handles()
    {
        for (HANDLE handle : owned)
            CloseHandle(handle);
    }

    // Records only real handles, so the destructor never passes null or INVALID_HANDLE_VALUE to
    // CloseHandle. It returns the handle so it can wrap a CreateFileW call inside the case table.
    HANDLE keep(HANDLE handle)
    {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            owned.push_back(handle);
        return handle;
    }

private:
    std::vector<HANDLE> owned;
};

HANDLE openOrCreate(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(WindowsFileType, TellsFilesPipesCharacterDevicesAndNoHandleApart)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    handles open;
    HANDLE pipeRead = nullptr;
    HANDLE pipeWrite = nullptr;
    ASSERT_TRUE(CreatePipe(&pipeRead, &pipeWrite, nullptr, 0));
    open.keep(pipeRead);
    open.keep(pipeWrite);

    // The table mixes owned handles with two values that are not handles at all; both of those
    // must read FILE_TYPE_UNKNOWN.
    const struct {
        const char* what;
        HANDLE handle;
        DWORD type;
    } cases[] = {
        {"a file", open.keep(openOrCreate(QDir::toNativeSeparators(directory.filePath("file.txt")).toStdWString())),
         FILE_TYPE_DISK},
        {"a pipe's read end", pipeRead, FILE_TYPE_PIPE},
        {"a pipe's write end", pipeWrite, FILE_TYPE_PIPE},
        {"the null device", open.keep(openOrCreate(L"NUL")), FILE_TYPE_CHAR},
        {"an invalid handle", INVALID_HANDLE_VALUE, FILE_TYPE_UNKNOWN},
        {"no handle", nullptr, FILE_TYPE_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileType(c.handle), c.type) << c.what;
}

TEST(WindowsFileType, OfANewConsoleIsCharacter)
{
    // The probe runs with a new console and prints that console's file type.
    const testing_support::probe_result result = testing_support::runProbe({"console-file-type"});

    EXPECT_EQ(result.exitCode, 0);
    // The expected output is the decimal number of FILE_TYPE_CHAR with no line feed after it.
    EXPECT_EQ(result.output, QString::number(FILE_TYPE_CHAR));
}

} // namespace
