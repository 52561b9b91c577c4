#include "flog_file_hook.h"

#include "flog_exception.h"
#include "flog_failed_write.h"
#include "flog_format.h"
#include "platform/win32.h"

namespace flog {
namespace {

constexpr const char* constructorName = "flog::file_hook::file_hook";

// Unbuffered, each line reaches the file in the one write that makes it, and
// a line that could not be written leaves nothing behind to be written in
// front of the next one. Standard libraries take this setting either before
// the file is opened or only on the open file, so it is made at both points.
void openUnbuffered(std::ofstream& stream, const std::string& filename)
{
    stream.rdbuf()->pubsetbuf(nullptr, 0);
    platform::openSharedForAppend(stream, filename);
    if (stream.is_open())
        stream.rdbuf()->pubsetbuf(nullptr, 0);
}

} // namespace

file_hook::file_hook(const std::string& filename)
{
    openUnbuffered(stream, filename);
    if (!stream.is_open())
        throw exception(__FILE__, __LINE__, constructorName, this, "failed to open log file")
            .add(field("filename", filename));

    const std::string rule(61, '=');
    for (const char* message : {"", rule.c_str(), "=== Launching of a new instance", rule.c_str()}) {
        record banner(__FILE__, __LINE__, constructorName, level::debug, nullptr);
        banner << message;
        resume_after_failed_write(stream);
        format_record(stream, banner, false);
    }
}

file_hook::~file_hook()
{
    stream.flush();
    stream.close();
}

void file_hook::write(const record& r)
{
    if (!accepts(r))
        return;
    spinlock_guard guard(lock);
    resume_after_failed_write(stream);
    format_record(stream, r, false);
    if (r.level > level::warning)
        stream.flush();
}

} // namespace flog
