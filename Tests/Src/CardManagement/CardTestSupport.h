#pragma once

#include "Tests/Src/Balance/WithdrawalAppTest.h"

#include "Sandbox/Backend/CardManagement/BankCardRole.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/View/KVTakeCashRootView.h"

namespace cardtest {

// The real app against the sandbox with the card signing's role over the real-name and withdrawal roles.
class CardAppTest : public moneytest::WithdrawalAppTest {
protected:
    void SetUp() override
    {
        WithdrawalAppTest::SetUp();
        sandbox::CardManagementRole::install(apptest::appServer(), apptest::appEnvelope());
        sandbox::FundRole::install(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
        ASSERT_TRUE(sandbox::CardManagementRole::seedDemo(store()));
        // The card list, card removal and withdrawal cards over the roles above.
        sandbox::BankCardRole::install(
            apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole().payPasswordRole());
        ASSERT_TRUE(sandbox::BankCardRole::seedDemo(store(), demo().loginName));
    }

    template <class Page> std::shared_ptr<Page> waitForTop(double seconds = 30)
    {
        std::shared_ptr<Page> page;
        runMainUntil(
            [&] {
                settleOnce();
                page = navigation_ ? std::dynamic_pointer_cast<Page>(navigation_->topViewController())
                                   : nullptr;
                return page != nullptr;
            },
            seconds);
        return page;
    }
    // The card list loaded, scrolled to its add-card row, and the row's button tapped.
    bool tapAddCardRow(const std::shared_ptr<KVNewBankManageRootViewController>& page)
    {
        if (!runMainUntil([&] { return page->isNetWorkOK(); }, 30))
            return false;
        runMainUntilIdle();
        auto table = page->cardTable();
        const long section = table->numberOfSections() - 1;
        table->scrollToRowAtIndexPath({ 0, section }, platform::ui::TableViewScrollPosition::Bottom, false);
        settleOnce();
        auto button = page->addButton();
        return button && driver().tap(button);
    }
    void settleOnce()
    {
        advance(0.1);
        runMainUntilIdle();
    }
    // The fields of the last request of that service on a path, opened as the back end opens them.
    platform::Value lastServiceFields(const char* path, const std::string& service)
    {
        std::optional<sandbox::SandboxRequest> last;
        for (const auto& request : apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, path))
            if (request.field("service") == service)
                last = request;
        EXPECT_TRUE(last) << service;
        if (!last)
            return {};
        EXPECT_TRUE(last->secure);
        EXPECT_EQ(last->method, "GET");
        return apptest::appEnvelope().openData(*last).value_or(platform::Value());
    }
    platform::Value lastQuickPayFields(const std::string& service)
    {
        return lastServiceFields(sandbox::CardManagementRole::kQuickPayPath, service);
    }
};

} // namespace cardtest
