#pragma once

#include <functional>
#include <thread>

namespace platform {

// Threads of the system start here. Each gets an alternate signal stack of its own before its work
// runs, so a crash handler installed with SA_ONSTACK still runs when the thread dies of a stack
// overflow; the stack is released when the thread ends. Threads made by libraries (the script
// engine's collector, the resolver's helpers) or with std::thread directly have none unless they ask
// with ensureAlternateSignalStack() (under AddressSanitizer every thread has the runtime's own).
std::thread startThread(std::function<void()> work);
// The same, the thread named (as `top -H`, `ps -L` and the debugger show it; 15 bytes at most).
std::thread startThread(const char* name, std::function<void()> work);
// Names the calling thread (cut to 15 bytes).
void setCurrentThreadName(const char* name);

// Gives the calling thread an alternate signal stack unless it has one already (kept until the thread
// ends). False when none could be made.
bool ensureAlternateSignalStack();
// Whether the calling thread has an alternate signal stack.
bool hasAlternateSignalStack();

} // namespace platform
