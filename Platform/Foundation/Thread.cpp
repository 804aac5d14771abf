#include "Platform/Foundation/Thread.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <string>
#include <sys/mman.h>

namespace platform {

namespace {

// The calling thread's alternate stack, when this file made it; let go of at the thread's end.
struct ThreadSignalStack {
    void* memory = nullptr;
    std::size_t size = 0;
    ~ThreadSignalStack()
    {
        if (!memory)
            return;
        // Turned off only while it is still the thread's: a runtime that put its own in place since
        // (AddressSanitizer's) releases that one itself.
        stack_t current {};
        if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == memory) {
            stack_t off {};
            off.ss_flags = SS_DISABLE;
            ::sigaltstack(&off, nullptr);
        }
        ::munmap(memory, size);
    }
};

thread_local ThreadSignalStack tThreadSignalStack;

} // namespace

bool hasAlternateSignalStack()
{
    stack_t current {};
    return ::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE);
}

bool ensureAlternateSignalStack()
{
    if (hasAlternateSignalStack())
        return true;
    // Room for the crash handler's report and stack walk, past the minimum the system asks.
    const std::size_t size = std::max<std::size_t>(64 * 1024, static_cast<std::size_t>(SIGSTKSZ));
    void* memory
        = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    stack_t alternate {};
    alternate.ss_sp = memory;
    alternate.ss_size = size;
    if (::sigaltstack(&alternate, nullptr) != 0) {
        ::munmap(memory, size);
        return false;
    }
    tThreadSignalStack.memory = memory;
    tThreadSignalStack.size = size;
    return true;
}

void setCurrentThreadName(const char* name)
{
    const std::string cut(name, std::min<std::size_t>(std::strlen(name), 15));
    ::pthread_setname_np(::pthread_self(), cut.c_str());
}

std::thread startThread(const char* name, std::function<void()> work)
{
    return std::thread([name = std::string(name), work = std::move(work)] {
        setCurrentThreadName(name.c_str());
        ensureAlternateSignalStack();
        work();
    });
}

std::thread startThread(std::function<void()> work)
{
    return std::thread([work = std::move(work)] {
        ensureAlternateSignalStack();
        work();
    });
}

} // namespace platform
