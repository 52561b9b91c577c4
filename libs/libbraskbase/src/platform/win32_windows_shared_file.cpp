#include "win32.h"

#include <algorithm>
#include <limits>
#include <string>

namespace platform {
namespace {

// Every writer of a log file takes this one byte's lock around each append.
// Far past any end of file, it never keeps a reader from the file's content.
constexpr DWORD appendLockOffsetLow = 0xFFFFFFFE;
constexpr DWORD appendLockOffsetHigh = 0x7FFFFFFF;

// Collects what is written until the stream is flushed, each line feed turned
// into CR LF, and then appends it in one WriteFile, however long it is. The
// handle writes only at the end of the file, and the lock keeps the appends of
// several processes from overlapping where the file system does not make each
// append whole by itself.
class append_buffer : public std::streambuf {
public:
    explicit append_buffer(HANDLE openHandle)
        : handle(openHandle)
    {
    }

    ~append_buffer() override
    {
        sync();
        CloseHandle(handle);
    }

    append_buffer(const append_buffer&) = delete;
    append_buffer& operator=(const append_buffer&) = delete;

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char character = traits_type::to_char_type(c);
            collect(&character, 1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        collect(text, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override
    {
        if (pending.empty())
            return 0;
        const bool written = appendWhole();
        // What could not be written is lost, not written in front of the next line.
        pending.clear();
        return written ? 0 : -1;
    }

private:
    void collect(const char* text, std::size_t count)
    {
        const char* const end = text + count;
        while (text != end) {
            const char* const lineEnd = std::find(text, end, '\n');
            pending.append(text, lineEnd);
            if (lineEnd == end)
                return;
            pending += "\r\n";
            text = lineEnd + 1;
        }
    }

    bool appendWhole()
    {
        if (pending.size() > std::numeric_limits<DWORD>::max())
            return false;
        const auto size = static_cast<DWORD>(pending.size());
        OVERLAPPED lockedByte{};
        lockedByte.Offset = appendLockOffsetLow;
        lockedByte.OffsetHigh = appendLockOffsetHigh;
        // Where the file system cannot lock, the line is still better written than lost.
        const bool locked = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lockedByte) != FALSE;
        DWORD written = 0;
        const bool whole = WriteFile(handle, pending.data(), size, &written, nullptr) != FALSE && written == size;
        if (locked)
            UnlockFileEx(handle, 0, 1, 0, &lockedByte);
        return whole;
    }

    HANDLE handle;
    std::string pending;
};

} // namespace

std::unique_ptr<std::streambuf> openSharedForAppend(const std::string& utf8Path)
{
    const std::wstring widePath = QString::fromUtf8(utf8Path.data(), static_cast<qsizetype>(utf8Path.size())).toStdWString();
    // Append data without write data: every write goes to the end of the file,
    // wherever the file pointer is. Read data is there because LockFileEx wants
    // a handle that may read or write data. No security attributes: the handle
    // is not inherited.
    const HANDLE handle = CreateFileW(widePath.c_str(), FILE_APPEND_DATA | FILE_READ_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return std::make_unique<append_buffer>(handle);
}

} // namespace platform
