/*
 * Drives the load counter by hand. begin() hands out a generation, and an answer is counted with
 * that generation and the total its caller expects at that moment. countAnswer returns true for
 * the answer that brings the count up to the total, which ends the load and sets the count back to
 * 0. Answers carrying the generation of an ended or replaced load leave the counter as it is.
 */
#include "Src/HomePage/Model/KVHomeLoadCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(HomeLoadCounterTest, TheLastAnswerOfTheTotalEndsTheLoadOnce)
{
    KVHomeLoadCounter loads;
    EXPECT_FALSE(loads.isLoading());
    const long generation = loads.begin();
    ASSERT_TRUE(loads.isLoading());
    EXPECT_FALSE(loads.countAnswer(generation, 3));
    EXPECT_FALSE(loads.countAnswer(generation, 3));
    EXPECT_EQ(loads.answersCounted(), 2);
    EXPECT_TRUE(loads.countAnswer(generation, 3)) << "the third of three ends the load";
    EXPECT_FALSE(loads.isLoading());
    EXPECT_EQ(loads.answersCounted(), 0);
    EXPECT_EQ(loads.loadsFinished(), 1);
    // A late duplicate of an ended load neither counts nor ends it again.
    EXPECT_FALSE(loads.countAnswer(generation, 3));
    EXPECT_EQ(loads.answersCounted(), 0);
    EXPECT_EQ(loads.loadsFinished(), 1);
}

TEST(HomeLoadCounterTest, AnswersOfAReplacedLoadNoLongerCount)
{
    KVHomeLoadCounter loads;
    const long first = loads.begin();
    EXPECT_FALSE(loads.countAnswer(first, 2));
    // Beginning again while a load is open drops its one counted answer and does not add to
    // loadsFinished.
    const long second = loads.begin();
    ASSERT_NE(first, second);
    EXPECT_EQ(loads.generation(), second);
    EXPECT_EQ(loads.answersCounted(), 0) << "a new load starts its count afresh";
    EXPECT_FALSE(loads.countAnswer(first, 2));
    EXPECT_FALSE(loads.countAnswer(first, 2));
    EXPECT_EQ(loads.answersCounted(), 0);
    EXPECT_TRUE(loads.isLoading());
    EXPECT_FALSE(loads.countAnswer(second, 2));
    EXPECT_TRUE(loads.countAnswer(second, 2));
    EXPECT_EQ(loads.loadsFinished(), 1) << "only the load that ran to its end is finished";
}

TEST(HomeLoadCounterTest, ALoweredTotalEndsTheLoadWhenTheCountMeetsIt)
{
    // The home page asks for one request fewer once its notice is closed.
    KVHomeLoadCounter loads;
    const long generation = loads.begin();
    EXPECT_FALSE(loads.countAnswer(generation, 4));
    // The total is read from each call, not fixed by begin(): this makes 2 of 3, the next 3 of 3.
    EXPECT_FALSE(loads.countAnswer(generation, 3));
    EXPECT_TRUE(loads.countAnswer(generation, 3));
    EXPECT_EQ(loads.loadsFinished(), 1);
}

} // namespace
