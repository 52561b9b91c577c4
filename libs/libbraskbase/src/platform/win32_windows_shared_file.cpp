#include "win32.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Buffers output for a C runtime descriptor and hands it over in one _write
// per flush; the descriptor's text mode turns each line feed into CR LF.
class descriptor_buffer : public std::streambuf {
public:
    explicit descriptor_buffer(int openDescriptor)
        : descriptor(openDescriptor)
    {
        resetPutArea();
    }

    ~descriptor_buffer() override
    {
        sync();
        _close(descriptor);
    }

    descriptor_buffer(const descriptor_buffer&) = delete;
    descriptor_buffer& operator=(const descriptor_buffer&) = delete;

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override
    {
        const char* next = pbase();
        while (next < pptr()) {
            const auto pending = static_cast<unsigned>(pptr() - next);
            const int written = _write(descriptor, next, pending);
            if (written <= 0) {
                // What could not be written is lost, not written in front of the next line.
                resetPutArea();
                return -1;
            }
            // In text mode the count may include the added carriage returns.
            next += std::min(static_cast<unsigned>(written), pending);
        }
        resetPutArea();
        return 0;
    }

private:
    void resetPutArea()
    {
        setp(space.data(), space.data() + space.size());
    }

    int descriptor;
    std::array<char, 4096> space{};
};

} // namespace

std::unique_ptr<std::streambuf> openSharedForAppend(const std::string& utf8Path)
{
    const std::wstring widePath = QString::fromUtf8(utf8Path.data(), static_cast<qsizetype>(utf8Path.size())).toStdWString();
    int descriptor = -1;
    const int flags = _O_WRONLY | _O_CREAT | _O_APPEND | _O_TEXT | _O_NOINHERIT;
    if (_wsopen_s(&descriptor, widePath.c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0)
        return nullptr;
    return std::make_unique<descriptor_buffer>(descriptor);
}

} // namespace platform
