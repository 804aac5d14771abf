/*
 * Forwards what a test body asks for to the one environment held here, which exists only from
 * SetUp to TearDown.
 */
#pragma once

#include "Platform/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace platform::testing {

// A GoogleTest fixture that gives each test its own TestEnvironment.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dereferences the environment, so neither a subclass's constructor nor its destructor may
    // call it; an overriding SetUp has to call this class's SetUp first.
    TestEnvironment& environment() { return *environment_; }
    ManualClock& clock() { return environment_->clock(); }
    const std::string& home() const { return environment_->home(); }
    bool runMainUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        return environment_->runMainUntil(done, seconds);
    }
    void runMainUntilIdle() { environment_->runMainUntilIdle(); }
    void advance(double seconds) { environment_->advance(seconds); }
    static void drain(DispatchQueue& queue) { TestEnvironment::drain(queue); }
    static void drainGlobal() { TestEnvironment::drainGlobal(); }

private:
    std::unique_ptr<TestEnvironment> environment_;
};

} // namespace platform::testing
