/*
 * Creates a fresh environment before each test and destroys it right after.
 */
#include "Platform/Testing/PlatformTest.h"

namespace platform::testing {

void PlatformTest::SetUp()
{
    environment_ = std::make_unique<TestEnvironment>();
}

void PlatformTest::TearDown()
{
    environment_.reset();
}

} // namespace platform::testing
