#pragma once

namespace utils {

// Gives a GUI-subsystem process a console: the parent's, or a new one.
void attachOrCreateConsole(bool createNew);

// Stops in an attached debugger; does nothing without one.
void breakIntoDebuggerIfPresent();

} // namespace utils
