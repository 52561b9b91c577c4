/*
 * Sends each accepted record to standard output, or to standard error for error and above unless
 * all_to_stdout is set, and formats it under the hook's lock.
 */
#include "flog_stdout_hook.h"

#include "flog_format.h"

#include <iostream>

namespace flog {

stdout_hook::stdout_hook(bool all_to_stdout) : all_to_stdout(all_to_stdout)
{
}

void stdout_hook::write(const record& r)
{
    if (!accepts(r))
        return;
    std::ostream& stream = (all_to_stdout || r.level < level::error) ? std::cout : std::cerr;
    spinlock_guard guard(lock);
    format_record(stream, r, colored);
}

} // namespace flog
