// One new robot answer in the robot chat, with the conversation scrolled to it, in a history of 1, 1,000
// and 10,000 lines, against one row's layout (the answer's text styled and measured in the chat's
// width). Each answer is new text, so its height is measured, not looked up. Prints `ratio=` lines:
// each history against one row's layout, and 10,000 against 1 line, measured in the same run
// (processor time of the thread).
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "Src/OnlineCustomerService/Category/NSString+MutableAttributedString.h"
#include "Src/OnlineCustomerService/Controller/OnlineIntelligentServiceViewController.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace platform::ui;

std::string chatAnswer(long index)
{
    return "您好，这是第" + std::to_string(index) + "个回答：\n1.余额怎么提现\n2.理财收益何时到账\n"
        + "更多请看$url=http://127.0.0.1/help/" + std::to_string(index) + ".html$谢谢";
}

std::shared_ptr<TableView> chatTable(View& view)
{
    for (const auto& child : view.subviews()) {
        if (auto table = std::dynamic_pointer_cast<TableView>(child))
            return table;
    }
    return nullptr;
}

void BM_ChatAppend(benchmark::State& state)
{
    auto window = Window::create({ 0, 0, 320, 568 });
    auto page = OnlineIntelligentServiceViewController::create();
    page->view()->setFrame(window->bounds());
    window->addSubview(page->view());
    page->loadData(); // the greeting is the first line
    for (long i = 1; i < state.range(0); ++i)
        page->append(i % 2, chatAnswer(i));
    auto table = chatTable(*page->view());
    if (!table) {
        state.SkipWithError("the chat has no table");
        return;
    }
    window->layoutIfNeeded();
    long next = state.range(0);
    for (auto _ : state) {
        page->append(1, chatAnswer(next));
        table->scrollToRowAtIndexPath(IndexPath(next, 0), TableViewScrollPosition::Bottom, false);
        table->layoutIfNeeded();
        ++next;
    }
}
BENCHMARK(BM_ChatAppend)->Arg(1)->Arg(1000)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_OneRowLayoutAnchor(benchmark::State& state)
{
    const platform::gfx::Size limit { KVChatBubbleParts::screenWidth() - 140, 0 };
    long next = 0;
    for (auto _ : state) {
        auto styled = mutableString(chatAnswer(next++));
        benchmark::DoNotOptimize(platform::gfx::TextLayout::boundingSize(*styled, limit));
    }
}
BENCHMARK(BM_OneRowLayoutAnchor)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto anchor = reporter.times("BM_OneRowLayoutAnchor");
    auto one = reporter.times("BM_ChatAppend/1/iterations:300");
    for (long rows : { 1000L, 10000L }) {
        auto ours = reporter.times("BM_ChatAppend/" + std::to_string(rows) + "/iterations:300");
        if (ours && anchor && anchor->cpu > 0)
            std::printf("one answer into %ld lines: BM_ChatAppend/%ld / BM_OneRowLayoutAnchor ratio=%.2f\n",
                rows, rows, ours->cpu / anchor->cpu);
        if (ours && one && one->cpu > 0)
            std::printf("one answer into %ld lines: BM_ChatAppend/%ld / BM_ChatAppend/1 ratio=%.2f\n", rows,
                rows, ours->cpu / one->cpu);
    }
    benchmark::Shutdown();
    return 0;
}
