// What a refresh of 1,000 coupons costs past reading its reply: the records built on a background
// queue under the service's lock, swapped into the store whole, posted back to the main queue, and the
// coupon table's first layout of the swapped list; against the bare JSON parse of the same reply text.
// The program prints a `ratio=` line: the refresh over its parse anchor, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Src/Coupon/Model/CouponDataManager.h"
#include "Src/Coupon/Model/CouponService.h"
#include "Src/Coupon/View/CouponTableView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using platform::Value;

// Sets both the number of records in the list and the `couponNumber` the reply states, so the two
// agree.
constexpr int kCoupons = 1000;

// Built on the first call and kept for the process, so both benchmarks parse the identical text
// and their ratio compares like with like.
const std::string& replyText()
{
    static const std::string text = [] {
        Value list = Value::array();
        // The records vary with their index so they are not all alike: i = 0 gives CP100000 with
        // balance 4.50, category 0 and an activity address, while i = 1 gives CP100001 with
        // balance 10.00, category 1 and an empty address.
        for (int i = 0; i < kCoupons; ++i)
            list.append(Value::dictionary({ { "couponNo", "CP" + std::to_string(100000 + i) },
                { "couponName", "普路摩支付立减券" + std::to_string(i) }, { "couponRuleName", "满50减10" },
                { "couponAmount", "10.00" }, { "couponBalance", i % 3 ? "10.00" : "4.50" },
                { "useBeginTime", "2026.12.01 00:00:00" }, { "useEndTime", "2027.01.31 23:59:59" },
                { "promotionLabel", "单笔支付满50元可用" }, { "category", i % 2 ? "1" : "0" },
                { "activityUrl", i % 5 ? "" : "https://static.example/qavClientApp/html/coupons/a.html" },
                { "terminalType", "手机客户端" }, { "couponChannel", "普路摩钱包" },
                { "couponType", "现金券" }, { "useBeginDate", "2026.12.01" }, { "useEndDate", "2027.01.31" },
                { "couponDiscount", "" }, { "discountDesc", "" } }));
        return Value::dictionary({ { "success", true },
                                     { "respMsg",
                                         Value::dictionary({ { "couponNumber", std::to_string(kCoupons) },
                                             { "pageNumber", "1" }, { "couponList", list } }) } })
            .toJSON();
    }();
    return text;
}

void ParseReply(benchmark::State& state)
{
    for (auto _ : state) {
        auto reply = Value::fromJSON(replyText());
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(ParseReply)->Unit(benchmark::kMillisecond);

void RefreshAndFirstLayout(benchmark::State& state)
{
    // Created once outside the loop, so its construction is not measured; from the second
    // iteration on, the table replaces the list of the iteration before.
    auto table = CouponTableView::create({ { 0, 110 }, { 320, 458 } });
    for (auto _ : state) {
        // Parsing is part of the timed work, which is why the ratio to ParseReply starts from the
        // parse itself. The shared pointer lets the background block hold the reply on its own.
        auto reply = std::make_shared<Value>(Value::fromJSON(replyText()).value_or(Value()));
        bool shown = false;
        platform::DispatchQueue::global().async([reply, &shown] {
            (void)CouponService::fillFromReply(0, *reply, false);
            // Posted only after fillFromReply has returned, so once `shown` is true the store has
            // been through this refresh and the table can read it.
            platform::DispatchQueue::main().async([&shown] { shown = true; });
        });
        platform::RunLoop::main().runUntil([&] { return shown; }, 30);
        // Index 0 is the one fillFromReply was given above; list and total must be read under the
        // same index.
        table->reloadViewWithData(CouponDataManager::sharedInstance().couponArray(0), 0,
            CouponDataManager::sharedInstance().totalCoupons(0));
        // Forces the layout now, so its cost falls inside the timed iteration.
        table->layoutIfNeeded();
        benchmark::DoNotOptimize(table->dataArray()->size());
    }
}
// Wall time is needed because the records are built on another thread, whose CPU time the
// benchmark thread's own clock leaves out.
BENCHMARK(RefreshAndFirstLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("RefreshAndFirstLayout");
    auto anchor = reporter.times("ParseReply");
    // Prints nothing unless both results exist and the divisor is above zero. For example, 12 ms
    // over 4 ms prints ratio=3.00.
    if (ours && anchor && anchor->real > 0)
        std::printf("a refresh of 1,000 coupons with the first layout: RefreshAndFirstLayout / ParseReply "
                    "ratio=%.2f\n",
            ours->real / anchor->real);
    benchmark::Shutdown();
    return 0;
}
