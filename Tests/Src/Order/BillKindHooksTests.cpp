// The bill kinds asked through their features' hooks: the detail query and the re-issue of modes 2 and
// 6 go to the installed hook and its answer comes back once; a kind without its hook answers busy.

#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/KVBillDetailRepayService.h"
#include "Src/Order/Model/KVBillDetailService.h"
#include "Src/Order/Model/KVBillKindHooks.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Value;

// Both hooks of these modes are saved, cleared and put back by the fixture, and the two looping
// tests run once per entry. The test of a missing hook names 2 and 6 itself, so a mode added here
// does not reach it.
constexpr long kHookedModes[] = { 2, 6 };

// The hooks are static state of KVBillKindHooks, so what one test installs would still answer in
// the next. A test therefore sees just the hooks it sets itself.
class BillKindHooksTest : public platform::testing::PlatformTest {
protected:
    // Each test starts without the hooks an earlier app launch in this program installed, and leaves
    // them as it found them.
    void SetUp() override
    {
        PlatformTest::SetUp();
        for (long mode : kHookedModes) {
            // The hooks are read before the two lines below clear them; in the other order the
            // empty hooks would be saved and TearDown would put back nothing.
            installed_.push_back(
                { mode, KVBillKindHooks::detailQuery(mode), KVBillKindHooks::reissue(mode) });
            KVBillKindHooks::setDetailQuery(mode, nullptr);
            KVBillKindHooks::setReissue(mode, nullptr);
        }
    }
    void TearDown() override
    {
        // This also drops the test's own lambdas, which refer to locals of a test body that has
        // already returned. A mode that had no hook at SetUp gets its empty one back.
        for (auto& hooks : installed_) {
            KVBillKindHooks::setDetailQuery(hooks.mode, std::move(hooks.detailQuery));
            KVBillKindHooks::setReissue(hooks.mode, std::move(hooks.reissue));
        }
        PlatformTest::TearDown();
    }

    // The hooks are handed an order number and nothing else of the record, so the other fields
    // keep their defaults.
    static std::shared_ptr<KVBillDetailInfoDTO> order(const std::string& orderNo)
    {
        auto info = std::make_shared<KVBillDetailInfoDTO>();
        info->orderNo = orderNo;
        return info;
    }

    // One detail query of the mode; the outcome is what the page got.
    struct DetailOutcome {
        // Success and failure count into the same number, so 1 means that exactly one of the two
        // callbacks ran, and ran once.
        int answers = 0;
        std::shared_ptr<KVBillDetailDTO> detail;
        std::string message;
    };
    // The callbacks write through a reference, so the outcome must outlive any answer. The service
    // is returned for the caller to hold: while it lives the answer arrives, and letting go of it
    // plays a page that was closed.
    std::shared_ptr<KVBillDetailService> askDetail(
        long mode, const std::string& orderNo, DetailOutcome& outcome)
    {
        auto service = KVBillDetailService::create();
        service->getBillDetailInfoWithBillType(
            mode, order(orderNo),
            [&outcome](const std::shared_ptr<KVBillDetailDTO>& detail) {
                ++outcome.answers;
                outcome.detail = detail;
            },
            [&outcome](const std::optional<std::string>&, const std::string& message) {
                ++outcome.answers;
                outcome.message = message;
            });
        return service;
    }

private:
    struct Installed {
        long mode;
        KVBillKindHooks::DetailQuery detailQuery;
        KVBillKindHooks::Reissue reissue;
    };
    std::vector<Installed> installed_;
};

// The hook here answers nothing by itself. It puts the answer callback aside, so the test can
// choose the moment, call it twice, or call it once the service is gone.
TEST_F(BillKindHooksTest, DetailOfAHookedKindGoesToItsHookAndTheAnswerComesBackOnce)
{
    for (long mode : kHookedModes) {
        std::vector<std::string> asked;
        KVBillKindHooks::DetailAnswer pending;
        // The lambda refers to locals of this loop round, so it may be called within the round
        // only. The next round asks the other mode, and TearDown replaces the hook.
        KVBillKindHooks::setDetailQuery(
            mode, [&](const std::string& orderNo, KVBillKindHooks::DetailAnswer answer) {
                asked.push_back(orderNo);
                pending = std::move(answer);
            });
        struct Case {
            const char* name;
            bool result;
            std::optional<std::string> message;
            bool withDetail;
            std::string expectedMessage; // empty: the detail reaches the page
        };
        // A refusal keeps its own text, and one without text falls back to the busy message. So
        // does a success without a detail: the result flag alone is not enough to reach the page's
        // success callback.
        for (const Case& c : { Case { "found", true, std::nullopt, true, "" },
                 Case { "refused", false, std::string("订单不存在"), false, "订单不存在" },
                 Case { "no message", false, std::nullopt, false, KVBillDetailService::kBusyMessage },
                 Case { "no detail", true, std::nullopt, false, KVBillDetailService::kBusyMessage } }) {
            asked.clear();
            DetailOutcome outcome;
            auto service = askDetail(mode, "NO" + std::to_string(mode), outcome);
            // This must stop the test on a mismatch: without a fresh question, pending would still
            // hold the answer of the case before.
            ASSERT_EQ(asked, std::vector<std::string> { "NO" + std::to_string(mode) })
                << mode << " " << c.name;
            ASSERT_TRUE(pending);
            auto detail = c.withDetail ? std::make_shared<KVBillDetailDTO>() : nullptr;
            pending(c.result, c.message, detail);
            // The second identical answer must be swallowed; if it went through, the count below
            // would be 2.
            pending(c.result, c.message, detail);
            EXPECT_EQ(outcome.answers, 1) << mode << " " << c.name;
            EXPECT_EQ(outcome.message, c.expectedMessage) << mode << " " << c.name;
            EXPECT_EQ(outcome.detail, c.expectedMessage.empty() ? detail : nullptr) << mode << " " << c.name;
        }
        // A page gone before the answer hears nothing.
        DetailOutcome outcome;
        // The returned service is released at once, so the answer given on the next line finds no
        // one to tell.
        askDetail(mode, "GONE", outcome).reset();
        pending(true, std::nullopt, std::make_shared<KVBillDetailDTO>());
        EXPECT_EQ(outcome.answers, 0) << mode;
    }
}

TEST_F(BillKindHooksTest, DetailOfAKindWithoutItsHookIsTheBusyMessageAfterTheCall)
{
    // Only the other kind is hooked: a hook serves its own mode alone.
    KVBillKindHooks::setDetailQuery(2, [](const std::string&, KVBillKindHooks::DetailAnswer answer) {
        // This hook answers at once and with a detail, so if mode 6 were sent to it by mistake,
        // the zero count right after the call would fail.
        answer(true, std::nullopt, std::make_shared<KVBillDetailDTO>());
    });
    DetailOutcome outcome;
    auto service = askDetail(6, "CO1", outcome);
    EXPECT_EQ(outcome.answers, 0) << "never inside the call";
    runMainUntilIdle();
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(outcome.message, KVBillDetailService::kBusyMessage);
    EXPECT_FALSE(outcome.detail);
}

TEST_F(BillKindHooksTest, ReissueOfAHookedKindHandsTheOrderInfoOrTheMessage)
{
    struct Case {
        const char* name;
        bool hooked;
        std::optional<Value> info;
        std::optional<std::string> message;
        std::string expectedMessage; // empty: the order info reaches the page
    };
    const Case cases[]
        = { { "issued", true, Value::dictionary({ { "orderInfo", "pay=1" } }), std::nullopt, "" },
              { "refused", true, std::nullopt, std::string("订单已关闭"), "订单已关闭" },
              { "no message", true, std::nullopt, std::nullopt, KVBillDetailRepayService::kBusyMessage },
              { "no hook", false, std::nullopt, std::nullopt, KVBillDetailRepayService::kBusyMessage } };
    for (long mode : kHookedModes) {
        for (const Case& c : cases) {
            std::vector<std::string> asked;
            // The hook of the case before is removed first, or the "no hook" case would still be
            // served by it.
            KVBillKindHooks::setReissue(mode, nullptr);
            if (c.hooked)
                KVBillKindHooks::setReissue(
                    mode, [&](const std::string& orderNo, KVBillKindHooks::ReissueAnswer answer) {
                        asked.push_back(orderNo);
                        // Here the hook answers inside the call, unlike in the detail test.
                        // Running the main loop before the checks covers that as well as the busy
                        // answer of a kind without a hook.
                        answer(c.info, c.message);
                    });
            int answers = 0;
            Value info;
            std::string message;
            auto service = KVBillDetailRepayService::create();
            service->sendRepayReauestWithBillType(
                mode, order("RE1"),
                [&](const Value& issued) {
                    ++answers;
                    info = issued;
                },
                [&](const std::string&, const std::string& text) {
                    ++answers;
                    message = text;
                });
            runMainUntilIdle();
            EXPECT_EQ(asked, c.hooked ? std::vector<std::string> { "RE1" } : std::vector<std::string> {})
                << mode << " " << c.name;
            EXPECT_EQ(answers, 1) << mode << " " << c.name;
            EXPECT_EQ(message, c.expectedMessage) << mode << " " << c.name;
            // On failure the success callback must not have run, so the info is still the null
            // value it started as.
            if (c.expectedMessage.empty())
                EXPECT_EQ(info["orderInfo"], Value("pay=1")) << mode << " " << c.name;
            else
                EXPECT_TRUE(info.isNull()) << mode << " " << c.name;
        }
    }
}

} // namespace
