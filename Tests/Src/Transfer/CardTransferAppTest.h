#pragma once

#include "Tests/Src/Transfer/TransferHomeAppTest.h"

#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Records/TransferRecordPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cardtransfertest {

// The money app (with the card transfers) and the roles a transfer to a bank card talks to (the bill
// list, the demo cards and their bins) and the record pages, reached from the home page's "转账".
class CardTransferAppTest : public transfertest::TransferHomeAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        sandbox::BillListRole::install(apptest::appServer(), apptest::appEnvelope());
        sandbox::CardManagementRole::install(apptest::appServer(), apptest::appEnvelope());
        ASSERT_TRUE(sandbox::CardManagementRole::seedDemo(store()));
        TransferRecordPages::registerAll();
    }
    // The home item "转账" through the sign-in to the transfer home.
    std::shared_ptr<TransferAccountsHomepageViewController> openTransferHome()
    {
        reachTransferHome();
        return top<TransferAccountsHomepageViewController>();
    }
    template <class Page> std::shared_ptr<Page> top()
    {
        return std::dynamic_pointer_cast<Page>(homeNavigation()->topViewController());
    }
    // The opened fields of the card transfer calls of one service, oldest first.
    std::vector<platform::Value> transferCalls(const std::string& service)
    {
        std::vector<platform::Value> fields;
        for (const auto& request : apptest::appServer().receivedRequests(
                 sandbox::HostRole::BackEnd, sandbox::CardTransferRole::kTransferPath))
            if (request.field("service") == service)
                fields.push_back(apptest::appEnvelope().openData(request).value_or(platform::Value()));
        return fields;
    }
};

} // namespace cardtransfertest
