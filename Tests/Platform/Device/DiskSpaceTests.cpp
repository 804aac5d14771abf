/*
 * Checks that the root file system reports a nonzero size with no more free space than that, and
 * that a missing path gives an empty optional.
 */
#include "Platform/Device/DiskSpace.h"

#include <gtest/gtest.h>

using platform::device::DiskSpace;

TEST(DiskSpaceTest, RootFileSystemHasSizeAndAtMostThatMuchFreeSpace)
{
    auto space = DiskSpace::forPath("/");
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);
}

TEST(DiskSpaceTest, MissingPathGivesNothing)
{
    EXPECT_FALSE(DiskSpace::forPath("/no/such/folder/anywhere").has_value());
}
