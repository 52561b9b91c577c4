/*
 * Opens the named file for shared appending, writes a four-line debug banner to it, then appends
 * each record the hook accepts as one uncoloured line, with a spinlock keeping lines from
 * different threads apart; the destructor flushes and releases the file.
 */
#include "flog/file_hook.h"

#include "flog/exception.h"
#include "flog/failed_write.h"
#include "flog/format.h"
#include "platform/win32.h"

namespace flog {
namespace {

constexpr const char* constructorName = "flog::file_hook::file_hook";

} // namespace

file_hook::file_hook(const std::string& filename)
    : file(platform::openSharedForAppend(filename))
    , stream(file.get())
{
    if (!file)
        throw exception(__FILE__, __LINE__, constructorName, this, "failed to open log file")
            .add(field("filename", filename));

    const std::string rule(61, '=');
    // The banner goes straight to the stream rather than through accepts, so the hook's threshold
    // and enabled switch never hold it back.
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
    file.reset();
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
