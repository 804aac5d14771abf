// The two pickers of the transfer to a bank card as a user opens them from the card form. The card
// row's payee card picker: the user's own quick-pay savings cards, the very cards the bank-card page
// lists (credit cards left out), a pick written into the form, which then asks the bank's configuration
// by the card's product without a card-BIN lookup. The bank row's bank picker: the sandbox's transfer
// banks by letter, a pick written into the form with its configuration asked.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Module/KVQuickPayBankCardQueryService.h"
#include "Src/Transfer/Controller/KVTransferBankListViewController.h"
#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferBankListService.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferBankInfoCell.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Each test starts from openCardForm() and follows a pick through three places: the form's fields,
// the shared KVTransferWriteInfoDTO that carries it there, and the requests the sandbox received.
class ReceiveBankCardFlowTest : public cardtest::CardAppTest {
protected:
    // The transfer tile leads to the login page first, so the sign-in comes before the wait for
    // the transfer home page. navigation_ must be set by then, since the wait reads its top page.
    // A test that changes the stored cards does so before calling this.
    std::shared_ptr<KVTransferWriteInfoViewController> openCardForm()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("转账"));
        signInThroughLoginPage();
        navigation_ = homeNavigation();
        EXPECT_TRUE(runMainUntil(
            [&] { return topClass(navigation_) == TransferAccountsHomepageViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.card")))
            << driver().describeScreen();
        return waitForTop<KVTransferWriteInfoViewController>();
    }
    // Several services share the transfer path, so requests are told apart by their service field.
    // The result is a running total: a test either compares it with a count taken earlier or knows
    // how many there must be.
    std::size_t transferQueries(const std::string& service)
    {
        std::size_t count = 0;
        for (const auto& request : apptest::appServer().receivedRequests(
                 sandbox::HostRole::BackEnd, CardManagementRole::kTransferPath))
            if (request.field("service") == service)
                ++count;
        return count;
    }
};

TEST_F(
    ReceiveBankCardFlowTest, TheBankCardPagesQuickPaySavingsCardsAreTheOwnCardsAndAPickAsksItsConfiguration)
{
    // The demo user's cards as the back end made them: what the bank-card page lists with quick pay.
    std::vector<std::string> quickPaySavings;
    // The expected numbers come from the back end's own card list, not from literals, so the
    // picker is held to the same source and the same order. A card counts when it has a quick-pay
    // id and its type is "1".
    for (const auto& card : sandbox::BankCardRole::cardList(store(), demo().loginName))
        if (!card["quickAuthId"].string().empty() && card["cardType"].string() == "1")
            quickPaySavings.push_back(card["cardFullNo"].string());
    // Without this count, an empty expectation would match an empty picker and the comparison
    // below would prove nothing.
    ASSERT_EQ(quickPaySavings.size(), 3u) << "the demo user's quick-pay savings cards";
    auto form = openCardForm();
    ASSERT_TRUE(form) << driver().describeScreen();
    settle();
    ASSERT_TRUE(form->cardPickButton());
    EXPECT_FALSE(form->cardPickButton()->isHidden());
    ASSERT_TRUE(driver().tap(form->cardPickButton())) << driver().describeScreen();
    auto picker = waitForTop<KVTransferReceiveBankCardViewController>();
    ASSERT_TRUE(picker) << driver().describeScreen();
    settle();
    // The picker opens on its first segment, the history. The own cards are asked for after the
    // tap on the other one, so their array is read only once isMyBankCardOk() reports the answer.
    EXPECT_EQ(picker->segmentIndex(), 0);
    ASSERT_TRUE(driver().tapText("我的银行卡")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return picker->isMyBankCardOk();
        },
        30))
        << driver().describeScreen();
    settle();
    EXPECT_EQ(picker->title(), "收款银行卡");
    EXPECT_EQ(picker->segmentIndex(), 1);
    // The query must carry the signed-in user's account number, since that decides whose cards
    // come back.
    const Value asked = lastServiceFields(CardManagementRole::kContractPath, "quickpay_bankCard_query");
    EXPECT_EQ(asked["accountNo"].string(), demo().accountNo);
    EXPECT_EQ(asked["isHide"].string(), "0");
    std::vector<std::string> shown;
    for (const auto& own : picker->myCardArr())
        shown.push_back(own->cardNumberStr);
    // The vectors are compared whole, so an extra card, a missing one or a different order fails
    // here.
    EXPECT_EQ(shown, quickPaySavings) << "the credit card is no payee card";
    ASSERT_EQ(picker->myTableView()->numberOfRowsInSection(0), 3);

    // Each row as the card list names it: bank, tail and holder (a card of another holder keeps its own).
    struct Row {
        std::string title;
        std::string detail;
    };
    // The tail is the last four digits of the number, as "6217001234565566" gives 5566, followed
    // by two blanks and the holder. The third holder differs from the others by one character,
    // which shows that the name comes from the card and not from the signed-in user.
    const Row rows[] = { { "中国银行", "尾号6688  王小明" }, { "中国建设银行", "尾号5566  王小明" },
        { "中国银行", "尾号9911  王晓明" } };
    for (long row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<KVTransferBankInfoCell>(
            picker->myTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(row, 0)));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->titleLabel()->text(), rows[row].title) << row;
        EXPECT_EQ(cell->detailTitleLabel()->text(), rows[row].detail) << row;
    }
    // Row 1 is the one followed from here on: its record, its logo, and then the pick that writes
    // it into the form.
    const auto& ccb = *picker->myCardArr()[1];
    EXPECT_EQ(ccb.cardNumberStr, "6217001234565566");
    EXPECT_EQ(ccb.prdId, "P0105");
    EXPECT_EQ(ccb.bankIconUrl, "CCB") << "the own card keeps the bank's short name";
    // The record holds only "CCB"; this function turns it into an address that ends in CCB.png.
    // Comparing the suffix leaves the host to the configuration.
    EXPECT_TRUE(
        platform::Text::hasSuffix(KVTransferReceiveBankCardViewController::bankIconURLOfAbbreviation("CCB"),
            "/image/SDKClientBankIcon/80px/CCB.png"));
    auto cell = std::dynamic_pointer_cast<KVTransferBankInfoCell>(
        picker->myTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(1, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->remoteLogoImageView());
    // The cell gets the full address although its record keeps the short name, so the conversion
    // happens when the row is filled.
    EXPECT_EQ(cell->remoteLogoImageView()->imageURL().value_or(""),
        KVTransferReceiveBankCardViewController::bankIconURLOfAbbreviation("CCB"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("receive-bank-card.png")));

    // Taken just before the pick, so the comparison at the end counts only the lookups that the
    // pick itself would cause.
    const auto cardbinBefore = transferQueries("transfer_cardbin_query");
    ASSERT_TRUE(driver().selectRow(picker->myTableView(), platform::ui::IndexPath(1, 0)));
    auto back = waitForTop<KVTransferWriteInfoViewController>();
    // The pick returns to the form that opened the picker, not to a new one, so fields already
    // filled there stay in use.
    ASSERT_EQ(back, form) << driver().describeScreen();
    // The pick reaches the form through this shared object, so both are checked: the object holds
    // bare digits and the full icon address, while the form shows the number in groups of four.
    const auto& shared = KVTransferWriteInfoDTO::shareInstance();
    EXPECT_EQ(shared.cardNumberStr, "6217001234565566");
    EXPECT_EQ(shared.bankIconUrl, KVTransferReceiveBankCardViewController::bankIconURLOfAbbreviation("CCB"));
    EXPECT_EQ(shared.userName, "王小明");
    EXPECT_EQ(shared.bankCode, "CCB");
    EXPECT_EQ(shared.prdId, "P0105");
    EXPECT_TRUE(shared.canSelectBank);
    EXPECT_EQ(form->cardField()->text(), "6217 0012 3456 5566");
    EXPECT_EQ(form->nameField()->text(), "王小明");
    EXPECT_EQ(form->bankNameLabel()->text(), "中国建设银行");
    // The notice row appears once the configuration query is answered, so it marks the end of the
    // exchange. The request and the lookup count are checked only after it.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return form->noticeRowShown();
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(form->noticeTimeLabel()->text(), "预计2小时内到账");
    // The product id travels from the card record into the query and decides the notice: P0105
    // gives two hours here, P0104 the next day in the bank picker's test.
    EXPECT_EQ(lastServiceFields(CardManagementRole::kTransferPath, "transfer_config_query")["prdId"].string(),
        "P0105");
    EXPECT_EQ(transferQueries("transfer_cardbin_query"), cardbinBefore) << "the product was known";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-form-picked.png")));
}

TEST_F(ReceiveBankCardFlowTest, WithoutCardsThePickerSaysSoAndTheFormKeepsItsFields)
{
    // A member without cards: the demo user's are taken away from the store first.
    for (const char* table : { "payment_cards", "withdraw_cards" })
        ASSERT_TRUE(
            store().execute(std::string("DELETE FROM ") + table + " WHERE alias = ?", { demo().loginName }));
    // The card list is built from the store, so finding it empty proves that no card is left to
    // reach the picker from either table.
    ASSERT_TRUE(sandbox::BankCardRole::cardList(store(), demo().loginName).empty());
    auto form = openCardForm();
    ASSERT_TRUE(form) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tap(form->cardPickButton())) << driver().describeScreen();
    auto picker = waitForTop<KVTransferReceiveBankCardViewController>();
    ASSERT_TRUE(picker);
    // The history of cards paid before is not served here; its load ends (and its tip goes).
    for (int i = 0; i < 60; ++i)
        settleOnce();
    // The list is empty before its load as well, so these checks mean something only after the
    // rounds above have let the load end.
    EXPECT_TRUE(picker->historyCardArr().empty());
    EXPECT_EQ(picker->myTableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(driver().tapText("我的银行卡")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return picker->isMyBankCardOk();
        },
        30))
        << driver().describeScreen();
    // The flag turns true for an empty answer too: it tells that the query has ended, not that
    // there are cards.
    EXPECT_TRUE(picker->myCardArr().empty());
    EXPECT_EQ(picker->myTableView()->numberOfRowsInSection(0), 0);
    // The picker is left without a choice, so the form must be as it was before.
    navigation_->popViewControllerAnimated(false);
    runMainUntilIdle();
    EXPECT_EQ(form->cardField()->text(), "");
    // The shared object does not belong to a page, so it is checked apart from the field: a value
    // left in it would not show in an empty form.
    EXPECT_EQ(KVTransferWriteInfoDTO::shareInstance().cardNumberStr, "");
}

TEST_F(ReceiveBankCardFlowTest, TheBankPickerListsTransferBanksAndItsPickAsksTheConfiguration)
{
    auto form = openCardForm();
    ASSERT_TRUE(form) << driver().describeScreen();
    settle();
    // A number the sandbox does not know: the lookup is refused and the bank row opens the list.
    ASSERT_TRUE(driver().tap(form->cardField()));
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText("9999888877776666"));
    ASSERT_TRUE(driver().tapText("完成"));
    // Waiting for the refusal text makes sure that the first lookup has been answered before the
    // bank row is tapped; the count of one below depends on that order.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return driver().findByText("服务器偷懒，没有检测出你的银行") != nullptr;
        },
        10));
    settle(8);
    // The refused lookup must leave the bank empty, which is the state in which the bank row leads
    // to the list.
    EXPECT_EQ(form->bankNameLabel()->text(), "");
    ASSERT_TRUE(driver().tap(form->bankRowButton())) << driver().describeScreen();
    auto picker = waitForTop<KVTransferBankListViewController>();
    ASSERT_TRUE(picker) << driver().describeScreen();
    // The absolute count works because the number typed above caused the only lookup so far; the
    // tap on the bank row must not add another.
    EXPECT_EQ(transferQueries("transfer_cardbin_query"), 1u) << "no second lookup of a refused number";
    // The page appears before its banks do, and the table has no sections to read until the groups
    // have arrived.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return !picker->bankGroups().empty();
        },
        30))
        << driver().describeScreen();
    settle();
    EXPECT_EQ(picker->title(), "选择银行");
    const Value asked = lastServiceFields(CardManagementRole::kTransferPath, "transfer_bank_query");
    EXPECT_EQ(asked["partner"].string(), "KV_IPHONE");
    // Savings-card banks with a transfer product, one entry per bank, by letter.
    std::vector<std::string> shown;
    auto& table = *picker->tableView();
    // A section's number is also the index of its group, so the header and the banks are read with
    // the same counter. Each bank becomes one line of letter, name and product; a missing header
    // turns into "?" and fails the comparison.
    for (long section = 0; section < table.numberOfSections(); ++section)
        for (const auto& bank : picker->bankGroups()[static_cast<std::size_t>(section)]->bankArr)
            shown.push_back(picker->titleForHeaderInSection(table, section).value_or("?") + ":"
                + bank->bankName + "/" + bank->prdId);
    EXPECT_EQ(shown, std::vector<std::string>({ "J:中国建设银行/P0105", "Z:中国银行/P0104" }));
    // The index at the side must name the same letters in the same order as the sections, or a tap
    // on it would lead to the wrong one.
    EXPECT_EQ(table.sectionIndexTitles(), std::vector<std::string>({ "J", "Z" }));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("transfer-bank-list.png")));

    // IndexPath takes the row first and the section second, so this is the first bank under "Z".
    // Swapped, it would ask for a second bank under "J", which has one.
    ASSERT_TRUE(driver().selectRow(picker->tableView(), platform::ui::IndexPath(0, 1)));
    auto back = waitForTop<KVTransferWriteInfoViewController>();
    ASSERT_EQ(back, form) << driver().describeScreen();
    const auto& shared = KVTransferWriteInfoDTO::shareInstance();
    EXPECT_EQ(shared.bankName, "中国银行");
    EXPECT_EQ(shared.bankCode, "BOC");
    EXPECT_EQ(shared.prdId, "P0104");
    EXPECT_EQ(form->bankNameLabel()->text(), "中国银行");
    // As with a picked card, the notice row shows that the configuration for the new product has
    // been answered.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return form->noticeRowShown();
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(form->noticeTimeLabel()->text(), "预计次日到账");
    EXPECT_EQ(lastServiceFields(CardManagementRole::kTransferPath, "transfer_config_query")["prdId"].string(),
        "P0104");
}

// parseGroups() is called directly on built values, so these cases need neither the app nor the
// sandbox.
TEST(TransferBankGroups, PopularGroupsGoFirstAndOnlyTheFirstLetterBanksCount)
{
    // Builds one group as the bank query returns it. The outer vector gives the letterBanks
    // elements, the inner ones their bank names. The other fields derive from the name, so "c2"
    // gets the code "Cc2" and an icon named c2.png, and the product is the null-like text
    // throughout.
    auto group = [](const std::string& letter, std::vector<std::vector<std::string>> letterBanks) {
        Value lists = Value::array();
        for (const auto& names : letterBanks) {
            Value banks = Value::array();
            for (const auto& name : names)
                banks.append(Value::dictionary({ { "bankName", name }, { "bankCode", "C" + name },
                    { "prdId", "(null)" }, { "iconUrl", "https://icons.example/" + name + ".png" } }));
            lists.append(Value::dictionary({ { "letterBank", banks } }));
        }
        return Value::dictionary(
            { { "bank", Value::dictionary({ { "firstLetter", letter }, { "letterBanks", lists } }) } });
    };
    // "HOT" is replaced by its display title and moved to the front, while the other letters keep
    // their order: A, HOT, B becomes popular, A, B. Two popular groups stay two and are not
    // merged. An empty array and a plain string both give no groups.
    const struct {
        Value response;
        std::vector<std::string> letters;
    } cases[] = {
        { Value::array({ group("A", { { "a1" } }), group("HOT", { { "h1" } }), group("B", { { "b1" } }) }),
            { "热门银行", "A", "B" } },
        { Value::array({ group("HOT", { { "h1" } }), group("A", { { "a1" } }), group("HOT", { { "h2" } }) }),
            { "热门银行", "热门银行", "A" } },
        { Value::array(), {} },
        { Value("none"), {} },
    };
    for (const auto& c : cases) {
        std::vector<std::string> letters;
        for (const auto& g : KVTransferBankListService::parseGroups(c.response))
            letters.push_back(g->firstLetter);
        // The letters alone cannot tell two popular groups apart, which is why the next check
        // looks at their banks.
        EXPECT_EQ(letters, c.letters) << c.response.toJSON();
    }
    // The later popular group comes first.
    auto twoHot = KVTransferBankListService::parseGroups(
        Value::array({ group("HOT", { { "h1" } }), group("HOT", { { "h2" } }) }));
    ASSERT_EQ(twoHot.size(), 2u);
    // Going to the front one after the other turns their order round: h1 is placed first, then h2
    // ahead of it.
    EXPECT_EQ(twoHot[0]->bankArr.front()->bankName, "h2");

    // The group has two letterBanks elements, one with c1 and c2 and one with x. Two banks in the
    // result mean that x was left out.
    auto several
        = KVTransferBankListService::parseGroups(Value::array({ group("C", { { "c1", "c2" }, { "x" } }) }));
    ASSERT_EQ(several.size(), 1u);
    ASSERT_EQ(several[0]->bankArr.size(), 2u) << "only the first letterBanks element";
    // The second bank is examined, not the first, to show that each entry is filled from its own
    // values.
    EXPECT_EQ(several[0]->bankArr[1]->bankName, "c2");
    EXPECT_EQ(several[0]->bankArr[1]->bankCode, "Cc2");
    EXPECT_EQ(several[0]->bankArr[1]->prdId, "") << "a null-like product is empty";
    EXPECT_EQ(several[0]->bankArr[1]->bankIconUrl, "https://icons.example/c2.png");
}

} // namespace
