// Throughput of the main loop: posted tasks, tasks posted from another thread, and timers fired by
// advancing the manual clock.

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using platform::Clock;
using platform::ManualClock;
using platform::RunLoop;

// Each pass queues the whole batch and then empties it with runPending, so the measured time
// covers both posting and running. The item count turns that into a cost per task for batches of
// 1, 100 and 10000.
void PostedTasksOnTheMainLoop(benchmark::State& state)
{
    RunLoop& loop = RunLoop::main();
    const auto batch = state.range(0);
    long ran = 0;
    for (auto _ : state) {
        for (long i = 0; i < batch; ++i)
            loop.post([&ran] { ++ran; });
        loop.runPending();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(PostedTasksOnTheMainLoop)->Arg(1)->Arg(100)->Arg(10000);

void TasksPostedFromAnotherThread(benchmark::State& state)
{
    RunLoop& loop = RunLoop::main();
    const long batch = state.range(0);
    for (auto _ : state) {
        long ran = 0;
        // Begun here and not inside the thread, so the mark is in place before runUntil starts,
        // however late the thread gets going. The thread ends it after its last post.
        RunLoop::beginBackgroundWork();
        std::thread poster([&] {
            for (long i = 0; i < batch; ++i)
                loop.post([&ran] { ++ran; });
            RunLoop::endBackgroundWork();
        });
        // ran needs no atomic: the poster only queues the increments, while this thread runs them
        // and reads the count.
        loop.runUntil([&] { return ran == batch; }, 60);
        // The last task can run before the poster has returned, and destroying a std::thread that
        // is still joinable would terminate the process.
        poster.join();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
// Wall time, because the posting happens on a second thread, whose processor time the default
// main-thread measure leaves out.
BENCHMARK(TasksPostedFromAnotherThread)->Arg(1000)->Arg(100000)->UseRealTime();

void SerialQueueRoundTrip(benchmark::State& state)
{
    auto queue = platform::DispatchQueue::createSerial("benchmark.queue");
    const long batch = state.range(0);
    std::atomic<long> ran { 0 };
    for (auto _ : state) {
        for (long i = 0; i < batch; ++i)
            queue->async([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        queue->drain();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(SerialQueueRoundTrip)->Arg(1)->Arg(1000)->UseRealTime();

// Many timers with different intervals, fired in due order by one advance of the manual clock.
void TimersFiredByManualAdvance(benchmark::State& state)
{
    auto clock = std::make_shared<ManualClock>();
    Clock::install(clock);
    RunLoop& loop = RunLoop::main();
    const long timers = state.range(0);
    long fired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Delays go from 0.1 (i = 0) to 9.7 (i = 96) and start over at i = 97, so the single
        // advance of 10 passes every due time. The timers are one-shot, so each pass has to add a
        // new set, untimed.
        for (long i = 0; i < timers; ++i)
            loop.addTimer(static_cast<double>(i % 97) / 10.0 + 0.1, false, [&fired] { ++fired; });
        state.ResumeTiming();
        clock->advance(10);
    }
    Clock::install(nullptr);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * timers);
}
BENCHMARK(TimersFiredByManualAdvance)->Arg(100)->Arg(10000);

void RepeatingTimersOverManySteps(benchmark::State& state)
{
    auto clock = std::make_shared<ManualClock>();
    Clock::install(clock);
    RunLoop& loop = RunLoop::main();
    long fired = 0;
    std::vector<platform::TimerId> ids;
    for (int i = 1; i <= 10; ++i)
        ids.push_back(loop.addTimer(0.01 * i, true, [&fired] { ++fired; }));
    for (auto _ : state)
        clock->advance(1);
    // Left alone, the repeating timers would stay on the shared main loop with a reference to
    // fired, which ends with this function.
    for (auto id : ids)
        loop.cancelTimer(id);
    Clock::install(nullptr);
    // Firings are counted, not computed: an advance of 1 brings about 100 from the 0.01 timer but
    // about 10 from the 0.1 one.
    state.SetItemsProcessed(fired);
}
BENCHMARK(RepeatingTimersOverManySteps);

} // namespace

int main(int argc, char** argv)
{
    RunLoop::main(); // the benchmark's thread owns the main loop
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
