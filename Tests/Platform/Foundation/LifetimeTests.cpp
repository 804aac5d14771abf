/*
 * Checks that a watch is alive only while the owner it came from has neither called end() nor been
 * destroyed, and that owners don't affect each other.
 */
#include "Platform/Foundation/Lifetime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::Lifetime;

TEST(LifetimeTest, AWatchIsAliveUntilTheOwnerEndsItOrGoes)
{
    std::optional<Lifetime> owner(std::in_place);
    const Lifetime::Watch early = owner->watch();
    EXPECT_TRUE(early.alive());
    EXPECT_FALSE(owner->ended());

    owner->end();
    EXPECT_FALSE(early.alive()) << "ended before the owner went";
    EXPECT_TRUE(owner->ended());
    EXPECT_FALSE(owner->watch().alive()) << "a watch taken after the end sees it ended";

    // The optional lets reset() run the owner's destructor at this point while the watch lives on,
    // so the last check reads a watch whose owner is gone.
    std::optional<Lifetime> other(std::in_place);
    const Lifetime::Watch watch = other->watch();
    other.reset();
    EXPECT_FALSE(watch.alive()) << "the owner's destructor ends it";
}

TEST(LifetimeTest, AWatchOfNothingIsNeverAliveAndOwnersAreApart)
{
    EXPECT_FALSE(Lifetime::Watch().alive());
    Lifetime first;
    Lifetime second;
    const auto a = first.watch();
    const auto b = second.watch();
    first.end();
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(b.alive()) << "one owner's end is not another's";
}

} // namespace
