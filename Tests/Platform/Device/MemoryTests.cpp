/*
 * Checks system and process memory readings by how they relate to one another, since exact figures
 * differ between machines and runs.
 */
#include "Platform/Device/Memory.h"

#include <gtest/gtest.h>

#include <vector>

using platform::device::Memory;

TEST(MemoryTest, SystemMemoryIsReadAndConsistent)
{
    auto memory = Memory::system();
    ASSERT_TRUE(memory.has_value());
    EXPECT_GT(memory->totalBytes, 0u);
    EXPECT_LE(memory->freeBytes, memory->totalBytes);
    EXPECT_LE(memory->availableBytes, memory->totalBytes);
}

TEST(MemoryTest, ResidentSizeGrowsWhenThisProcessTouchesMemory)
{
    auto before = Memory::processResidentBytes();
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(*before, 0u);
    std::vector<char> block(64 * 1024 * 1024, 1); // touched pages become resident
    auto after = Memory::processResidentBytes();
    ASSERT_TRUE(after.has_value());
    // The block is 64 MiB but only more than 32 MiB of growth is asked for, which leaves room for
    // other pages being released meanwhile.
    EXPECT_GT(*after, *before + 32u * 1024 * 1024);
    EXPECT_EQ(block[block.size() / 2], 1);
}
