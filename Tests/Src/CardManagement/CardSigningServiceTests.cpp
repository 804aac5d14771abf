// The signing services against the sandbox over HTTPS: the real-name check's four outcomes by the
// demo identities, a card whose BIN the back end does not know, and the contract refused for a wrong
// code and accepted once for the right one.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/Module/KVQuickPayBankCardQueryService.h"
#include "Src/CardManagement/Module/OpenFastCheckCardNumService.h"
#include "Src/CardManagement/Module/OpenFastCommitContractDTO.h"
#include "Src/CardManagement/Module/OpenFastCommitContractService.h"
#include "Src/CardManagement/Module/OpenFastSendMessageBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageService.h"

#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Runs the signing services against the sandbox and collects every callback in one recorder that
// stays attached for the whole test. Its answer count only grows, so each wait names the running
// total that it expects, and the other fields describe the latest answer. Signing goes in a fixed
// order: the SMS request returns a session and a contract key, the code is read from the sandbox
// store, and the commit sends all three. The last test needs no sandbox and parses a ready-made
// reply.
struct SigningAnswers : OpenFastCheckCardNumServiceDelegate,
                        SendMessageDelegate,
                        OpenFastCommitContractDelegate,
                        KVQuickPayBankCardQueryDelegate {
    std::vector<std::shared_ptr<KVTransferHistoryDTO>> cards;
    void quickPayBankCardQueryWithResult(bool ok,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode) override
    {
        // If no list comes with the answer, the earlier cards are kept and not cleared, so result
        // has to be checked before cards is trusted to be new.
        ++answers, result = ok, cards = dataArr.value_or(cards), message = errorCode;
    }
    // Counts answers of all kinds together and is never reset within a test.
    int answers = 0;
    bool result = false;
    std::optional<std::string> message;
    std::shared_ptr<CardSignRequireInfoBackDTO> record;
    std::shared_ptr<OpenFastSendMessageBackDTO> sms;
    void checkCardRequireInfoCompleteResult(bool ok,
        const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override
    {
        ++answers, result = ok, record = backDTO, message = errorMsg;
    }
    void relativeAuthServiceCompleteResult(bool ok, const std::optional<std::string>& errorMsg) override
    {
        ++answers, result = ok, message = errorMsg;
    }
    void sendMessageServiceCompleteResult(bool ok, const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override
    {
        ++answers, result = ok, sms = backDTO, message = errorMsg;
    }
    // The last argument of the callback is left unnamed because no test here looks at it.
    void commitContractServiceCompleteResult(
        bool ok, const std::optional<std::string>& errorMsg, const std::string&) override
    {
        ++answers, result = ok, message = errorMsg;
    }
};

class CardSigningServiceTest : public cardtest::CardAppTest {
protected:
    // Shared by every service in a test, so the pointers in it may stem from an earlier request
    // than the message does.
    std::shared_ptr<SigningAnswers> answers_ = std::make_shared<SigningAnswers>();
    // Accepts at least the expected total, settles the app, and then insists on the exact number,
    // so a second callback for one request is caught. ASSERT needs a function that returns void,
    // and on a timeout it leaves only this helper, not the test.
    void waitForAnswer(int count = 1)
    {
        ASSERT_TRUE(runMainUntil([&] { return answers_->answers >= count; }, 30));
        settleOnce();
        EXPECT_EQ(answers_->answers, count) << "one answer per request";
    }
};

TEST_F(CardSigningServiceTest, TheRealNameCheckAnswersByTheIdentity)
{
    launchSignedIn();
    struct Case {
        CardManagementRole::Identity identity;
        std::string name;
        bool ok;
        std::string message;
    };
    // The second row uses the free identity's number under another name, so the pair fails
    // although the number itself is free. In the last row the account holding the identity appears
    // with its phone number masked.
    const Case cases[] = {
        { CardManagementRole::freeIdentity(), CardManagementRole::freeIdentity().name, true, "" },
        { CardManagementRole::freeIdentity(), "王二", false, "身份信息校验不通过，请核对姓名和身份证号" },
        { CardManagementRole::threeAccountsIdentity(), CardManagementRole::threeAccountsIdentity().name,
            false, OpenFastSendMessageService::kThreeAccounts },
        { CardManagementRole::heldIdentity(), CardManagementRole::heldIdentity().name, false,
            "您的身份信息已被139******"
            "11账户使用，暂时无法开通快捷支付卡并实名，您可进入账户的个人信息界面先进行实名认证，然后再开通快"
            "捷" },
    };
    int expected = 0;
    for (const auto& c : cases) {
        OpenFastSendMessageService service;
        service.delegate = answers_;
        service.beginRelativeVerifyWithName(c.name, c.identity.idNo);
        // The total rises by one with each case, since all of them report to the same recorder.
        waitForAnswer(++expected);
        EXPECT_EQ(answers_->result, c.ok) << c.identity.idNo;
        EXPECT_EQ(answers_->message.value_or(""), c.message) << c.identity.idNo;
        // Checked for the refused identities too: the request text is built the same way whatever
        // the answer will be.
        const auto text = lastDataText(CardManagementRole::kRealAuthPath);
        EXPECT_EQ(text,
            "accountNo=" + demo().accountNo + "&name=" + c.name
                + "&idType=131000000010&idNo=" + c.identity.idNo);
    }
}

TEST_F(CardSigningServiceTest, AnUnknownCardIsRefusedWithTheBackEndsMessage)
{
    launchSignedIn();
    OpenFastCheckCardNumService service;
    service.delegate = answers_;
    service.beginCheckCardSignRequireInfoWithCardNO("9999888877776666", std::string("quickpay"));
    waitForAnswer();
    EXPECT_FALSE(answers_->result);
    // A refusal brings no requirement record, so the caller has only the message to show.
    EXPECT_FALSE(answers_->record);
    EXPECT_EQ(answers_->message.value_or(""), "暂不支持该银行卡，请更换银行卡");
}

// Each step depends on the one before: send the SMS, fail with a wrong code, succeed with the
// right one, fail on reuse, then find the card in the contract query.
TEST_F(CardSigningServiceTest, TheContractTakesTheRightCodeOnce)
{
    launchSignedIn();
    OpenFastSendMessageDTO form;
    form.cardNO = CardManagementRole::demoDebitCardNo();
    form.cardType = "1";
    form.cardName = demo().name;
    form.certNO = demo().idNo;
    form.mobileNO = "13612345678";
    form.payChannelCode = "QP01";
    form.rcsCode = "RCS01";
    form.providerCode = "CCB";
    form.payTypeCode = "DEBIT_QUICKPAYMENT";
    form.bankCardName = "中国建设银行";
    OpenFastSendMessageService sms;
    sms.delegate = answers_;
    sms.beginSendMessageWithDTO(form);
    waitForAnswer(1);
    ASSERT_TRUE(answers_->result) << answers_->message.value_or("");
    ASSERT_TRUE(answers_->sms);
    EXPECT_EQ(answers_->sms->bankNameAbbr, "中国建设银行");
    // The code is read from the sandbox by phone number, so it has to be the same number that the
    // form carried.
    const auto code = CardManagementRole::latestCode(store(), "13612345678");
    ASSERT_TRUE(code);

    OpenFastCommitContractDTO contract;
    // Session id and contract key come from the SMS answer and tie the commit to that message; the
    // code alone would not identify the signing.
    contract.smsSessionID = answers_->sms->smsSessioinID;
    contract.authPK = answers_->sms->authPK;
    contract.isRealCert = "0";
    // Picks a code that is certain to differ: "000000", or "111111" in the case where the sandbox
    // happened to issue "000000".
    contract.phoneCode = *code == "000000" ? "111111" : "000000";
    OpenFastCommitContractService service;
    service.delegate = answers_;
    service.bankCardName = "中国建设银行";
    service.beginCommitContractWithDTO(contract);
    waitForAnswer(2);
    EXPECT_FALSE(answers_->result);
    EXPECT_EQ(answers_->message.value_or(""), "校验码错误或已过期");
    // Taken right before the right code is sent, so the one extra card below can only come from
    // that commit.
    const auto before = CardManagementRole::boundCards(store(), demo().loginName).size();

    // Only the code changes. Session and key are the same as in the failed try, which shows that
    // one wrong entry does not use up the signing.
    contract.phoneCode = *code;
    service.beginCommitContractWithDTO(contract);
    waitForAnswer(3);
    EXPECT_TRUE(answers_->result) << answers_->message.value_or("");
    EXPECT_EQ(CardManagementRole::boundCards(store(), demo().loginName).size(), before + 1);

    // Sent again unchanged, so the refusal comes from the signing being spent and not from
    // different data.
    service.beginCommitContractWithDTO(contract);
    waitForAnswer(4);
    EXPECT_FALSE(answers_->result) << "a signing is used once";
    EXPECT_EQ(CardManagementRole::boundCards(store(), demo().loginName).size(), before + 1);

    // The contract query lists the signed savings card as one more of the user's own payee cards, beside
    // the cards the account had.
    KVQuickPayBankCardQueryService contracts;
    contracts.delegate = answers_;
    contracts.quickPayBankCardQueryRequest();
    waitForAnswer(5);
    ASSERT_TRUE(answers_->result) << answers_->message.value_or("");
    // Works out the expected number from the sandbox's own list: cards with a contract and of type
    // "1", leaving out the new one. WC0002 drops out for its empty contract and QC7890 for its
    // type "2"; the signed card is then added as one.
    std::size_t savingsBefore = 0;
    for (const auto& card : sandbox::BankCardRole::cardList(store(), demo().loginName))
        if (!card["quickAuthId"].string().empty() && card["cardType"].string() == "1"
            && card["cardFullNo"].string() != CardManagementRole::demoDebitCardNo())
            ++savingsBefore;
    ASSERT_EQ(answers_->cards.size(), savingsBefore + 1);
    // The trailing underscore is needed because signed is a C++ keyword. The pointer stays null if
    // the number is not found, hence the assertion after the loop.
    std::shared_ptr<KVTransferHistoryDTO> signed_;
    for (const auto& card : answers_->cards)
        if (card->cardNumberStr == CardManagementRole::demoDebitCardNo())
            signed_ = card;
    ASSERT_TRUE(signed_) << "the signed card is among the own cards";
    EXPECT_EQ(signed_->prdId, CardManagementRole::demoDebitBin().prdId);
    EXPECT_EQ(signed_->cardHoldName, demo().name);
    EXPECT_EQ(lastDataText(CardManagementRole::kContractPath), "accountNo=" + demo().accountNo + "&isHide=0");
}

TEST(QuickPayContractReply, OnlySavingsCardsAndTheSuccessKey)
{
    // The success key has an empty value here and the cards are still read. Of the two, the credit
    // card of type "2" is dropped.
    const Value reply = Value::dictionary({ { "success", "" },
        { "bankCardList",
            Value::array({ Value::dictionary({ { "cardType", "2" }, { "cardNo", "6225" } }),
                Value::dictionary(
                    { { "cardType", "1" }, { "cardNo", "6217" }, { "bankNameAbbr", "CCB" } }) }) } });
    const auto cards = KVQuickPayBankCardQueryService::parseTransferHistoryRecord(reply);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->cardNumberStr, "6217");
    // The bank's abbreviation from the reply is what ends up in bankIconUrl.
    EXPECT_EQ(cards[0]->bankIconUrl, "CCB");
}

} // namespace
