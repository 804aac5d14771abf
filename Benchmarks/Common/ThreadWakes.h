#pragma once

// Every thread's context switches of a process, read from /proc as `top` and `pidstat -w` read them:
// a thread that sleeps and is woken counts one voluntary switch, one preempted while running an
// involuntary one. The difference of two readings tells which threads woke in between and how often.
#include <sys/types.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

struct ThreadWakes {
    struct Thread {
        std::string name;
        long switches = 0;
    };
    std::map<long, Thread> threads; // by thread id

    static ThreadWakes read(pid_t pid)
    {
        ThreadWakes result;
        std::error_code error;
        const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
        for (std::filesystem::directory_iterator it(tasks, error), end; !error && it != end;
             it.increment(error)) {
            const std::string dir = it->path().string();
            Thread thread;
            std::ifstream comm(dir + "/comm");
            std::getline(comm, thread.name);
            std::ifstream in(dir + "/status");
            std::stringstream text;
            text << in.rdbuf();
            const std::string status = text.str();
            for (const char* field : { "\nvoluntary_ctxt_switches:", "\nnonvoluntary_ctxt_switches:" }) {
                const auto at = status.find(field);
                if (at != std::string::npos)
                    thread.switches += std::atol(status.c_str() + at + std::strlen(field));
            }
            result.threads[std::atol(it->path().filename().c_str())] = thread;
        }
        return result;
    }

    // The wake-ups since `before`, by thread name (threads of one name added up); a thread that began
    // in between counts all of its switches, one that ended counts none.
    std::map<std::string, long> wakesSince(const ThreadWakes& before) const
    {
        std::map<std::string, long> wakes;
        for (const auto& [id, thread] : threads) {
            const auto old = before.threads.find(id);
            const long since = thread.switches - (old == before.threads.end() ? 0 : old->second.switches);
            if (since > 0)
                wakes[thread.name] += since;
        }
        return wakes;
    }
};
