/*
 * Holds the behaviour shared by every output_hook. Its constructor gives streams the yes/no
 * boolean names, and accepts decides per record whether a hook takes it. The factory methods build
 * records that name this hook as their sink, so each record calls back into write when its
 * statement ends. spinlock_guard is the busy-wait lock that sinks hold on the lock field while
 * they format and write.
 */
#include "flog/output_hook.h"

#include <locale>
#include <mutex>
#include <string>

namespace flog {

output_hook::output_hook()
{
    // Booleans in records read "yes" and "no". The new global locale has no
    // name, so installing it leaves the C locale settings of the process alone.
    struct flog_tf : std::numpunct<char> {
        std::string do_truename() const override { return "yes"; }
        std::string do_falsename() const override { return "no"; }
    };
    // call_once means only the first hook constructed in the process installs the locale, even
    // when hooks are built on several threads. Streams made before that keep their old locale.
    static std::once_flag localeInstalled;
    std::call_once(localeInstalled,
                   [] { std::locale::global(std::locale(std::locale::classic(), new flog_tf)); });
}

int output_hook::set_level(int new_level)
{
    const int previous = level;
    level = new_level;
    return previous;
}

void output_hook::set_colored(bool new_colored)
{
    colored = new_colored;
}

bool output_hook::accepts(const record& r) const
{
    // The level comparison is between plain ints, so any record level works. For example, 7 passes
    // a threshold of info (1), and every level passes a threshold of -100.
    return enabled.load() && r.level >= level;
}

record output_hook::debug(const char* file, std::int32_t line, const char* func)
{
    // Passing this as the sink makes the temporary record write itself to this hook when the
    // statement's full expression ends.
    return record(file, line, func, flog::level::debug, this);
}

record output_hook::info(const char* file, std::int32_t line, const char* func)
{
    return record(file, line, func, flog::level::info, this);
}

record output_hook::warning(const char* file, std::int32_t line, const char* func)
{
    return record(file, line, func, flog::level::warning, this);
}

record output_hook::error(const char* file, std::int32_t line, const char* func)
{
    return record(file, line, func, flog::level::error, this);
}

record output_hook::log(flog::level lvl, const char* file, std::int32_t line, const char* func)
{
    return record(file, line, func, lvl, this);
}

spinlock_guard::spinlock_guard(std::atomic<std::int32_t>& lock) : lock(&lock)
{
    // Spins until it swaps a 0 for a 1. The acquire pairs with the release store in the
    // destructor, so output written under the lock is visible to the next holder.
    while (lock.exchange(1, std::memory_order_acquire) != 0) {
    }
}

spinlock_guard::~spinlock_guard()
{
    lock->store(0, std::memory_order_release);
}

} // namespace flog
