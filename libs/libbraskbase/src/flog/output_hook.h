#pragma once

#include "flog/record.h"

#include <atomic>
#include <cstdint>

namespace flog {

// Anything that receives finished records. Sinks that must serialise their
// output hold `lock` through a spinlock_guard while they format and write.
//
// Thread-safety: set_level and set_colored are for start-up only (the
// threshold and colour flag are plain fields read by every write); write and
// the record factories may run from any thread.
class output_hook {
public:
    output_hook();
    output_hook(const output_hook&) = delete;
    output_hook& operator=(const output_hook&) = delete;
    virtual ~output_hook() = default;

    virtual int set_level(int new_level);
    virtual void set_colored(bool new_colored);
    virtual void write(const record& r) = 0;

    bool accepts(const record& r) const;

    record debug(const char* file, std::int32_t line, const char* func);
    record info(const char* file, std::int32_t line, const char* func);
    record warning(const char* file, std::int32_t line, const char* func);
    record error(const char* file, std::int32_t line, const char* func);
    record log(flog::level lvl, const char* file, std::int32_t line, const char* func);

    std::atomic<std::int32_t> lock{0};
    std::int32_t level = flog::level::info;
    std::atomic<bool> enabled{true};
    bool colored = false;
};

// Busy-waits for a hook's lock: it is held for one line only.
class spinlock_guard {
public:
    explicit spinlock_guard(std::atomic<std::int32_t>& lock);
    spinlock_guard(const spinlock_guard&) = delete;
    spinlock_guard& operator=(const spinlock_guard&) = delete;
    ~spinlock_guard();

private:
    std::atomic<std::int32_t>* lock;
};

} // namespace flog
