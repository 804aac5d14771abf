// The progress page's way out: back to the first transfer home of the stack (told to reload), or to
// the root when the form was opened without one; an order without its number asks nothing.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Platform/UI/NavigationController.h"
#include "Src/Transfer/Controller/KVTransferToBankDetailViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"
#include "Src/Global/PageClass/KVNamedPage.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::NavigationController;

// In the app against the sandbox, so the transfer home's own fetch goes there.
class CardTransferProgressTest : public moneytest::MoneyAppTest { };

TEST_F(CardTransferProgressTest, FinishingReturnsToTheFirstTransferHomeOrElseToTheRoot)
{
    launchSignedIn();
    auto root = KVNamedPage::create("KVHomeViewController", "首页");
    auto navigation = NavigationController::create(root);
    auto lower = TransferAccountsHomepageViewController::create();
    auto upper = TransferAccountsHomepageViewController::create();
    navigation->pushViewController(lower, false);
    navigation->pushViewController(KVNamedPage::create("Between", "中间"), false);
    navigation->pushViewController(upper, false);
    auto progress = KVTransferToBankDetailViewController::create();
    progress->setOverInfoDTO(std::make_shared<KVTransferOverInfoDTO>());
    navigation->pushViewController(progress, false);
    runMainUntilIdle();
    EXPECT_TRUE(progress->overInfoDTO()->paySuccessTime.empty()) << "no order number: nothing asked";
    progress->payFinish();
    runMainUntil([&] { return navigation->topViewController() == lower; }, 5);
    EXPECT_EQ(navigation->topViewController(), lower) << "the lower of two transfer homes";
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // From a web unit's form: no transfer home, so the root rather than a page without a way back.
    auto web = KVTransferToBankDetailViewController::create();
    auto other = NavigationController::create(KVNamedPage::create("Root", "根"));
    other->pushViewController(KVNamedPage::create("Form", "转账到银行卡"), false);
    other->pushViewController(web, false);
    runMainUntilIdle();
    web->payFinish();
    runMainUntil([&] { return other->viewControllers().size() == 1; }, 5);
    EXPECT_EQ(other->viewControllers().size(), 1u);
}

} // namespace
