// The entry point of every test program: each links PlatformTesting and gets this main().

#include "Platform/Foundation/RunLoop.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The test thread owns the main loop, whatever a test touches first.
    platform::RunLoop::main();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
