// Navigation stack changes. Working out which pages join and leave must stay linear in the depth of
// the stack: the stack benchmarks report ratio= against the anchor BM_AnchorStackBookkeeping, the
// plain container work any change of that many pages needs (copy the stack, index its pages, look
// each one up), measured for the same count in the same run, in processor time of the thread.
// BM_SetStackOfPages also reports scaling= (time at 10,000 pages over time at 1,000), about 10 when linear
// and 100 when quadratic.
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

using namespace platform::ui;

namespace {

using Stack = std::vector<std::shared_ptr<ViewController>>;

Stack makePages(long count)
{
    Stack pages;
    pages.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
        pages.push_back(ViewController::create());
    return pages;
}

struct OnScreen {
    std::shared_ptr<NavigationController> nav = NavigationController::create(ViewController::create());
    std::shared_ptr<ApplicationWindow> window = ApplicationWindow::create(Screen::mainScreen().bounds());
    OnScreen()
    {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
};

// Milliseconds per iteration of each benchmark already run, by name and page count.
std::map<std::pair<std::string, long>, double>& timings()
{
    static std::map<std::pair<std::string, long>, double> measured;
    return measured;
}

// The closing lines, one per benchmark and count (its last, measured run), printed after all have run.
std::map<std::string, std::string>& summary()
{
    static std::map<std::string, std::string> lines;
    return lines;
}

// This thread's processor time, so the ratios hold on a busy machine too.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Timer {
public:
    double msPer(benchmark::State& state) const
    {
        return state.iterations() > 0
            ? (threadMilliseconds() - start_) / static_cast<double>(state.iterations())
            : 0;
    }

private:
    double start_ = threadMilliseconds();
};

void report(benchmark::State& state, const char* name, long pages, double ms, int changesPerIteration)
{
    timings()[{ name, pages }] = ms;
    auto anchor = timings().find({ "BM_AnchorStackBookkeeping", pages });
    if (anchor == timings().end() || anchor->second <= 0)
        return;
    double perChange = ms / changesPerIteration;
    double ratio = perChange / anchor->second;
    state.counters["ratio"] = ratio;
    state.SetLabel("anchor: BM_AnchorStackBookkeeping");
    char line[256];
    std::snprintf(line, sizeof line,
        "%s/%ld: %.4f ms per change, anchor BM_AnchorStackBookkeeping %.4f ms, ratio=%.1f", name, pages,
        perChange, anchor->second, ratio);
    summary()[std::string(name) + "/" + std::to_string(pages)] = line;
}

// The anchor: copy a stack of that many pages, index its pages in a hash set and look each up.
void BM_AnchorStackBookkeeping(benchmark::State& state)
{
    const long count = state.range(0);
    Stack pages = makePages(count);
    Timer timer;
    for (auto _ : state) {
        Stack copy = pages;
        std::unordered_set<const ViewController*> index;
        index.reserve(copy.size());
        for (auto& page : copy)
            index.insert(page.get());
        long found = 0;
        for (auto& page : pages)
            found += static_cast<long>(index.count(page.get()));
        benchmark::DoNotOptimize(found);
    }
    timings()[{ "BM_AnchorStackBookkeeping", count }] = timer.msPer(state);
}
BENCHMARK(BM_AnchorStackBookkeeping)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Replaces an on-screen stack of n pages with another n pages and back: n join and n leave each time.
void BM_SetStackOfPages(benchmark::State& state)
{
    const long count = state.range(0);
    OnScreen screen;
    Stack first = makePages(count);
    Stack second = makePages(count);
    Timer timer;
    for (auto _ : state) {
        screen.nav->setViewControllers(first, false);
        screen.nav->setViewControllers(second, false);
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
    report(state, "BM_SetStackOfPages", count, timer.msPer(state), 2);
    auto small = timings().find({ "BM_SetStackOfPages", 1000 });
    if (count == 10000 && small != timings().end() && small->second > 0) {
        double scaling = timings()[{ "BM_SetStackOfPages", 10000 }] / small->second;
        state.counters["scaling"] = scaling;
        char line[160];
        std::snprintf(line, sizeof line,
            "BM_SetStackOfPages: 10,000 pages over 1,000 pages scaling=%.1f (linear 10, quadratic 100)",
            scaling);
        summary()["BM_SetStackOfPages scaling"] = line;
    }
}
BENCHMARK(BM_SetStackOfPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One push and one pop on top of a stack n pages deep.
void BM_PushAndPopOnDeepStack(benchmark::State& state)
{
    const long count = state.range(0);
    OnScreen screen;
    screen.nav->setViewControllers(makePages(count), false);
    auto page = ViewController::create();
    Timer timer;
    for (auto _ : state) {
        screen.nav->pushViewController(page, false);
        screen.nav->popViewControllerAnimated(false);
    }
    report(state, "BM_PushAndPopOnDeepStack", count, timer.msPer(state), 2);
}
BENCHMARK(BM_PushAndPopOnDeepStack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Pops a stack n pages deep to its root and sets it again.
void BM_PopToRootOfDeepStack(benchmark::State& state)
{
    const long count = state.range(0);
    OnScreen screen;
    Stack pages = makePages(count);
    Timer timer;
    for (auto _ : state) {
        screen.nav->setViewControllers(pages, false);
        screen.nav->popToRootViewControllerAnimated(false);
    }
    report(state, "BM_PopToRootOfDeepStack", count, timer.msPer(state), 2);
}
BENCHMARK(BM_PopToRootOfDeepStack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Pushes 1,000 pages onto an on-screen navigation stack, one by one, then pops them all one by one.
void BM_PushAndPopThousandPages(benchmark::State& state)
{
    OnScreen screen;
    auto& nav = screen.nav;
    const bool animated = state.range(0) != 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            nav->pushViewController(ViewController::create(), animated);
        for (int i = 0; i < 1000; ++i)
            nav->popViewControllerAnimated(animated);
        benchmark::DoNotOptimize(nav->topViewController());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
// Animated transitions are completed by the next one, so both paths do the whole work.
BENCHMARK(BM_PushAndPopThousandPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& [name, line] : summary())
        std::printf("%s\n", line.c_str());
    return 0;
}
