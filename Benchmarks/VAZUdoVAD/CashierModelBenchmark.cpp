// The cashier data of an order with 1,000 pay modes, each with a bound card, an instant reduction, two
// coupons and two instalment coupons: the reply's bare JSON parse next to the parse plus the making of
// WQMCashierInitModel from it, in one run. `ratio=` is the model's time over the bare parse's.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/Value.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using platform::Value;

const std::string& cashierBenchReply()
{
    static const std::string text = [] {
        Value modes = Value::array();
        for (int i = 0; i < 1000; ++i) {
            const std::string n = std::to_string(i);
            Value coupons = Value::array();
            for (int c = 0; c < 2; ++c)
                coupons.append(Value::dictionary(
                    { { "IsChannelCoupon", c == 0 }, { "couponNum", "N" + n }, { "couponName", "优惠券" + n },
                        { "balance", "100" }, { "showAmount", "100" }, { "payChannelCode", "QAV_COUPON" },
                        { "payTypeCode", "QAV_COUPON" }, { "providerCode", "QAV" }, { "rcsCode", "COUPON" },
                        { "validityEnding", "2027-12-31" } }));
            Value instalment = Value::array();
            for (const char* periods : { "3", "6" })
                instalment.append(Value::dictionary({ { "couponCode", "IC" + n }, { "couponName", "分期券" },
                    { "discountAmount", "300" }, { "installmentPeriods", periods } }));
            Value promotion = Value::dictionary(
                { { "qavSalesInfo",
                      Value::dictionary({ { "salesInfo",
                                              Value::array({ Value::dictionary({
                                                  { "salesId", "S" + n },
                                                  { "activityCode", "A" + n },
                                                  { "activityName", "满减" },
                                                  { "orderSaleAmount", "500" },
                                                  { "isChannelSale", i % 2 == 0 },
                                                  { "instalmentPeriods", Value::array({ "6" }) },
                                              }) }) },
                          { "totalAmount", "500" } }) },
                    { "channelRandomSales", Value::dictionary({ { "isChannelRandomSales", false } }) },
                    { "couponInfos", instalment },
                    { "qavCouponsInfo",
                        Value::dictionary({ { "couponsInfo", coupons }, { "totalAmount", "200" } }) } });
            modes.append(Value::dictionary({ { "payChannelCode", "QAV_QUICKPAY" },
                { "payTypeCode", "QAV_QUICKPAY" }, { "providerCode", "BANK" }, { "rcsCode", "QUICK" },
                { "isChecked", i == 0 }, { "isUsable", true }, { "finalPayAmount", "9300" },
                { "name", "银行" + n }, { "payMode", "QuickPay" }, { "singleLimit", "5000000" },
                { "dayLimit", "20000000" }, { "monthSumLimit", "null" },
                { "qpayStamp",
                    Value::dictionary({ { "bankName", "中国银行" }, { "typecn", "储蓄卡" },
                        { "endNum", "****6688" }, { "quikAuthId", "QA" + n }, { "bankRescId", i } }) },
                { "promotion", promotion } }));
        }
        return Value::dictionary(
            { { "payModeStamp", modes },
                { "qavAccountUserInfoList",
                    Value::array({ Value::dictionary({ { "memberId", "M1" }, { "aliasType", "2" } }) }) },
                { "orderInfo", Value::dictionary({ { "payOrderId", "P1" }, { "totalFee", "10000" } }) },
                { "security",
                    Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true } }) } })
            .toJSON();
    }();
    return text;
}

void BM_CashierReplyParse(benchmark::State& state)
{
    const auto& text = cashierBenchReply();
    for (auto _ : state) {
        auto parsed = Value::fromJSON(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(BM_CashierReplyParse);

void BM_CashierReplyModel(benchmark::State& state)
{
    const auto& text = cashierBenchReply();
    for (auto _ : state) {
        auto parsed = Value::fromJSON(text);
        WQMCashierInitModel model(*parsed);
        if (model.payModeStamp().size() != 1000)
            state.SkipWithError("pay modes lost");
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(BM_CashierReplyModel);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto parse = reporter.times("BM_CashierReplyParse");
    auto model = reporter.times("BM_CashierReplyModel");
    if (parse && model && parse->cpu > 0)
        std::printf("cashier data of 1,000 pay modes (%zu bytes): parse %.3f ms, parse and model %.3f ms, "
                    "ratio=%.2f\n",
            cashierBenchReply().size(), parse->cpu * 1e3, model->cpu * 1e3, model->cpu / parse->cpu);
    benchmark::Shutdown();
    return 0;
}
