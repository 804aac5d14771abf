#pragma once

// Counts the answers of a page's load: a load sends a number of requests that each answer once, and it
// ends with the answer that makes the count reach the total. Pulling again while a load runs starts a
// new one; answers of the load it replaced are no longer counted. Main thread.
class KVHomeLoadCounter {
public:
    // Starts a load and returns its number.
    long begin();
    // Counts one answer of the load `generation` out of `total`; true when it ended the running load
    // (the count met the total exactly).
    [[nodiscard]] bool countAnswer(long generation, long total);

    bool isLoading() const { return loading_; }
    long generation() const { return generation_; }
    // The answers counted of the running load.
    long answersCounted() const { return answersCounted_; }
    long loadsFinished() const { return loadsFinished_; }

private:
    long generation_ = 0;
    long answersCounted_ = 0;
    long loadsFinished_ = 0;
    bool loading_ = false;
};
