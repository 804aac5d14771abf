// The card list, the card removal with the pay-password check and the withdrawal card services of the
// real client against the sandbox over HTTPS: what goes on the wire, what comes back, and what the
// sandbox's later lists say.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Module/CardListDTO.h"
#include "Src/CardManagement/Module/CardWithdrawService.h"
#include "Src/CardManagement/Module/GetBankCardService.h"
#include "Src/CardManagement/Module/UnbindCardService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BankCardRole;

// Sends requests through the card services and compares three views of each: the answer the
// delegate got, the request the app server kept, and the rows in the sandbox store. One recorder
// type implements all three delegate interfaces, so each callback ends in the same few fields. The
// fixture's helpers create a service, attach a new recorder, start the request and run the main
// loop until the recorder has a report. The store and its clock carry state from one step of a
// test to the next, so order matters: a card with quick pay can be unbound only after a
// pay-password check, and counts are compared with one taken beforehand.
struct ServiceOutcome : GetBankCardDelegate, UnbindCardServiceDelegate, CardWithdrawServiceDelegate {
    // Has to start at zero for every request, because wait() takes any report as the end of the
    // request. A recorder used a second time would end the wait at once and then fail the count of
    // one.
    int reports = 0;
    bool ok = false;
    std::optional<std::string> message;
    // Filled only by the card list callback, as card is only by the BIN check; after any other
    // request both stay null.
    std::shared_ptr<CardListDTO> list;
    std::shared_ptr<WithdrawDTO> card;
    void getBankCardServiceCompleteResult(bool result, const std::shared_ptr<CardListDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override
    {
        note(result, errorMsg);
        list = backDTO;
    }
    void verifyPasswordServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg) override
    {
        note(result, errorMsg);
    }
    void unbindServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg) override
    {
        note(result, errorMsg);
    }
    void checkCardBinServiceCompleteResult(bool result, const std::shared_ptr<WithdrawDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override
    {
        note(result, errorMsg);
        card = backDTO;
    }
    void withdrawBindServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg) override
    {
        note(result, errorMsg);
    }
    void note(bool result, const std::optional<std::string>& errorMsg)
    {
        ++reports;
        ok = result;
        message = errorMsg;
    }
};

class BankCardServiceTest : public cardtest::CardAppTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the launch. Every test of this fixture then starts signed
        // in, with demo() as the calling member.
        CardAppTest::SetUp();
        launchSignedIn();
    }
    // Waits for the first report, then drains the main loop so that a late second report is
    // counted too and breaks the equality. A timeout does not stop the test here: the recorder
    // comes back with ok false and null pointers, so callers assert before they dereference.
    std::shared_ptr<ServiceOutcome> wait(const std::shared_ptr<ServiceOutcome>& outcome)
    {
        EXPECT_TRUE(runMainUntil([&] { return outcome->reports > 0; }, 30));
        runMainUntilIdle();
        EXPECT_EQ(outcome->reports, 1) << "every request answers once";
        return outcome;
    }
    // The service is a local object, and wait() runs before the function returns, so service and
    // recorder both live until the answer is in.
    std::shared_ptr<ServiceOutcome> cardList()
    {
        auto outcome = std::make_shared<ServiceOutcome>();
        GetBankCardService service;
        service.delegate = outcome;
        service.beginGetBankCardService();
        return wait(outcome);
    }
    // Both identifiers are passed on as given. An empty one stands for the half a card lacks: a
    // withdrawal-only card has no contract, a quick-pay card has no card id.
    std::shared_ptr<ServiceOutcome> unbind(const std::string& cardId, const std::string& quickAuthId)
    {
        auto outcome = std::make_shared<ServiceOutcome>();
        UnbindCardService service;
        service.delegate = outcome;
        service.beginUnbindCardWithCardID(cardId, quickAuthId);
        return wait(outcome);
    }
    // A right password is more than a query: it leaves a permission in the sandbox that the next
    // unbind of a paying card uses up. Calling this in between other steps therefore changes what
    // a later unbind() answers.
    std::shared_ptr<ServiceOutcome> checkPassword(const std::string& password)
    {
        auto outcome = std::make_shared<ServiceOutcome>();
        UnbindCardService service;
        service.delegate = outcome;
        service.beginCheckUserPaymentPasswordWithAccountNO(demo().accountNo, password);
        return wait(outcome);
    }
    // Joins the two identifiers with a slash so that one comparison covers both of them and the
    // order. "WC0001/QA6688" is a withdrawal card with quick pay, "WC0002/" has no contract, and
    // "/QA5566" has no withdrawal card id.
    static std::vector<std::string> listedIds(const CardListDTO& list)
    {
        std::vector<std::string> ids;
        for (const auto& card : list.cardList)
            ids.push_back(card["cardId"].string() + "/" + card["quickAuthId"].string());
        return ids;
    }
};

TEST_F(BankCardServiceTest, TheListHoldsEveryCardOfTheAccountInOrder)
{
    auto outcome = cardList();
    ASSERT_TRUE(outcome->ok) << outcome->message.value_or("");
    const Value fields = lastQuickPayFields("bankCardListQuery");
    EXPECT_TRUE(fields.isDictionary() && fields.dictionaryItems().size() == 0) << "data is PBE(\"{}\")";
    const auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BankCardRole::kQuickPayPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("partner"), "");
    ASSERT_TRUE(outcome->list);
    // The order is checked first because the lines below pick cards by position: 1 is WC0002, 4 is
    // QC7890 and 5 is QA9911.
    EXPECT_EQ(listedIds(*outcome->list),
        (std::vector<std::string> {
            "WC0001/QA6688", "WC0002/", "WC0003/", "/QA5566", "/QC7890", "/QA9911" }));
    const Value& icbc = outcome->list->cardList[1];
    EXPECT_EQ(icbc["cardFullNo"].string(), "6222020200112233445");
    // Only the last four digits are compared, 3445 of 6222020200112233445, which leaves the form
    // of the mask open. The number must have at least four characters, or substr throws.
    EXPECT_EQ(icbc["cardNo"].string().substr(icbc["cardNo"].string().size() - 4), "3445");
    // These are digits 7 to 16 of the full number, the stretch that the mask has to hide.
    EXPECT_EQ(icbc["cardNo"].string().find("0200112233"), std::string::npos) << "the list masks the number";
    EXPECT_EQ(icbc["userName"].string(), demo().name);
    const Value& credit = outcome->list->cardList[4];
    EXPECT_EQ(credit["cardType"].string(), "2");
    EXPECT_EQ(credit["productId"].string(), "P0308");
    EXPECT_EQ(credit["transactionLimit"].string(), "50000");
    // This quick-pay entry gives its holder under cardHolderName, while the withdrawal card above
    // gives it under userName.
    EXPECT_EQ(outcome->list->cardList[5]["cardHolderName"].string(), "王晓明");
    EXPECT_EQ(outcome->list->baoxianText.value_or(""), BankCardRole::kInsuranceText);
}

TEST_F(BankCardServiceTest, AnUnbindRemovesTheCardFromEveryListOnce)
{
    // Read straight from the sandbox and not through the client, so the counts below do not depend
    // on the list service or on how many cards the demo account starts with.
    const auto before = BankCardRole::cardList(store(), demo().loginName).size();
    // The withdrawal card with quick pay goes by its id and its contract together, after the password.
    ASSERT_TRUE(checkPassword(demo().payPassword)->ok);
    auto removed = unbind("WC0001", "QA6688");
    EXPECT_TRUE(removed->ok) << removed->message.value_or("");
    const Value sent = lastQuickPayFields("bankCardCancelBind");
    EXPECT_EQ(sent, Value::dictionary({ { "cardId", "WC0001" }, { "quickAuthId", "QA6688" } }));
    EXPECT_EQ(BankCardRole::cardList(store(), demo().loginName).size(), before - 1);
    // One list entry can rest on two tables. The withdrawal row and the payment row both have to
    // go, or the card would still turn up in one of the two uses.
    EXPECT_TRUE(store().queryRow("SELECT * FROM withdraw_cards WHERE card_id = 'WC0001'").isNull());
    EXPECT_TRUE(store().queryRow("SELECT * FROM payment_cards WHERE quik_auth_id = 'QA6688'").isNull())
        << "the cashier no longer offers it";
    auto list = cardList();
    ASSERT_TRUE(list->list);
    for (const auto& id : listedIds(*list->list))
        EXPECT_EQ(id.find("QA6688"), std::string::npos);
    // Sent again, nothing more is removed.
    auto again = unbind("WC0001", "QA6688");
    // No password check comes before this repeat, yet the answer is the missing card and not the
    // demand for a password: the sandbox settles whether the card exists first.
    EXPECT_FALSE(again->ok);
    EXPECT_EQ(again->message.value_or(""), "银行卡不存在或已解绑");
    EXPECT_EQ(BankCardRole::cardList(store(), demo().loginName).size(), before - 1);
    // A withdrawal-only card goes with an empty contract; a quick-pay card with an empty id.
    EXPECT_TRUE(unbind("WC0002", "")->ok);
    // The first check was spent on WC0001, so the credit card needs another. WC0002 just before it
    // needed none.
    ASSERT_TRUE(checkPassword(demo().payPassword)->ok);
    EXPECT_TRUE(unbind("", BankCardRole::kDemoCreditAuthId)->ok);
    // Three removals count: WC0001 with its contract, WC0002 and the credit card. The refused
    // repeat takes nothing off.
    EXPECT_EQ(BankCardRole::cardList(store(), demo().loginName).size(), before - 3);
}

// Follows the permission that a right password leaves behind: absent, not granted by a wrong
// entry, spent by one removal, and expired with time. Each refusal is tried on a card that is
// still bound, so the card itself cannot be the cause.
TEST_F(BankCardServiceTest, APayingCardGoesOnlyAfterAFreshRightPasswordOfTheMemberAndEachCheckRemovesOne)
{
    const auto before = BankCardRole::cardList(store(), demo().loginName).size();
    // Compares the exact message, so that a refusal for another reason, such as an unknown card,
    // does not pass for the missing check. The first argument only labels the failing step.
    auto refusedWith = [&](const char* why, const std::string& cardId, const std::string& quickAuthId) {
        auto refused = unbind(cardId, quickAuthId);
        EXPECT_FALSE(refused->ok) << why;
        EXPECT_EQ(refused->message.value_or(""), "请先验证支付密码") << why;
    };
    // The unbind alone, as a caller that skips the check would send it.
    refusedWith("no check", "", BankCardRole::kDemoSavingsAuthId);
    // WC0001 carries the contract QA6688, so it can pay. Naming it by its withdrawal id as well
    // does not get round the password.
    refusedWith("no check, by the withdrawal card's id", "WC0001", "QA6688");
    // A wrong password allows nothing.
    EXPECT_FALSE(checkPassword("Wrong2026x")->ok);
    refusedWith("a wrong password", "", BankCardRole::kDemoSavingsAuthId);
    EXPECT_EQ(BankCardRole::cardList(store(), demo().loginName).size(), before);

    // One right check removes one card; the next needs its own.
    ASSERT_TRUE(checkPassword(demo().payPassword)->ok);
    EXPECT_TRUE(unbind("", BankCardRole::kDemoSavingsAuthId)->ok);
    refusedWith("the check is spent", "", BankCardRole::kDemoCreditAuthId);

    // A check goes stale on the clock.
    ASSERT_TRUE(checkPassword(demo().payPassword)->ok);
    // Taken from the role's own constant plus one, so the clock lands just past the limit even if
    // the lifetime is changed.
    advance(sandbox::PayPasswordRole::kCheckGrantLifetime + 1);
    refusedWith("a stale check", "", BankCardRole::kDemoCreditAuthId);
    // The same card goes after a new check, which shows that the stale attempt was refused for its
    // age and left the card bound.
    ASSERT_TRUE(checkPassword(demo().payPassword)->ok);
    EXPECT_TRUE(unbind("", BankCardRole::kDemoCreditAuthId)->ok);

    // A withdrawal-only card pays nothing: the page removes it after its confirmation alone.
    EXPECT_TRUE(unbind("WC0002", "")->ok);
    EXPECT_EQ(BankCardRole::cardList(store(), demo().loginName).size(), before - 3);
}

TEST_F(BankCardServiceTest, AnUnbindTouchesOnlyTheCallersCards)
{
    // Another account's card, and identifiers that do not belong together, are refused.
    sandbox::BalanceTransferRole::WithdrawCard other;
    other.cardId = "WX0001";
    other.cardNo = "6222020200199998888";
    other.bankCode = "ICBC";
    other.bankName = "中国工商银行";
    // Asserted because without this row the first case below would be refused merely as an unknown
    // card and would say nothing about ownership.
    ASSERT_TRUE(sandbox::BalanceTransferRole::addWithdrawCard(
        store(), sandbox::BalanceTransferRole::secondDemoAccount().alias, other));
    const auto before = BankCardRole::cardList(store(), demo().loginName).size();
    struct Case {
        const char* cardId;
        const char* quickAuthId;
    };
    // In order: another member's card; an id and a contract of two different entries; an unknown
    // contract; nothing at all; the text "(null)", which must not pass for an empty id; and the
    // contract of WC0001 without its id.
    for (const Case& c : { Case { "WX0001", "" }, Case { "WC0002", "QA5566" }, Case { "", "QA0000" },
             Case { "", "" }, Case { "(null)", "QA5566" }, Case { "", "QA6688" } }) {
        auto refused = unbind(c.cardId, c.quickAuthId);
        EXPECT_FALSE(refused->ok) << c.cardId << "/" << c.quickAuthId;
    }
    EXPECT_EQ(BankCardRole::cardList(store(), demo().loginName).size(), before);
    // The caller's count above cannot show a loss in another account, so the other member's row is
    // looked up on its own.
    EXPECT_FALSE(store().queryRow("SELECT * FROM withdraw_cards WHERE card_id = 'WX0001'").isNull());
}

TEST_F(BankCardServiceTest, ThePayPasswordCheckSealsThePasswordAndCountsWrongEntries)
{
    // The ampersand is deliberate: it would split the form text into a false extra pair if the
    // password went in unencoded.
    auto wrong = checkPassword("Wrong&pwd1");
    EXPECT_FALSE(wrong->ok);
    EXPECT_NE(wrong->message.value_or("").find("支付密码错误"), std::string::npos)
        << wrong->message.value_or("");
    const auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BankCardRole::kPayPasswordPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "pay_password_validate");
    EXPECT_EQ(request->field("partner"), "");
    // The data is the RSA text of the form, the password percent-encoded inside it; nothing in the clear.
    const std::string data = request->field("data");
    EXPECT_EQ(data.find("Wrong"), std::string::npos);
    // The field may still be percent-encoded or already decoded. Base64 text has no percent sign,
    // so finding one decides: "%2B" must become "+" again before the decryption.
    const auto plain = apptest::appServer().walletKeys()->decryptBase64(
        data.find('%') != std::string::npos ? platform::net::URL::percentDecode(data) : data);
    ASSERT_TRUE(plain);
    // "Wrong&pwd1" arrives as "Wrong%26pwd1", so the text still splits into exactly three pairs.
    EXPECT_EQ(*plain, "accountNo=" + demo().accountNo + "&password=Wrong%26pwd1&flag=bzo");

    auto right = checkPassword(demo().payPassword);
    EXPECT_TRUE(right->ok) << right->message.value_or("");
    // Wrong entries lock the pay password until midnight: the lock message, and then even the right one.
    std::shared_ptr<ServiceOutcome> last;
    // Stops at the first lock message. The limit of eight tries ends the loop if the lock never
    // comes, and the comparison below then fails with the last message seen.
    for (int i = 0; i < 8 && !(last && last->message == UnbindCardService::kLockedMessage); ++i)
        last = checkPassword("Wrong2026x");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->message.value_or(""), UnbindCardService::kLockedMessage);
    auto locked = checkPassword(demo().payPassword);
    EXPECT_FALSE(locked->ok);
    EXPECT_EQ(locked->message.value_or(""), UnbindCardService::kLockedMessage);
}

// One service object makes all the requests, and each step gives it a new recorder, because wait()
// expects exactly one report on each.
TEST_F(BankCardServiceTest, AWithdrawalCardIsCheckedAndBoundOnceInTheHoldersName)
{
    const std::string number = "6222305566778899"; // an ICBC savings BIN the demo user does not hold
    auto check = std::make_shared<ServiceOutcome>();
    CardWithdrawService service;
    service.delegate = check;
    service.beginCheckCardBin(number);
    wait(check);
    ASSERT_TRUE(check->ok) << check->message.value_or("");
    ASSERT_TRUE(check->card);
    EXPECT_EQ(check->card->bankCode, "ICBC");
    EXPECT_EQ(check->card->cardType, "1");
    // The order of the pairs is part of the expected text: the account comes first in this query
    // and last in the bind request further down.
    EXPECT_EQ(
        lastDataText(BankCardRole::kWithdrawBinPath), "accountNo=" + demo().accountNo + "&cardNo=" + number);

    auto bind = std::make_shared<ServiceOutcome>();
    service.delegate = bind;
    // The bank code comes from the answer to the check, as the two steps belong together: the
    // query names the bank and the bind repeats it.
    service.beginCommitWithdrawBindCardNO(number, check->card->bankCode);
    wait(bind);
    EXPECT_TRUE(bind->ok) << bind->message.value_or("");
    // The caller passes only the number and the bank code. The service adds the holder's name and
    // the account of the signed-in member itself.
    EXPECT_EQ(lastDataText(BankCardRole::kWithdrawBindPath),
        "cardNo=" + number + "&bankCode=ICBC&userName=" + demo().name + "&accountNo=" + demo().accountNo);
    const auto rows = store().query(
        "SELECT * FROM withdraw_cards WHERE alias = ? AND card_no = ?", { demo().loginName, number });
    ASSERT_EQ(rows.size(), 1u);
    // An empty contract marks the new card as withdrawal-only, the same kind as WC0002.
    EXPECT_EQ(rows[0]["quick_auth_id"].string(), "");

    // Bound once: the same number again is refused by both steps, and no second row appears.
    auto twice = std::make_shared<ServiceOutcome>();
    service.delegate = twice;
    service.beginCommitWithdrawBindCardNO(number, "ICBC");
    wait(twice);
    EXPECT_FALSE(twice->ok);
    EXPECT_EQ(twice->message.value_or(""), "该卡已绑定为提现卡");
    // Searched without the alias, so a second row under any account would be counted.
    EXPECT_EQ(store().query("SELECT * FROM withdraw_cards WHERE card_no = ?", { number }).size(), 1u);

    // A credit card is accepted by the query without a card record: the failure reason is shown.
    auto credit = std::make_shared<ServiceOutcome>();
    service.delegate = credit;
    service.beginCheckCardBin(sandbox::CardManagementRole::demoCreditCardNo());
    wait(credit);
    EXPECT_FALSE(credit->ok);
    EXPECT_EQ(credit->message.value_or(""), "提现卡仅支持储蓄卡");
    // A bank code that does not match the number's bank is refused by the back end.
    auto mismatched = std::make_shared<ServiceOutcome>();
    service.delegate = mismatched;
    // This number begins with the same twelve digits as the ICBC number bound above, so CCB
    // contradicts it.
    service.beginCommitWithdrawBindCardNO("6222305566770000", "CCB");
    wait(mismatched);
    EXPECT_FALSE(mismatched->ok);
    // The row is looked up as well, since a refusal in the answer alone would not prove that
    // nothing was stored.
    EXPECT_TRUE(store().query("SELECT * FROM withdraw_cards WHERE card_no = '6222305566770000'").empty());
}

} // namespace
