/*
 * Routes each accepted record to standard output, or to standard error for error and above unless
 * all_to_stdout is set, and formats it under the hook's lock.
 */
#include "flog/stdout_hook.h"

#include "flog/failed_write.h"
#include "flog/format.h"
#include "flog/logger.h"

#include <iostream>
#include <memory>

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
    // Clears the state left by an earlier failed write, so that only the failed line is lost.
    resume_after_failed_write(stream);
    format_record(stream, r, colored);
}

void add_stdout_hook(logger& target)
{
    target.add_hook(std::make_unique<stdout_hook>());
}

} // namespace flog
