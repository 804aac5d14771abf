#pragma once

#include <mutex>
#include <string>
#include <vector>

// The calls the stand-in features got, in order, as "Class method" lines (with an argument after a
// blank where it matters). The stand-ins write it; a person or a test reads what the app asked of
// features that are not built yet. Thread-safe: the launch's background block writes to it too.
class NeighbourCallLog {
public:
    static NeighbourCallLog& shared();

    void record(std::string call);
    std::vector<std::string> calls() const;
    bool contains(const std::string& call) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};
