#include "Tests/Src/RealName/RealNameTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/UnfreezeAccount/Controller/UnfreezeViewController.h"
#include "Src/UnfreezeAccount/View/UnfreezeView.h"
#include "Sandbox/Backend/Csi/CsiRole.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"
#include "Src/UnfreezeAccount/Model/UnfreezeDataManager.h"
#include "Src/UnfreezeAccount/Model/UnfreezeViewModel.h"

#include <gtest/gtest.h>

namespace {

using apptest::appServer;
using platform::Value;
using sandbox::CsiRole;
using sandbox::HostRole;

constexpr const char* kAppealSecret = "0123456789abcdef";

Value appealLoginInfo(const std::string& freeze, const std::string& risks)
{
    return Value::dictionary({ { "freezeInfoJsonStr", freeze }, { "riskTypeJsonStr", risks },
        { "accountString", "frozen@plumora.com" }, { "accountNo", "8800012345" } });
}

class UnfreezeAppealTest : public realnametest::RealNameSandboxTest {
protected:
    void SetUp() override
    {
        RealNameSandboxTest::SetUp();
        CsiRole::install(appServer(), kAppealSecret);
        RealNameSettings::setUnfreezeSigningSecret(kAppealSecret);
        UnfreezeDataManager::setClickObserver([this](const std::string& code) { clicks_.push_back(code); });
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        while (auto alert = BBAlertView::getStackTopAlertView()) {
            alert->dismiss();
            runMainUntilIdle();
        }
    }
    void TearDown() override
    {
        UnfreezeDataManager::setClickObserver(nullptr);
        RealNameSandboxTest::TearDown();
    }
    std::string alertMessage()
    {
        auto alert = BBAlertView::getStackTopAlertView();
        return alert && alert->bodyTextLabel() ? alert->bodyTextLabel()->text() : std::string();
    }
    std::vector<std::string> reserveIds(long count)
    {
        std::vector<std::string> ids;
        bool answered = false;
        UnfreezeDataManager::getFileID(
            count,
            [&](bool ok, const Value& object) {
                answered = true;
                if (ok && object.isDictionary())
                    for (const auto& [key, value] : object.dictionaryItems())
                        ids.push_back(value.string());
            },
            [&](long, const std::string&) { answered = true; });
        EXPECT_TRUE(waitUntil([&] { return answered; }, 30));
        return ids;
    }
    std::string uploadAddress()
    {
        std::string address;
        bool answered = false;
        UnfreezeDataManager::getImageServer(
            [&](bool ok, const std::string& url, const std::string&) {
                answered = true;
                if (ok)
                    address = url;
            },
            [&](long, const std::string&) { answered = true; });
        EXPECT_TRUE(waitUntil([&] { return answered; }, 30));
        return address;
    }
    // The answer of one upload: {ok, message}.
    std::pair<bool, std::string> upload(
        const std::string& url, const platform::Data& image, const std::string& id)
    {
        std::optional<std::pair<bool, std::string>> answer;
        UnfreezeDataManager::uploadImageTo(
            url, image, id, "jpg",
            [&](bool ok, const std::string& message) {
                answer = { ok, message };
            },
            [&](long, const std::string& message) {
                answer = { false, "network " + message };
            });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, 30));
        return answer.value_or(std::pair<bool, std::string> { false, "no answer" });
    }
    std::pair<bool, std::string> submit(const Value& files, const std::string& accountNo)
    {
        std::optional<std::pair<bool, std::string>> answer;
        UnfreezeDataManager::sendFileInformations(
            files, accountNo,
            [&](bool ok, const std::string& message) {
                answer = { ok, message };
            },
            [&](long, const std::string& message) {
                answer = { false, "network " + message };
            });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, 30));
        return answer.value_or(std::pair<bool, std::string> { false, "no answer" });
    }

    std::vector<std::string> clicks_;
};

TEST(UnfreezeUploadSign, UpperCaseDigestOfTheFileThenTheSecretInLowerCase)
{
    // md5("900150983CD24FB0D6963F7D28E17F72" + secret), worked out apart from the app.
    EXPECT_EQ(UnfreezeDataManager::uploadSign(platform::dataFromString("abc"), kAppealSecret),
        "f66a036eff44dfe075601ccb5c6355a2");
}

TEST(UnfreezePlainPairs, SeparatorsInsideValuesAreRefused)
{
    EXPECT_EQ(UnfreezeDataManager::plainPairs({ { "count", "4" } }).value_or("?"), "count=4");
    EXPECT_EQ(
        UnfreezeDataManager::plainPairs({ { "a", "[{\"x\":\"1\"}]" }, { "userNo", "88" } }).value_or("?"),
        "a=[{\"x\":\"1\"}]&userNo=88");
    for (const char* value : { "88&userNo=99", "a=b", "&" })
        EXPECT_FALSE(UnfreezeDataManager::plainPairs({ { "userNo", value } })) << value;
}

TEST(UnfreezeAddedFiles, OnlySupplementaryDocuments)
{
    for (const char* code : { "HKBBR", "JZ0", "JZ1", "PLMLS", "PASSPORT" })
        EXPECT_TRUE(UnfreezeDataManager::isAddedFile(code)) << code;
    for (const char* code :
        { "SFZ0", "YSFZ0", "SFZ1", "YSFZ1", "YHK0", "YYHK0", "WY", "WYJT", "", "jz0", "OTHER" })
        EXPECT_FALSE(UnfreezeDataManager::isAddedFile(code)) << code;
}

TEST(UnfreezeAppealModel, SlotsFollowTheRiskTypeAndTheEarlierReview)
{
    using Kept = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        const char* info;
        std::vector<std::string> codes;
        std::vector<long> types;
        Kept kept;
    };
    const Case cases[] = {
        { "fresh card appeal", R"({"riskType":"CARD_CHEAT","hasApp":"0"})", { "SFZ0", "SFZ1", "YHK0", "WY" },
            { 1, 1, 1, 1 }, {} },
        { "missing documents only",
            R"({"riskType":"ACCOUNT_CHEAT","hasApp":"1","auditResult":"0","files":[{"code":"YSFZ0","file":"a.jpg"},)"
            R"({"code":"YYHK0","file":""},{"code":"PASSPORT"},{"code":"","file":"x.jpg"}]})",
            { "YYHK0", "PASSPORT" }, { 3, 1 }, { { "YSFZ0", "a.jpg" } } },
        { "nothing missing asks for the whole set again",
            R"({"riskType":"ACCOUNT_CHEAT","hasApp":"1","auditResult":"0","files":[{"code":"YSFZ0","file":"a.jpg"},)"
            R"({"code":"YYHK0","file":"b.jpg"}]})",
            { "YSFZ0", "YSFZ1", "YYHK0", "WYJT" }, { 3, 3, 3, 3 }, {} },
        { "appeal afresh is not a rejection",
            R"({"riskType":"CARD_CHEAT","hasApp":"1","auditResult":"1","files":[]})",
            { "SFZ0", "SFZ1", "YHK0", "WY" }, { 1, 1, 1, 1 }, {} },
        { "no risk type", R"({"hasApp":"0"})", {}, {}, {} },
        { "files ignored without an earlier appeal",
            R"({"riskType":"CARD_CHEAT","hasApp":"0","files":[{"code":"JZ0","file":""}]})",
            { "SFZ0", "SFZ1", "YHK0", "WY" }, { 1, 1, 1, 1 }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = UnfreezeViewModel::viewModelWithObjects(*Value::fromJSON(c.info));
        EXPECT_EQ(model->uploadedFiles, c.kept);
        std::vector<std::string> codes;
        std::vector<long> types;
        for (const auto& slot : model->cellViewModels) {
            codes.push_back(slot->fileCode);
            types.push_back(slot->type);
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(model->fileCoeds, c.codes);
    }
    // A base document of the other family gets the plain slot; a supplementary one its own prompt.
    auto mixed = UnfreezeViewModel::viewModelWithObjects(*Value::fromJSON(
        R"({"riskType":"CARD_CHEAT","hasApp":"1","auditResult":"0","files":[{"code":"YSFZ0"},{"code":"SFZ0"},{"code":"JZ0"}]})"));
    ASSERT_EQ(mixed->cellViewModels.size(), 3u);
    EXPECT_EQ(mixed->cellViewModels[0]->promptText, "");
    EXPECT_FALSE(mixed->cellViewModels[0]->backgroundImage);
    EXPECT_EQ(mixed->cellViewModels[0]->type, 1);
    EXPECT_FALSE(mixed->cellViewModels[1]->promptText.empty());
    EXPECT_TRUE(mixed->cellViewModels[1]->backgroundImage);
    EXPECT_EQ(mixed->cellViewModels[1]->type, 3);
    EXPECT_EQ(mixed->cellViewModels[2]->promptText, "驾驶证主页");
}

TEST_F(UnfreezeAppealTest, TheFreezeInformationPicksTheAlert)
{
    struct Case {
        const char* name;
        const char* freeze;
        const char* risks;
        const char* message; // empty: no alert
        const char* goButton; // empty: a one-button notice
        const char* goCode;
        const char* declineCode; // the one button's code for a notice
        const char* riskType; // handed on after going on
        const char* hasApp;
    };
    const Case cases[] = {
        { "no freeze object", "", "[\"CARD_CHEAT\"]", "冻结数据解析出错(freezeInfo)，请稍后再试。", "", "",
            "", "", "" },
        { "freeze not an object", "[1]", "[\"CARD_CHEAT\"]", "冻结数据解析出错(freezeInfo)，请稍后再试。", "",
            "", "", "", "" },
        { "empty risk list", "{\"hasApp\":\"0\"}", "[]", "冻结数据解析出错(riskType)，请稍后再试。", "", "",
            "", "", "" },
        { "other risks only", "{\"hasApp\":\"0\"}", "[\"OTHER\"]", "冻结数据解析出错(riskType)，请稍后再试。",
            "", "", "", "", "" },
        { "risks not JSON", "{\"hasApp\":\"0\"}", "CARD_CHEAT", "冻结数据解析出错(riskType)，请稍后再试。",
            "", "", "", "", "" },
        { "first appeal", "{\"hasApp\":\"0\"}", "[\"CARD_CHEAT\"]",
            "您的账户已冻结，建议您上传资料\n进行自助解冻", "立即解冻", "060104", "060105", "CARD_CHEAT",
            "0" },
        { "account fraud wins", "{\"hasApp\":\"0\"}", "[\"CARD_CHEAT\",\"ACCOUNT_CHEAT\"]",
            "您的账户已冻结，建议您上传资料\n进行自助解冻", "立即解冻", "060104", "060105", "ACCOUNT_CHEAT",
            "0" },
        { "appeal afresh", "{\"hasApp\":\"1\",\"auditResult\":\"1\"}", "[\"ACCOUNT_CHEAT\"]",
            "您的账户已冻结，建议您上传资料\n进行自助解冻", "立即解冻", "060104", "060105", "ACCOUNT_CHEAT",
            "0" },
        { "under review", "{\"hasApp\":\"1\",\"auditResult\":\"2\"}", "[\"CARD_CHEAT\"]",
            "您提交的账户解冻申请\n正在审核中。", "", "", "060103", "", "" },
        { "rejected, photos to update",
            "{\"hasApp\":\"1\",\"auditResult\":\"0\",\"auditOpinion\":\"照片模糊\",\"files\":[{\"code\":"
            "\"SFZ0\","
            "\"file\":\"a.jpg\"},{\"code\":\"\",\"file\":\"\"}]}",
            "[\"CARD_CHEAT\"]", "您的账户解冻申请被驳回，原因：照片模糊。您可以更新照片后重新提交审核",
            "去更新", "060102", "060101", "CARD_CHEAT", "1" },
        { "rejected, documents missing",
            "{\"hasApp\":\"1\",\"auditResult\":\"0\",\"auditOpinion\":\"缺少居住证\",\"files\":[{\"code\":"
            "\"SFZ0\","
            "\"file\":\"a.jpg\"},{\"code\":\"JZ0\",\"file\":\"\"}]}",
            "[\"CARD_CHEAT\"]", "您的账户解冻申请被驳回，原因：缺少居住证。您可以补充资料后重新提交审核",
            "去补充", "060106", "060107", "CARD_CHEAT", "1" },
        { "rejected without a reason", "{\"hasApp\":\"1\",\"auditResult\":\"0\"}", "[\"CARD_CHEAT\"]",
            "您的账户解冻申请被驳回，原因：未知。您可以更新照片后重新提交审核", "去更新", "060102", "060101",
            "CARD_CHEAT", "1" },
        { "unknown audit result", "{\"hasApp\":\"1\",\"auditResult\":\"7\"}", "[\"CARD_CHEAT\"]", "", "", "",
            "", "", "" },
        { "unknown appeal flag", "{\"hasApp\":\"2\"}", "[\"CARD_CHEAT\"]", "", "", "", "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A two-button alert is answered both ways; a notice or nothing once.
        for (const bool goOn : { true, false }) {
            if (!goOn && !*c.goButton)
                break;
            clicks_.clear();
            std::vector<Value> finished;
            UnfreezeDataManager::analysisUnfreezeInfo(
                appealLoginInfo(c.freeze, c.risks), [&](bool ok, const Value& info) {
                    EXPECT_TRUE(ok);
                    finished.push_back(info);
                });
            runMainUntilIdle();
            if (!*c.message) {
                EXPECT_FALSE(BBAlertView::getStackTopAlertView());
                EXPECT_TRUE(finished.empty());
                break;
            }
            ASSERT_EQ(alertMessage(), c.message);
            const std::string tapped = *c.goButton                           ? (goOn ? c.goButton : "取消")
                : std::string(c.message).find("审核中") != std::string::npos ? "确定"
                                                                             : "好";
            ASSERT_TRUE(driver().tapAlertButton(tapped)) << tapped;
            ASSERT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() == nullptr; }));
            const std::string code = *c.goButton && goOn ? c.goCode : c.declineCode;
            EXPECT_EQ(
                clicks_, code.empty() ? std::vector<std::string> {} : std::vector<std::string> { code });
            if (!(*c.goButton && goOn)) {
                EXPECT_TRUE(finished.empty());
                continue;
            }
            ASSERT_EQ(finished.size(), 1u);
            EXPECT_EQ(finished[0]["riskType"].string(), c.riskType);
            EXPECT_EQ(finished[0]["hasApp"].string(), c.hasApp);
            EXPECT_EQ(finished[0]["accountNo"].string(), "8800012345");
            EXPECT_EQ(finished[0]["accountString"].string(), "frozen@plumora.com");
        }
    }
}

TEST_F(UnfreezeAppealTest, DocumentsUploadSignedAndTheAppealIsReportedAtTheNextLogin)
{
    const std::string accountNo = "8800012345";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), accountNo, "8800054321"));
    const auto ids = reserveIds(4);
    ASSERT_EQ(ids.size(), 4u);
    const auto reserve = appServer().receivedRequests(HostRole::BackEnd, CsiRole::kFileIdPath);
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_EQ(reserve[0].method, "POST");
    EXPECT_EQ(reserve[0].field("data"), "count=4");
    const std::string address = uploadAddress();
    ASSERT_FALSE(address.empty());

    const std::vector<std::string> codes { "SFZ0", "SFZ1", "YHK0", "WY" };
    Value files = Value::array();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const platform::Data image = platform::dataFromString(std::string("\xFF\xD8\xFF photo ") + codes[i]);
        const auto answer = upload(address, image, ids[i]);
        EXPECT_TRUE(answer.first) << answer.second;
        auto stored = CsiRole::storedFile(appServer().store(), ids[i]);
        ASSERT_TRUE(stored) << ids[i];
        EXPECT_EQ(stored->size, static_cast<long long>(image.size()));
        EXPECT_EQ(stored->sha256,
            platform::DataEncoding::hexString(
                platform::Digest::sha256(image), platform::DataEncoding::HexCase::Lower));
        files.append(
            Value::dictionary({ { "code", codes[i] }, { "file", ids[i] + ".jpg" }, { "added", "0" } }));
    }
    const auto uploads = appServer().receivedRequests(HostRole::BackEnd, CsiRole::kUploadPath);
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(uploads[0].field("bizType"), "UP_UNFREEZE_APPLICATION");
    EXPECT_EQ(uploads[0].field("fileType"), "jpg");
    ASSERT_EQ(uploads[0].files.size(), 1u);
    EXPECT_EQ(uploads[0].files[0].name, "file");
    EXPECT_EQ(uploads[0].files[0].fileName, ids[0] + ".jpg");
    EXPECT_EQ(uploads[0].files[0].contentType, "image/png/jpg/jpeg/bmp");
    EXPECT_EQ(uploads[0].field("sign"),
        UnfreezeDataManager::uploadSign(
            platform::dataFromString(uploads[0].files[0].content), kAppealSecret));

    const auto answer = submit(files, accountNo);
    EXPECT_TRUE(answer.first) << answer.second;
    const auto sent = appServer().receivedRequests(HostRole::BackEnd, CsiRole::kSubmitPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("data"), "uploadedFiles=" + files.toJSON() + "&userNo=" + accountNo);
    EXPECT_EQ(CsiRole::latestAppeal(appServer().store(), accountNo).toJSON(), files.toJSON());

    // The next frozen login carries the pending appeal, and the decision tells the user so.
    const Value details = CsiRole::freezeDetails(appServer().store(), accountNo);
    UnfreezeDataManager::analysisUnfreezeInfo(
        Value::dictionary({ { "freezeInfoJsonStr", details["unfressInfo"] },
            { "riskTypeJsonStr", details["riskType"] }, { "accountNo", accountNo } }),
        [](bool, const Value&) { ADD_FAILURE() << "no appeal while one is under review"; });
    runMainUntilIdle();
    EXPECT_EQ(alertMessage(), "您提交的账户解冻申请\n正在审核中。");
    // A second appeal while the first is reviewed is refused by the service.
    EXPECT_FALSE(submit(files, accountNo).first);
}

TEST_F(UnfreezeAppealTest, KeptFilesOfARejectedAppealGoAgainButUnsentFilesAreRefused)
{
    const std::string accountNo = "8800054321";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), "8800012345", accountNo));
    const auto ids = reserveIds(2);
    ASSERT_EQ(ids.size(), 2u);
    const std::string address = uploadAddress();
    EXPECT_TRUE(upload(address, platform::dataFromString("residence permit"), ids[0]).first);

    // An identifier that was reserved but never received a document.
    Value unsent = Value::array(
        { Value::dictionary({ { "code", "JZ0" }, { "file", ids[1] + ".jpg" }, { "added", "1" } }) });
    EXPECT_EQ(submit(unsent, accountNo), (std::pair<bool, std::string> { false, "资料JZ0未上传" }));

    Value files = Value::array(
        { Value::dictionary({ { "code", "JZ0" }, { "file", ids[0] + ".jpg" }, { "added", "1" } }),
            Value::dictionary({ { "code", "YSFZ0" }, { "file", "DEMO0001.jpg" }, { "added", "0" } }) });
    const auto answer = submit(files, accountNo);
    EXPECT_TRUE(answer.first) << answer.second;
    EXPECT_EQ(CsiRole::latestAppeal(appServer().store(), accountNo).toJSON(), files.toJSON());
    // An account without a freeze record has nothing to appeal.
    EXPECT_FALSE(submit(files, "8800099999").first);
}

TEST_F(UnfreezeAppealTest, UnsafeOrUnsignedUploadsAndSubmissionsSendNothingOrAreRefused)
{
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), "8800012345", "8800054321"));
    const auto ids = reserveIds(1);
    ASSERT_EQ(ids.size(), 1u);
    const std::string address = uploadAddress();
    const platform::Data image = platform::dataFromString("photo");
    struct Case {
        const char* name;
        std::string url;
        std::string secret;
        std::pair<bool, std::string> answer;
        std::size_t sent; // uploads the sandbox receives
    };
    std::string plain = address;
    plain.replace(0, 5, "http");
    std::string otherHost = address;
    otherHost.replace(otherHost.find("127.0.0.1"), 9, "localhost");
    const Case cases[] = {
        { "plain http", plain, kAppealSecret, { false, UnfreezeDataManager::kAddressRefused }, 0 },
        { "host not allowed", otherHost, kAppealSecret, { false, UnfreezeDataManager::kAddressRefused }, 0 },
        { "no secret set", address, "", { false, UnfreezeDataManager::kAddressRefused }, 0 },
        { "another secret", address, "fedcba9876543210", { false, "签名错误" }, 1 },
        { "signed", address, kAppealSecret, { true, "" }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appServer().clearLog();
        RealNameSettings::setUnfreezeSigningSecret(c.secret);
        EXPECT_EQ(upload(c.url, image, ids[0]), c.answer);
        EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, CsiRole::kUploadPath).size(), c.sent);
    }
    // A value that would add a pair to the plain text is never sent.
    appServer().clearLog();
    Value files = Value::array(
        { Value::dictionary({ { "code", "SFZ0" }, { "file", ids[0] + ".jpg" }, { "added", "0" } }) });
    EXPECT_EQ(submit(files, "8800012345&userNo=8800054321"),
        (std::pair<bool, std::string> { false, UnfreezeDataManager::kUnsafeValue }));
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, CsiRole::kSubmitPath).empty());
}

TEST_F(UnfreezeAppealTest, RepliesOutsideTheContractAnswerNo)
{
    // Identifiers: "0000" without ids, or another code.
    for (const Value& reply : { Value::dictionary({ { "responseCode", "0000" } }),
             Value::dictionary(
                 { { "responseCode", "0001" }, { "ids", Value::dictionary({ { "a", "X" } }) } }) }) {
        sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "POST", CsiRole::kFileIdPath,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        std::optional<bool> ok;
        UnfreezeDataManager::getFileID(
            2, [&](bool answer, const Value&) { ok = answer; }, [&](long, const std::string&) { ok = true; });
        ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }, 30));
        EXPECT_FALSE(*ok) << reply.toJSON();
    }
    // Upload address: an empty one carries the server's message.
    sandboxtest::overrideHandler(
        appServer(), HostRole::BackEnd, "POST", CsiRole::kUploadUrlPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(Value::dictionary(
                { { "responseCode", "0000" }, { "uploadFileUrl", "" }, { "responseMsg", "暂无地址" } }));
        });
    std::optional<std::string> message;
    UnfreezeDataManager::getImageServer(
        [&](bool ok, const std::string&, const std::string& text) { message = ok ? "YES" : text; },
        [&](long, const std::string&) { message = "network"; });
    ASSERT_TRUE(waitUntil([&] { return message.has_value(); }, 30));
    EXPECT_EQ(*message, "暂无地址");
    // Upload replies that are not an object, or refuse.
    const std::string address = appServer().baseURL(HostRole::BackEnd, true) + CsiRole::kUploadPath;
    struct Case {
        sandbox::SandboxReply reply;
        std::pair<bool, std::string> answer;
    };
    const Case cases[] = {
        { sandbox::SandboxReply::json(Value::array({ Value("1") })), { false, "返回数据不合法" } },
        // Text never parses, so the client's own failure reports it.
        { sandbox::SandboxReply::text("result=1"), { false, "network 系统繁忙, 请稍后再试(3840)" } },
        { sandbox::SandboxReply::json(Value::dictionary({ { "result", "0" }, { "message", "文件过大" } })),
            { false, "文件过大" } },
        { sandbox::SandboxReply::json(Value::dictionary({ { "result", "1" } })), { true, "" } },
    };
    for (const auto& c : cases) {
        sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "POST", CsiRole::kUploadPath,
            [reply = c.reply](const sandbox::SandboxRequest&) { return reply; });
        EXPECT_EQ(upload(address, platform::dataFromString("photo"), "UF1"), c.answer);
    }
}

class UnfreezeAppealFlowTest : public UnfreezeAppealTest {
protected:
    void SetUp() override
    {
        UnfreezeAppealTest::SetUp();
        platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
    }
    void TearDown() override
    {
        platform::ui::ImagePickerController::setCameraPicture(nullptr);
        platform::ui::AlertView::removeAll();
        UnfreezeAppealTest::TearDown();
    }
    // The frozen login's decision with the sandbox's freeze record, and the appeal flow it opens over
    // the app as the login page opens it.
    std::shared_ptr<UnfreezeViewController> openAppeal(
        const std::string& accountNo, const std::string& goButton)
    {
        const Value details = CsiRole::freezeDetails(appServer().store(), accountNo);
        std::shared_ptr<UnfreezeViewController> page;
        auto host = delegate_->tabBarVC();
        UnfreezeDataManager::analysisUnfreezeInfo(
            Value::dictionary(
                { { "freezeInfoJsonStr", details["unfressInfo"] }, { "riskTypeJsonStr", details["riskType"] },
                    { "accountString", "frozen@plumora.com" }, { "accountNo", accountNo } }),
            [&](bool, const Value& info) {
                page = UnfreezeViewController::initWithUnfreezeInfo(info);
                host->presentViewController(
                    KVProtocolNavigationController::initWithRootViewController(page), false);
            });
        runMainUntilIdle();
        EXPECT_TRUE(driver().tapAlertButton(goButton)) << driver().describeScreen();
        EXPECT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() == nullptr; }));
        EXPECT_TRUE(waitUntil(
            [&] {
                return page
                    && page->fileIDs().size() == page->contentView()->viewModel()->cellViewModels.size();
            },
            30))
            << driver().describeScreen();
        return page;
    }
    // Row, "拍照", the shutter.
    void photograph(const std::shared_ptr<UnfreezeViewController>& page, long row)
    {
        platform::ui::ImagePickerController::setCameraPicture(platform::gfx::Image::imageWithColor(
            platform::gfx::Color::fromHex(0xC9D6E3 + 0x101010 * static_cast<unsigned>(row)),
            { 600.0 + row, 400 }));
        ASSERT_TRUE(driver().selectRow(page->contentView(), { row, 0 })) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapAlertButton("拍照")) << driver().describeScreen();
        ASSERT_TRUE(
            waitUntil([&] { return page->navigationController()->presentedViewController() != nullptr; }));
        advance(1);
        ASSERT_TRUE(driver().tapText(platform::ui::ImagePickerController::kShutterTitle))
            << driver().describeScreen();
        ASSERT_TRUE(
            waitUntil([&] { return page->navigationController()->presentedViewController() == nullptr; }));
        ASSERT_TRUE(waitUntil([&] {
            return page->contentView()->viewModel()->cellViewModels[row]->type == 2;
        })) << row;
    }
    std::string buttonTitle(const std::shared_ptr<UnfreezeViewController>& page)
    {
        const auto& button = page->confirmButton();
        auto attributed = button->attributedTitleForState(platform::ui::ControlStateNormal);
        return attributed ? attributed->string()
                          : button->titleForState(platform::ui::ControlStateNormal).value_or("");
    }
};

TEST_F(UnfreezeAppealFlowTest, AFrozenCardFraudAccountPhotographsFourDocumentsAndTheAppealIsReceived)
{
    const std::string accountNo = "8800012345";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), accountNo, "8800054321"));
    auto page = openAppeal(accountNo, "立即解冻");
    ASSERT_TRUE(page);
    EXPECT_EQ(buttonTitle(page), "还需上传 4 张照片");
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_TRUE(driver().findByText("解冻账户：  frozen@plumora.com"));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/unfreeze-empty.png"));
    for (long row = 0; row < 4; ++row)
        photograph(page, row);
    // A second photo for a slot counts no further.
    photograph(page, 1);
    EXPECT_EQ(page->needFiles(), 0);
    EXPECT_EQ(buttonTitle(page), "提交审核");
    ASSERT_TRUE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/unfreeze-ready.png"));
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(driver().findByText("资料已成功上传")); }, 60))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("我们会在三个工作日内审核完毕"));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/unfreeze-submitted.png"));

    const Value files = CsiRole::latestAppeal(appServer().store(), accountNo);
    ASSERT_TRUE(files.isArray());
    ASSERT_EQ(files.size(), 4u);
    const auto slots = page->contentView()->viewModel()->cellViewModels;
    const std::vector<std::string> codes { "SFZ0", "SFZ1", "YHK0", "WY" };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(files[i]["code"].string(), codes[i]);
        EXPECT_EQ(files[i]["file"].string(), page->fileIDs()[i] + ".jpg");
        EXPECT_EQ(files[i]["added"].string(), "0");
        EXPECT_TRUE(CsiRole::storedFile(appServer().store(), page->fileIDs()[i]));
    }
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, CsiRole::kUploadPath).size(), 4u);

    auto success = std::dynamic_pointer_cast<UploadSuccessViewController>(
        page->navigationController()->topViewController());
    ASSERT_TRUE(success);
    EXPECT_TRUE(success->navigationItem()->hidesBackButton());
    ASSERT_TRUE(driver().tap(success->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return delegate_->tabBarVC()->presentedViewController() == nullptr; }))
        << "完成 closes the whole appeal";
}

TEST_F(UnfreezeAppealFlowTest, ARejectedAppealAsksOnlyForTheMissingDocumentAndResendsTheKeptOnes)
{
    const std::string accountNo = "8800054321";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), "8800012345", accountNo));
    auto page = openAppeal(accountNo, "去补充");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->contentView()->viewModel()->cellViewModels.size(), 1u);
    EXPECT_EQ(buttonTitle(page), "还需上传 1 张照片");
    photograph(page, 0);
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(driver().findByText("资料已成功上传")); }, 60))
        << driver().describeScreen();
    const Value files = CsiRole::latestAppeal(appServer().store(), accountNo);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].toJSON(),
        Value::dictionary({ { "code", "JZ0" }, { "file", page->fileIDs()[0] + ".jpg" }, { "added", "1" } })
            .toJSON());
    const char* kept[][2]
        = { { "YSFZ0", "DEMO0001.jpg" }, { "YSFZ1", "DEMO0002.jpg" }, { "WYJT", "DEMO0003.jpg" } };
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(files[i + 1].toJSON(),
            Value::dictionary({ { "code", kept[i][0] }, { "file", kept[i][1] }, { "added", "0" } }).toJSON());
}

TEST_F(UnfreezeAppealFlowTest, AFailedUploadShowsItsTipAndSendsNoAppealUntilTheNextTry)
{
    const std::string accountNo = "8800054321";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), "8800012345", accountNo));
    auto page = openAppeal(accountNo, "去补充");
    ASSERT_TRUE(page);
    photograph(page, 0);
    appServer().setFault(
        HostRole::BackEnd, CsiRole::kUploadPath, { sandbox::SandboxServer::Fault::Kind::DropConnection });
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    ASSERT_TRUE(waitUntil(
        [&] { return static_cast<bool>(driver().findByText(UnfreezeViewController::kUploadFailed)); }, 60))
        << driver().describeScreen();
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, CsiRole::kSubmitPath).empty());
    EXPECT_TRUE(CsiRole::latestAppeal(appServer().store(), accountNo).isNull());
    appServer().clearFaults();
    advance(10);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(driver().findByText("资料已成功上传")); }, 60))
        << driver().describeScreen();
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, CsiRole::kSubmitPath).size(), 1u);
}

TEST_F(UnfreezeAppealFlowTest, CancelClosesAtOnceWithoutPhotosAndAsksOnceOneIsChosen)
{
    const std::string accountNo = "8800012345";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), accountNo, "8800054321"));
    auto page = openAppeal(accountNo, "立即解冻");
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tapText("取消")) << driver().describeScreen();
    ASSERT_TRUE(waitUntil([&] { return delegate_->tabBarVC()->presentedViewController() == nullptr; }));

    page = openAppeal(accountNo, "立即解冻");
    ASSERT_TRUE(page);
    photograph(page, 0);
    ASSERT_TRUE(driver().tapText("取消")) << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_TRUE(BBAlertView::getStackTopAlertView()) << "a chosen photo asks first";
    EXPECT_EQ(alertMessage(), platform::Bundle::main().localizedString("confirmToQuitUnfreeze"));
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    ASSERT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() == nullptr; }));
    EXPECT_TRUE(delegate_->tabBarVC()->presentedViewController());
    ASSERT_TRUE(driver().tapText("取消"));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    ASSERT_TRUE(waitUntil([&] { return delegate_->tabBarVC()->presentedViewController() == nullptr; }));
}

TEST_F(UnfreezeAppealFlowTest, FailedPreparationClosesThePage)
{
    const std::string accountNo = "8800012345";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), accountNo, "8800054321"));
    appServer().setFault(
        HostRole::BackEnd, CsiRole::kFileIdPath, { sandbox::SandboxServer::Fault::Kind::DropConnection });
    const Value details = CsiRole::freezeDetails(appServer().store(), accountNo);
    auto page = UnfreezeViewController::initWithUnfreezeInfo(
        Value::dictionary({ { "riskType", "CARD_CHEAT" }, { "hasApp", "0" }, { "accountNo", accountNo } }));
    delegate_->tabBarVC()->presentViewController(
        KVProtocolNavigationController::initWithRootViewController(page), false);
    ASSERT_TRUE(waitUntil([&] { return alertMessage() == UnfreezeViewController::kPreparationFailed; }, 30))
        << driver().describeScreen();
    appServer().clearFaults();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    ASSERT_TRUE(waitUntil([&] { return delegate_->tabBarVC()->presentedViewController() == nullptr; }));
}

TEST_F(UnfreezeAppealFlowTest, AFrozenLoginReportsItsAppealRecordAndOpensTheAppeal)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    signInDemo();
    UserCenter::defaultCenter().setUserInfoDTO(nullptr);
    ASSERT_TRUE(appServer().store().execute(
        "UPDATE login_accounts SET freeze_status = '1' WHERE alias = ?", { Value(demo.loginName) }));
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), demo.accountNo, "8800054321"));
    // A protected page sends the remembered user through the silent login, which finds the freeze.
    auto navigation
        = std::dynamic_pointer_cast<KVAuthNavigationController>(delegate_->tabBarVC()->homeNavigationVC());
    ASSERT_TRUE(navigation);
    navigation->pushViewController(KVPageClassRegistry::makePage("KVCreditCardRootViewController"), false);
    ASSERT_TRUE(
        waitUntil([&] { return alertMessage() == "您的账户已冻结，建议您上传资料\n进行自助解冻"; }, 60))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("立即解冻"));
    ASSERT_TRUE(waitFor<UnfreezeViewController>(60)) << driver().describeScreen();
    auto page = std::dynamic_pointer_cast<UnfreezeViewController>(driver().topPage());
    EXPECT_EQ(page->unfreezeInfoDic()["accountNo"].string(), demo.accountNo);
    EXPECT_EQ(page->unfreezeInfoDic()["riskType"].string(), "CARD_CHEAT");
    EXPECT_EQ(clicks_, std::vector<std::string> { "060104" });
}

TEST_F(UnfreezeAppealFlowTest, TheTableStartsUnderTheBarAndTheHotlineOfTheSettingDialsOrSaysWhyNot)
{
    const std::string accountNo = "8800012345";
    ASSERT_TRUE(CsiRole::seedDemo(appServer().store(), accountNo, "8800054321"));
    RealNameSettings::setServiceHotline("400-123-4567");
    auto page = openAppeal(accountNo, "立即解冻");
    ASSERT_TRUE(page);
    auto navigation = page->navigationController();
    ASSERT_TRUE(navigation);
    // No strip between the bar and the table, whether or not the status bar shows.
    for (bool statusBarHidden : { false, true }) {
        platform::ui::Application::shared().setStatusBarHidden(statusBarHidden);
        navigation->view()->setNeedsLayout();
        navigation->view()->layoutIfNeeded();
        page->view()->setNeedsLayout();
        page->view()->layoutIfNeeded();
        runMainUntilIdle();
        const auto table = page->contentView()->convertRectToView(page->contentView()->bounds(), nullptr);
        const auto bar
            = navigation->navigationBar()->convertRectToView(navigation->navigationBar()->bounds(), nullptr);
        EXPECT_DOUBLE_EQ(table.origin.y, bar.maxY()) << "status bar hidden " << statusBarHidden;
        const auto button
            = page->confirmButton()->convertRectToView(page->confirmButton()->bounds(), nullptr);
        EXPECT_LE(table.maxY(), button.origin.y) << "the table ends above the button";
    }
    platform::ui::Application::shared().setStatusBarHidden(false);
    navigation->view()->setNeedsLayout();
    navigation->view()->layoutIfNeeded();
    page->view()->setNeedsLayout();
    page->view()->layoutIfNeeded();

    // The tips end with the number; a tap on it dials where the device can.
    auto content = page->contentView();
    content->setContentOffset(
        { 0, std::max(0.0, content->contentSize().height - content->bounds().size.height) });
    runMainUntilIdle();
    auto tips = page->contentView()->promptView();
    ASSERT_TRUE(tips);
    EXPECT_NE(tips->attributedText().string().find("4.如有疑问请咨询 400-123-4567。"), std::string::npos);
    std::optional<platform::gfx::Point> onNumber;
    for (double y = 0; y < tips->bounds().size.height && !onNumber; y += 2)
        for (double x = 0; x < tips->bounds().size.width && !onNumber; x += 2)
            if (tips->linkAtPoint({ x, y }) == std::optional<std::string>("tel://400-123-4567"))
                onNumber = platform::gfx::Point { x + 1, y + 1 };
    ASSERT_TRUE(onNumber) << "the number carries the dialling address";
    const auto screenPoint = tips->convertPointToView(*onNumber, nullptr);
    ASSERT_TRUE(driver().isVisible(*tips)) << driver().describeScreen();
    auto& application = platform::ui::Application::shared();
    const auto opened = application.openedURLs().size();
    ASSERT_TRUE(driver().tapAt(screenPoint)) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(application.openedURLs().size(), opened) << "no dialling on a device without calls";
    EXPECT_TRUE(driver().findByText("您的设备不支持拨打电话:400-123-4567")) << driver().describeScreen();
    ASSERT_TRUE(waitUntil([&] { return !driver().findByText("您的设备不支持拨打电话:400-123-4567"); }, 10));
    application.setInstalledSchemes({ "tel" });
    ASSERT_TRUE(driver().tapAt(screenPoint)) << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_EQ(application.openedURLs().size(), opened + 1);
    EXPECT_EQ(application.openedURLs().back(), "tel://400-123-4567");
    application.setInstalledSchemes({});
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/unfreeze-hotline.png"));
}

} // namespace
