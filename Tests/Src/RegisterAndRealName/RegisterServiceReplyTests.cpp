/*
 * Checks how the client's services turn server replies into callback and delegate results. Most
 * tests put a fixed JSON reply on a back-end path, call a service directly and wait until a
 * counter shows that an answer came; the daily limit and part of the refresh test use the
 * sandbox's own handling instead. The last request is then read back to see what was sent, opened
 * with the wallet keys or, for a signed-in account, with the app's envelope. A fixed reply stays
 * until another handler takes its place, so the steps inside a test depend on their order.
 */
#include "Tests/Src/RegisterAndRealName/RegisterFlowSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/Net/URL.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVRefreshUserInfoService.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/RegisterAndRealName/Model/UserRegisterDTO.h"
#include "Src/RegisterAndRealName/Service/HeadIconService.h"
#include "Src/RegisterAndRealName/Service/RegisterServices.h"
#include "Src/RegisterAndRealName/View/HeadIconSelectView.h"

#include <optional>

namespace {

using apptest::appServer;
using platform::Value;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::RegisterRole;
using sandbox::SandboxReply;

// What a flag-or-failure operation reported.
struct ResetOutcome {
    // 0 means no answer yet, which wait() relies on. A value above 1 would mean that both
    // callbacks ran, or one of them twice.
    int calls = 0;
    // `success` tells which callback ran, `ok` is the flag the success callback was given. They
    // can differ: a reset the server refuses arrives as success true with ok false.
    bool success = false;
    bool ok = false;
    std::string text;
    Value code;
};

class RegisterServiceReplyTest : public registertest::RegisterFlowTest {
protected:
    // Puts one fixed reply on a back-end path. The reply is captured by value, so callers can pass
    // a temporary, and the override counts only for the given method.
    void answer(const char* method, const char* path, Value reply)
    {
        apptest::overridePath(HostRole::BackEnd, method, path,
            [reply](const sandbox::SandboxRequest&) { return SandboxReply::json(reply); });
    }
    // The callback writes through a reference, so `out` has to live until the answer has come; the
    // tests wait for it in the same scope.
    ResetPasswordService::FlagSuccess flagInto(ResetOutcome& out)
    {
        return [&out](bool ok, const std::string& text) {
            ++out.calls;
            out.success = true;
            out.ok = ok;
            out.text = text;
        };
    }
    // Leaves `success` at false, which is how a test recognises that the failure callback was the
    // one that ran.
    ResetPasswordService::Failure failureInto(ResetOutcome& out)
    {
        return [&out](const Value& code, const std::string& message) {
            ++out.calls;
            out.code = code;
            out.text = message;
        };
    }
    // The assertion leaves only this function. After a timeout the caller goes on with an
    // untouched outcome, and its own expectations then fail as well.
    void wait(const ResetOutcome& out)
    {
        ASSERT_TRUE(runMainUntil([&] { return out.calls > 0; }, 10));
    }
};

// Each row gives one reply, the operation that reads it and the outcome it must lead to. The
// services judge by different keys: the alias check by `success` and `isExist`, the SMS calls by
// `is_success`, the reset by `success` alone.
TEST_F(RegisterServiceReplyTest, ResetRepliesGiveTheirFixedTextsOrTheServers)
{
    struct Case {
        const char* path;
        Value reply;
        bool success;
        bool ok;
        const char* text;
        std::function<void(ResetPasswordService::FlagSuccess, ResetPasswordService::Failure)> call;
    };
    // The arguments are mere fillers, because the fixed reply does not depend on them.
    auto checkName = [](auto s, auto f) { ResetPasswordService::beginCheckUsernameRequestWith("n", s, f); };
    auto sendCode = [](auto s, auto f) { ResetPasswordService::beginSendValidateCodeRequestWith("1", s, f); };
    auto checkCode
        = [](auto s, auto f) { ResetPasswordService::beginCheckValidateCodeRequestWith("c", "1", s, f); };
    auto reset = [](auto s, auto f) {
        ResetPasswordService::beginResetLoginPasswordRequestWith("n", "", "p", "k", s, f);
    };
    // Known refusals have a fixed text that wins over the server's: 01001 with the message "x"
    // gives kDailyLimit, while 01002 lets the server's words through. Without a message the alias
    // check falls back to the error code, E1, and the code check to kWrongCode. An existing alias
    // needs both keys: `success` "true" with `isExist` "0" is still a failure.
    const Case cases[] = {
        { RegisterRole::kCheckAliasPath,
            Value::dictionary({ { "success", "true" }, { "isExist", "0" }, { "errorMsg", "x" } }), false,
            false, "用户名不存在", checkName },
        { RegisterRole::kCheckAliasPath, Value::dictionary({ { "success", "false" }, { "errorCode", "E1" } }),
            false, false, "E1", checkName },
        { RegisterRole::kCheckAliasPath, Value::dictionary({ { "success", "true" }, { "isExist", "1" } }),
            true, true, "", checkName },
        { RegisterRole::kSendSmsPath,
            Value::dictionary({ { "is_success", "F" }, { "errorCode", "01001" }, { "errorMsg", "x" } }),
            false, false, ResetPasswordService::kDailyLimit, sendCode },
        { RegisterRole::kSendSmsPath,
            Value::dictionary(
                { { "is_success", "F" }, { "errorCode", "01002" }, { "errorMsg", "服务器的话" } }),
            false, false, "服务器的话", sendCode },
        { RegisterRole::kValidateSmsPath,
            Value::dictionary({ { "is_success", "F" }, { "errorCode", "1103" } }), false, false,
            ResetPasswordService::kTooManyWrong, checkCode },
        { RegisterRole::kValidateSmsPath, Value::dictionary({ { "is_success", "F" } }), false, false,
            ResetPasswordService::kWrongCode, checkCode },
        { RegisterRole::kValidateSmsPath, Value::dictionary({ { "is_success", "T" }, { "randomKey", "RK" } }),
            true, true, "RK", checkCode },
        { RegisterRole::kResetPasswordPath,
            Value::dictionary({ { "success", false }, { "errorMessage", "拒绝" } }), true, false, "拒绝",
            reset },
        { RegisterRole::kResetPasswordPath, Value::dictionary({ { "success", true } }), true, true, "",
            reset },
    };
    for (const auto& c : cases) {
        // All these operations use GET, the code check too, whereas ValidateVerifyService further
        // down posts to the same path.
        answer("GET", c.path, c.reply);
        ResetOutcome out;
        c.call(flagInto(out), failureInto(out));
        wait(out);
        // Exactly one callback may run, and only once, for a good reply as for a refusal.
        EXPECT_EQ(out.calls, 1) << c.path << " " << c.reply.toJSON();
        EXPECT_EQ(out.success, c.success) << c.reply.toJSON();
        EXPECT_EQ(out.ok, c.ok) << c.reply.toJSON();
        EXPECT_EQ(out.text, c.text) << c.reply.toJSON();
    }
}

// The server's own words are not used here, though both replies carry them: 7401 gives
// kNoBoundMobile and 9999 gives kBusy. The code is passed on unchanged, so a caller can still tell
// the cases apart.
TEST_F(RegisterServiceReplyTest, BindMobileRefusalsUseFixedTextsWithTheServersCode)
{
    for (const char* code : { "7401", "9999" }) {
        answer("GET", RegisterRole::kBindMobilePath,
            Value::dictionary({ { "responseCode", code }, { "responseMsg", "服务器的话" } }));
        ResetOutcome out;
        // The success callback only counts. An unexpected success thus ends the wait at once and
        // shows up in the checks on code and text.
        ResetPasswordService::beginGetBindMobileRequestWith(
            "n", [&](const Value&) { ++out.calls; }, failureInto(out));
        wait(out);
        EXPECT_EQ(out.code.string(), code);
        EXPECT_EQ(out.text,
            std::string(code) == "7401" ? ResetPasswordService::kNoBoundMobile : ResetPasswordService::kBusy);
    }
}

// Stands in as the delegate of both registration services and keeps only the last answer, so a
// test sets `calls` to 0 before each request. The result of an SMS send comes without a code and
// leaves `errorCode` as it was.
class RecordingRegisterDelegate : public UserNewRegisterServiceDelegate, public checkValidateVerifyDelegete {
public:
    void userRegisterCompletedWithResult(bool result, const std::optional<std::string>& message) override
    {
        ++calls;
        ok = result;
        text = message;
    }
    void userCheckVerifyValidateWithResult(bool result, const std::optional<std::string>& code,
        const std::optional<std::string>& message) override
    {
        ++calls;
        ok = result;
        errorCode = code;
        text = message;
    }
    void userRegisterSuccess(bool result, const Value&, const std::optional<std::string>& code,
        const std::optional<std::string>& message) override
    {
        ++calls;
        ok = result;
        errorCode = code;
        text = message;
    }
    int calls = 0;
    bool ok = false;
    std::optional<std::string> errorCode;
    // An empty optional means that no message was passed, which is not the same as an empty
    // string.
    std::optional<std::string> text;
};

// Takes the registration calls in turn: sending a code, checking it, and quick registration. The
// same delegate serves both services, so each answer overwrites the one before and is checked
// before the next call starts.
TEST_F(RegisterServiceReplyTest, RegistrationServicesJudgeByTheirOwnKeys)
{
    auto delegate = std::make_shared<RecordingRegisterDelegate>();
    // The SMS code: the daily limit has its fixed text; a refusal without message passes none.
    auto sms = UserNewRegisterService::create();
    sms->setDelegate(delegate);
    UserRegisterDTO record;
    record.registerId = "13912345678";
    record.type = RegisterRole::kRegisterScene;
    record.actionType = "sendVerifyCode";
    for (const auto& [reply, text] :
        { std::pair { Value::dictionary({ { "is_success", "F" }, { "errorCode", "01001" } }),
              std::optional<std::string>(UserNewRegisterService::kDailyLimit) },
            std::pair { Value::dictionary({ { "is_success", "F" } }), std::optional<std::string>() } }) {
        answer("GET", RegisterRole::kSendSmsPath, reply);
        // Without this the wait for the second reply would end at once on the count left by the
        // first.
        delegate->calls = 0;
        sms->beginUserRegister(record);
        ASSERT_TRUE(runMainUntil([&] { return delegate->calls > 0; }, 10));
        EXPECT_FALSE(delegate->ok);
        EXPECT_EQ(delegate->text, text);
    }
    // Finds the second of the two sends; both came from the same record and carry the same text.
    // The number stands before the scene here, the reverse of the SMS request in the password
    // reset.
    auto sent = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kSendSmsPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(appServer().walletKeys()->decryptBase64(platform::net::URL::percentDecode(sent->field("data"))),
        "mobileNo=13912345678&sceneid=FTIS-M-001");

    // The validation is judged by "errorCode", "1103" with its fixed text.
    auto verify = ValidateVerifyService::create();
    verify->setDelegate(delegate);
    // The "0000" in `responseCode` does not make this a success, and the "x" in `errorMsg` is not
    // shown: the error code alone leads to the refusal and its fixed text.
    answer("POST", RegisterRole::kValidateSmsPath,
        Value::dictionary({ { "errorCode", "1103" }, { "errorMsg", "x" }, { "responseCode", "0000" } }));
    delegate->calls = 0;
    verify->beginValidateVerifyCode("1234", "13912345678", sandbox::PayPasswordRole::kBindScene);
    ASSERT_TRUE(runMainUntil([&] { return delegate->calls > 0; }, 10));
    EXPECT_FALSE(delegate->ok);
    EXPECT_EQ(delegate->text, std::string(ValidateVerifyService::kTooManyWrong));
    auto checked = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kValidateSmsPath);
    ASSERT_TRUE(checked);
    // Read straight from the request, as the store travels beside the encrypted data and not
    // inside it.
    EXPECT_EQ(checked->field("storeId"), "10052");

    // Quick registration: values travel percent-encoded; a transport failure still reaches the page.
    appServer().setFault(HostRole::BackEnd, RegisterRole::kQuickRegisterPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    delegate->calls = 0;
    // The password holds `&`, `=` and a blank, which all need escaping: a&b=c 1 has to become
    // a%26b%3Dc%201. Unescaped, the value would end after the a.
    verify->beginRegister("13912345678", "a&b=c 1", "13912345678", RegisterRole::kRegisterScene, "123456");
    ASSERT_TRUE(runMainUntil([&] { return delegate->calls > 0; }, 10));
    EXPECT_FALSE(delegate->ok);
    // The wording of a transport failure is left open; it only has to be there, so that the page
    // has something to show.
    EXPECT_TRUE(delegate->text && !delegate->text->empty());
    // The connection is dropped, yet the request is in the server's log, so what was sent can
    // still be checked.
    auto registered = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kQuickRegisterPath);
    ASSERT_TRUE(registered);
    const std::string plain
        = appServer()
              .walletKeys()
              ->decryptBase64(platform::net::URL::percentDecode(registered->field("data")))
              .value_or("");
    EXPECT_NE(plain.find("&password=a%26b%3Dc%201&"), std::string::npos) << plain;
}

// Keeps the last result of a completion. `calls` has to be set to 0 before a further request, as
// the tests wait on it.
class RecordingCompletion : public registeDelegate {
public:
    void completeUserInfoWithResult(bool result, const std::optional<std::string>& code,
        const std::optional<std::string>& message) override
    {
        ++calls;
        ok = result;
        // The parameters hide the members of the same names. Without `this->` both sides would
        // name the const parameter and the line would not compile.
        this->code = code;
        this->message = message;
    }
    int calls = 0;
    bool ok = false;
    std::optional<std::string> code;
    std::optional<std::string> message;
};

// The sign-in comes first because the request takes the account's name from the session. The first
// half checks what is sent and the good answer, the second half a refusal.
TEST_F(RegisterServiceReplyTest, CompletedInformationIsSentForTheSignedInAccount)
{
    signInDemo();
    // The completion is the real-name role's operation; here its answer is fixed and what the client
    // sent is read from the request, opened with the session's key.
    answer("GET", RegisterRole::kCompleteInfoPath,
        Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" } }));
    auto delegate = std::make_shared<RecordingCompletion>();
    auto service = KVRegisteService::create();
    service->setDelegate(delegate);
    // The values are not passed on one to one: `payPassword` goes out as `paymentPassword`, with
    // the text "null" turned into "", and `userAlias` is not given here but comes from the
    // signed-in account.
    service->begincompleteUserInfo(Value::dictionary({ { "userName", "王小明" }, { "idType", "131000000010" },
        { "idNo", "110101199003072316" }, { "payPassword", "null" }, { "terminalType", "IOS" } }));
    ASSERT_TRUE(runMainUntil([&] { return delegate->calls > 0; }, 10));
    EXPECT_TRUE(delegate->ok);
    EXPECT_EQ(delegate->code.value_or(""), "0000");
    auto request = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kCompleteInfoPath);
    ASSERT_TRUE(request);
    auto stored = apptest::appEnvelope().openData(*request);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["paymentPassword"].string(), "") << "a null-like pay password goes empty";
    EXPECT_EQ((*stored)["userAlias"].string(), LoginRole::demoAccount().loginName);
    EXPECT_EQ((*stored)["idNo"].string(), "110101199003072316");
    // Not given above, so nothing may be made up for it.
    EXPECT_EQ((*stored)["province"].string(), "");

    answer("GET", RegisterRole::kCompleteInfoPath,
        Value::dictionary({ { "responseCode", "6001" }, { "responseMsg", "信息有误" } }));
    delegate->calls = 0;
    // Empty information is sent all the same. The refusal comes from the server's reply, whose
    // code and words reach the delegate unchanged.
    service->begincompleteUserInfo(Value::dictionary());
    ASSERT_TRUE(runMainUntil([&] { return delegate->calls > 0; }, 10));
    EXPECT_FALSE(delegate->ok);
    EXPECT_EQ(delegate->code.value_or(""), "6001");
    EXPECT_EQ(delegate->message.value_or(""), "信息有误");
}

// No path is replaced here; the sandbox role does the counting. kDailySends sends pass, the next
// one is refused with the fixed text, and the same number may send again once the clock has moved
// on by a day.
TEST_F(RegisterServiceReplyTest, TheEleventhCodeOfADayIsRefusedUntilTheNextDay)
{
    auto delegate = std::make_shared<RecordingRegisterDelegate>();
    auto sms = UserNewRegisterService::create();
    sms->setDelegate(delegate);
    UserRegisterDTO record;
    record.registerId = "13700000001";
    record.type = RegisterRole::kRegisterScene;
    record.actionType = "sendVerifyCode";
    // Sends once and returns the flag the delegate got. Without the reset of `calls` the wait
    // would end at once and the flag of the send before would be returned.
    auto send = [&] {
        delegate->calls = 0;
        sms->beginUserRegister(record);
        EXPECT_TRUE(runMainUntil([&] { return delegate->calls > 0; }, 10));
        return delegate->ok;
    };
    for (int i = 0; i < RegisterRole::kDailySends; ++i)
        ASSERT_TRUE(send()) << i;
    EXPECT_FALSE(send());
    EXPECT_EQ(delegate->text, std::string(UserNewRegisterService::kDailyLimit));
    // 86400 seconds are one day. Only the clock moves; the number and the record stay the same.
    clock().setNow(clock().now() + 86400);
    EXPECT_TRUE(send());
}

// A refusal must run the failure callback with its code, and a good reply must run the success
// callback with the token flag already set.
TEST_F(RegisterServiceReplyTest, AutoLoginRefusalRunsFailureWithItsCodeAndSuccessSetsTheToken)
{
    struct Case {
        Value reply;
        bool success;
        const char* code;
        const char* message;
    };
    // The second reply has no message, so kBusy takes its place while the code still goes through.
    // The last row expects empty texts because only the failure callback fills them.
    const Case cases[] = {
        { Value::dictionary({ { "responseCode", "L0004" }, { "responseMsg", "登录已失效" } }), false, "L0004",
            "登录已失效" },
        { Value::dictionary({ { "responseCode", "L0009" } }), false, "L0009", KVRegisteService::kBusy },
        { Value::dictionary({ { "responseCode", "0000" } }), true, "", "" },
    };
    for (const auto& c : cases) {
        // The flag lives in a shared configuration, so it is lowered before each case; a value
        // left from earlier could pass for this case's result.
        Config::currentConfig().setHasAutoLoginToken(false);
        answer("POST", RegisterRole::kAutoLoginPath, c.reply);
        int calls = 0;
        bool succeeded = false;
        bool tokenAtSuccess = false;
        std::string code;
        std::string message;
        KVRegisteService::autoLoginKey(
            "key", "ABCDEFGHIJKLMNOP",
            [&](const Value&) {
                ++calls;
                succeeded = true;
                // Read inside the callback, because the flag has to be set by the time success is
                // reported and not just some time later.
                tokenAtSuccess = Config::currentConfig().hasAutoLoginToken();
            },
            [&](const std::string& failureCode, const std::string& failure) {
                ++calls;
                code = failureCode;
                message = failure;
            });
        ASSERT_TRUE(runMainUntil([&] { return calls > 0; }, 10));
        EXPECT_EQ(succeeded, c.success) << c.reply.toJSON();
        EXPECT_EQ(tokenAtSuccess, c.success);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
    }
}

// The session's record is updated in place, field by field. Three replies are tried: one with the
// balance only, the sandbox's real answer after a change in its store, and a refusal.
TEST_F(RegisterServiceReplyTest, RefreshCopiesOnlyTheFieldsTheReplyCarries)
{
    signInDemo();
    auto session = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(session);
    // Taken as copies before the refresh, because `session` is the live record that the refresh
    // writes into.
    const std::string name = session->userName();
    const std::string frozen = session->accountFreezeStatus();
    ASSERT_FALSE(name.empty());
    const int identity = session->Export_User_IdentifyFlag();

    // A partial reply: the balance only.
    const auto realInfo = appServer().handlerFor(HostRole::BackEnd, "POST", RegisterRole::kUserInfoPath);
    // The sandbox's own handler was fetched before the override replaces it, as it is put back
    // further down.
    ASSERT_TRUE(realInfo);
    answer("POST", RegisterRole::kUserInfoPath,
        Value::dictionary({ { "is_success", "T" }, { "accountBalance", "1.00" } }));
    auto service = KVRefreshUserInfoService::create();
    std::shared_ptr<UserInfoDTO> record;
    std::optional<std::string> failure;
    service->beginRefreshUserInfoSuccess([&](const std::shared_ptr<UserInfoDTO>& r) { record = r; },
        [&](const std::string& message) { failure = message; });
    // Either callback ends the wait, so a failure is reported by the next line and not as a
    // timeout.
    ASSERT_TRUE(runMainUntil([&] { return record || failure; }, 10));
    ASSERT_TRUE(record);
    EXPECT_NE(record, session) << "a new record, the session keeps its own";
    // What the reply calls `accountBalance` is `plumoraBalance` in the record.
    EXPECT_EQ(session->plumoraBalance(), "1.00");
    EXPECT_EQ(session->userName(), name);
    EXPECT_EQ(session->accountFreezeStatus(), frozen);
    EXPECT_EQ(session->Export_User_IdentifyFlag(), identity);
    auto request = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kUserInfoPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("storeId"), "10052");
    EXPECT_EQ(request->field("service"), "qry_user_info");
    auto opened = apptest::appEnvelope().openData(*request);
    ASSERT_TRUE(opened);
    // The account is named by its number inside the encrypted part, while store and service stand
    // beside it as plain fields.
    EXPECT_EQ((*opened)["userNo"].string(), session->qavAccoutNO());

    // The real operation answers the account's row; a freeze shows in the session's record.
    sandboxtest::overrideHandler(
        appServer(), HostRole::BackEnd, "POST", RegisterRole::kUserInfoPath, realInfo);
    // Changes the store behind the app's back, for every account row, so the new values can reach
    // the session only through the refresh.
    appServer().store().execute("UPDATE login_accounts SET freeze_status = '1', name = '新名字'");
    // The record of the first refresh is still held here, and with it the wait would end before
    // the new answer.
    record.reset();
    service->beginRefreshUserInfoSuccess([&](const std::shared_ptr<UserInfoDTO>& r) { record = r; },
        [&](const std::string& message) { failure = message; });
    ASSERT_TRUE(runMainUntil([&] { return record || failure; }, 10));
    ASSERT_TRUE(record) << failure.value_or("");
    EXPECT_EQ(session->accountFreezeStatus(), "1");
    EXPECT_EQ(session->userName(), "新名字");

    answer("POST", RegisterRole::kUserInfoPath,
        Value::dictionary({ { "is_success", "F" }, { "errorMsg", "查询失败" } }));
    record.reset();
    // Both results are emptied, so what is found after the wait comes from the refusal, whose
    // `errorMsg` is passed on as it is.
    failure.reset();
    service->beginRefreshUserInfoSuccess([&](const std::shared_ptr<UserInfoDTO>& r) { record = r; },
        [&](const std::string& message) { failure = message; });
    ASSERT_TRUE(runMainUntil([&] { return record || failure; }, 10));
    EXPECT_EQ(failure.value_or(""), "查询失败");
}

// Only a reply that has a list replaces the avatars. One without the key changes nothing, while an
// empty list does count and empties them. A replacement brings a new array and leaves the old one
// alone, so a reader that still holds the old one can go on using it.
TEST_F(RegisterServiceReplyTest, AvatarListKeepsItsLastContentAndTheGridFollowsItsFormulas)
{
    bool done = false;
    // No failure callback is given, so a failed request would show only as a timeout of the wait.
    HeadIconService::requestSystemHeadIcon([&](HeadIconDataSource&) { done = true; }, {});
    ASSERT_TRUE(runMainUntil([&] { return done; }, 10));
    // Holds the shared array itself and not a copy of its items, which is what lets the later
    // checks see whether it was kept or changed.
    auto list = HeadIconDataSource::shareInstance().itemDataArray();
    ASSERT_EQ(list->size(), static_cast<size_t>(RegisterRole::kHeadCount));
    // A reply without a list keeps the avatars; the reader's list never changes under it.
    answer("GET", RegisterRole::kSystemHeadsPath,
        Value::dictionary({ { "responseCode", "0000" }, { "responseData", Value::dictionary() } }));
    done = false;
    HeadIconService::requestSystemHeadIcon([&](HeadIconDataSource&) { done = true; }, {});
    ASSERT_TRUE(runMainUntil([&] { return done; }, 10));
    // Compares the pointers, so the very same array has to be in place and not merely one with
    // equal content.
    EXPECT_EQ(HeadIconDataSource::shareInstance().itemDataArray(), list);
    answer("GET", RegisterRole::kSystemHeadsPath,
        Value::dictionary({ { "responseCode", "0000" },
            { "responseData", Value::dictionary({ { "list", Value::array() } }) } }));
    done = false;
    HeadIconService::requestSystemHeadIcon([&](HeadIconDataSource&) { done = true; }, {});
    ASSERT_TRUE(runMainUntil([&] { return done; }, 10));
    EXPECT_TRUE(HeadIconDataSource::shareInstance().itemDataArray()->empty());
    EXPECT_EQ(list->size(), static_cast<size_t>(RegisterRole::kHeadCount)) << "the old list stays whole";

    // The screen size in pixels decides the cell, and the width in points together with that cell
    // decides the margin.
    struct Grid {
        double pixelsWide, pixelsHigh, points, cell, margin;
    };
    // The two 640-pixel screens differ only in height and get the same cell, 70. At the same cell
    // of 80, the wider screen gets the wider margin: 375 points give 39, 414 points give 59.
    for (const auto& g : { Grid { 750, 1334, 375, 80, 39 }, Grid { 640, 1136, 320, 70, 27 },
             Grid { 640, 960, 320, 70, 27 }, Grid { 1242, 2208, 414, 80, 59 } }) {
        EXPECT_EQ(HeadIconSelectView::cellSizeFor(g.pixelsWide, g.pixelsHigh), g.cell);
        EXPECT_EQ(HeadIconSelectView::marginFor(g.points, g.cell), g.margin);
    }
}

} // namespace
