#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <benchmark/benchmark.h>

using namespace platform::ui;

namespace {

// Pushes 1,000 pages onto an on-screen navigation stack, one by one, then pops them all one by one.
void BM_PushAndPopThousandPages(benchmark::State& state)
{
    auto nav = NavigationController::create(ViewController::create());
    auto window = ApplicationWindow::create(Screen::mainScreen().bounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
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

BENCHMARK_MAIN();
