#pragma once

#include "Platform/Foundation/Clock.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class DispatchQueue;
}

namespace platform::testing {

// What one test runs in: a fresh temporary home folder (set as the app's home) and a manual clock
// installed for the whole process. Destroying it drops what is left on the main loop, restores the
// system clock and removes the folder. Make one per test; PlatformTest does it for a fixture.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    ManualClock& clock() { return *clock_; }
    const std::string& home() const { return home_; }

    // Runs the main loop until `done` answers true or `seconds` of virtual time passed; answers done().
    bool runMainUntil(const std::function<bool()>& done, double seconds = 10.0);
    // Runs the main loop until nothing is ready (waiting for work in flight on other threads).
    void runMainUntilIdle();
    // Moves the clock on by `seconds` (each timer firing at its own time), then runs the main loop
    // until idle.
    void advance(double seconds);
    // Waits until the tasks queued so far on `queue` have run.
    static void drain(DispatchQueue& queue);
    // Waits for the global queue's pool.
    static void drainGlobal();
    // Homes of finished environments are removed in the background; this waits until they are gone.
    static void waitForRemovedHomes();

private:
    std::shared_ptr<ManualClock> clock_;
    std::string home_;
};

} // namespace platform::testing
