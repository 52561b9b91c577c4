#include "flog/logger.h"

namespace flog {

logger::~logger()
{
    release_hooks();
}

void logger::release_hooks()
{
    // The list is emptied before the first hook goes, so a record made while
    // a hook is destroyed finds no hook at all, never a destroyed or empty one.
    std::vector<std::unique_ptr<output_hook>> leaving;
    leaving.swap(hooks);
    for (auto& hook : leaving)
        hook.reset();
}

int logger::set_level(int new_level)
{
    const int previous = output_hook::set_level(new_level);
    for (auto& hook : hooks)
        hook->set_level(new_level);
    return previous;
}

void logger::set_colored(bool new_colored)
{
    output_hook::set_colored(new_colored);
    for (auto& hook : hooks)
        hook->set_colored(new_colored);
}

void logger::write(const record& r)
{
    if (!accepts(r))
        return;
    for (auto& hook : hooks)
        hook->write(r);
}

void logger::add_hook(std::unique_ptr<output_hook> hook)
{
    // The list never holds an empty pointer: there is nothing to hand records to.
    if (!hook)
        return;
    hook->set_colored(colored);
    hook->set_level(level);
    hooks.push_back(std::move(hook));
}

} // namespace flog
