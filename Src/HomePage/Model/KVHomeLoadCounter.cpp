/*
 * Tells overlapping loads apart by number: after a second begin() returns 2, an answer still
 * carrying 1 is refused without touching the count.
 */
#include "Src/HomePage/Model/KVHomeLoadCounter.h"

long KVHomeLoadCounter::begin()
{
    ++generation_;
    answersCounted_ = 0;
    loading_ = true;
    return generation_;
}

bool KVHomeLoadCounter::countAnswer(long generation, long total)
{
    if (generation != generation_ || !loading_)
        return false;
    ++answersCounted_;
    if (answersCounted_ != total)
        return false;
    answersCounted_ = 0;
    loading_ = false;
    ++loadsFinished_;
    return true;
}
