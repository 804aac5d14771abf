#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageLoader.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Injection/Injector.h"
#include "Platform/Testing/PlatformTest.h"
#include "PlumoraCommonLibs/Config/Config.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

class UserRecordTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::UserDefaults::resetStandard();
        Config::currentConfig().relaunch();
        UserCenter::defaultCenter().reset();
    }
    void TearDown() override
    {
        EGOImageLoader::sharedImageLoader().reset();
        UserCenter::defaultCenter().reset();
        PlatformTest::TearDown();
    }
    static std::shared_ptr<UserInfoDTO> decode(const Value& reply)
    {
        return CommonDTO::dtoFromDic<UserInfoDTO>(reply);
    }
};

TEST_F(UserRecordTest, FreezeLimitAndActiveFlagsFollowTheirTexts)
{
    struct Case {
        const char* key;
        std::optional<Value> value;
        bool freeze, found, active;
    };
    const std::vector<Case> cases = {
        { "accountFreezeStatus", Value(""), true, false, false },
        { "accountFreezeStatus", Value("0"), false, false, false },
        { "accountFreezeStatus", Value("1"), true, false, false },
        { "accountFreezeStatus", std::nullopt, false, false, false },
        { "accountFreezeStatus", Value("null"), false, false, false },
        { "limitLoginStatus", Value("0"), false, true, false },
        { "limitLoginStatus", Value("1"), false, false, false },
        { "isUserInfoFull", Value("1"), false, false, true },
        { "isUserInfoFull", Value("true"), false, false, false },
        { "isUserInfoFull", Value("0"), false, false, false },
    };
    for (const auto& c : cases) {
        Value reply = Value::dictionary();
        if (c.value)
            reply.set(c.key, *c.value);
        auto record = decode(reply);
        EXPECT_EQ(record->isAccountFreeze(), c.freeze)
            << c.key << " " << (c.value ? c.value->description() : "absent");
        EXPECT_EQ(record->isFoundFreeze(), c.found) << c.key;
        EXPECT_EQ(record->isActive(), c.active) << c.key;
    }
}

TEST_F(UserRecordTest, AuthFlagTable)
{
    struct Case {
        std::optional<std::string> flag;
        int status, level;
    };
    const std::vector<Case> cases = { { "0", 0, 2 }, { "2", 2, 3 }, { "3", 3, 2 }, { "5", 5, 1 },
        { "9", 4, 1 }, { "", 4, 1 }, { std::nullopt, 4, 1 } };
    for (const auto& c : cases) {
        Value reply = Value::dictionary();
        if (c.flag)
            reply.set("authFlag", *c.flag);
        auto record = decode(reply);
        EXPECT_EQ(record->IDIdentifyStatusFlag(), c.status) << c.flag.value_or("absent");
        EXPECT_EQ(record->Export_User_IdentifyFlag(), c.level) << c.flag.value_or("absent");
    }
}

TEST_F(UserRecordTest, BirthDateFromTheIdNumberAndTheBirthdayDefault)
{
    auto& defaults = platform::UserDefaults::standard();
    auto eighteen = decode(Value::dictionary({ { "birthDate", "0101" }, { "idNo", "110101199003072316" } }));
    EXPECT_EQ(eighteen->birthDate(), "0307");
    EXPECT_EQ(defaults.stringForKey("birthday"), "03-07");
    auto fifteen = decode(Value::dictionary({ { "idNo", "110101900512231" } }));
    EXPECT_EQ(fifteen->birthDate(), "0512");
    EXPECT_EQ(defaults.stringForKey("birthday"), "05-12");
    auto sixteen = decode(Value::dictionary({ { "birthDate", "1224" }, { "idNo", "1101011990030723" } }));
    EXPECT_EQ(sixteen->birthDate(), "");
    EXPECT_EQ(defaults.stringForKey("birthday"), "05-12");
    EXPECT_EQ(UserInfoDTO::getBirthDate(std::nullopt), "");
}

TEST_F(UserRecordTest, CustomerNumberHeadAndSettingCopies)
{
    const auto loadsBefore = EGOImageLoader::sharedImageLoader().loadsStarted();
    auto numeric = decode(Value::dictionary({ { "custNo", 100200300 }, { "alias", "13800138000" },
        { "name", "王小明" }, { "accountBalance", "12.50" }, { "bindMobile", "13800138000" },
        { "userIconURL", "https://127.0.0.1:1/h.png" } }));
    // The head picture is loaded into the image cache (a closed loopback port: it fails at once).
    EXPECT_EQ(EGOImageLoader::sharedImageLoader().loadsStarted(), loadsBefore + 1);
    // The failure is delivered before the test ends: a load whose delivery is dropped with the test's
    // run loop keeps its task and session alive for each other.
    EXPECT_TRUE(runMainUntil(
        [] { return !EGOImageLoader::sharedImageLoader().isLoadingImageURL("https://127.0.0.1:1/h.png"); }));
    EXPECT_EQ(numeric->custNum().value_or("none"), "100200300");
    EXPECT_EQ(numeric->bazarAccount(), "100200300");
    EXPECT_EQ(numeric->phoneNo(), "13800138000");
    EXPECT_EQ(numeric->isBindMobile(), "13800138000");
    EXPECT_EQ(numeric->nickName(), "王小明");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("sysHeadId"), "https://127.0.0.1:1/h.png");
    auto& config = Config::currentConfig();
    EXPECT_EQ(config.alias(), "13800138000");
    EXPECT_EQ(config.accountBalance(), "12.50");
    EXPECT_EQ(config.nickName(), "王小明");

    auto none = decode(Value::dictionary());
    EXPECT_FALSE(none->custNum().has_value());
    EXPECT_EQ(none->bazarAccount(), "");
    EXPECT_EQ(none->plicFlag(), "0");
    EXPECT_TRUE(none->isRequstOpenaccount());
    // A reply without "alias" still writes the setting, empty.
    EXPECT_EQ(config.alias(), "");
}

TEST_F(UserRecordTest, SessionBeforeLoginAndAfterLogout)
{
    auto& center = UserCenter::defaultCenter();
    EXPECT_FALSE(center.isLogined());
    ASSERT_NE(center.userInfoDTO(), nullptr);
    EXPECT_EQ(center.userInfoDTO()->logonId(), "");
    EXPECT_EQ(center.getLoginId(), "");
    EXPECT_EQ(center.getRandomString(), "");
    EXPECT_EQ(center.orderMode(), -1);
    EXPECT_EQ(center.wherefrom(), 0);
    EXPECT_EQ(center.plumoroStatus(), 0);

    auto record
        = decode(Value::dictionary({ { "alias", "(null)" }, { "name", "null" }, { "accountNo", "8800" } }));
    record->setLogonId("(null)");
    center.setRandomString("abcdefghijklmnop");
    center.setUserInfoDTO(record);
    EXPECT_TRUE(center.isLogined());
    EXPECT_EQ(center.getLoginId(), "");
    EXPECT_EQ(center.getQavAccoutNO(), "8800");
    center.setUserInfoDTO(nullptr);
    EXPECT_FALSE(center.isLogined());
    EXPECT_EQ(center.userInfoDTO(), nullptr);
    EXPECT_EQ(center.getRandomString(), "abcdefghijklmnop");
    EXPECT_EQ(center.getQavAccoutNO(), "");
    // The container hands out the same session.
    auto bound = platform::Injector::defaultInjector().getObject<KVUserInfoProtocol>();
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->getRandomString(), "abcdefghijklmnop");
}

TEST_F(UserRecordTest, WalletStatusReadAndWrite)
{
    struct Case {
        std::string logonId, email, phone, active;
        int status;
    };
    const std::vector<Case> cases = {
        { "13800138000", "", "", "1", 1 },
        { "13800138000", "", "13800138000", "1", 6 },
        { "13800138000", "", "13800138000", "0", 4 },
        { "a@b.cn", "0", "13800138000", "1", 2 },
        { "a@b.cn", "1", "", "1", 3 },
        { "a@b.cn", "1", " 1", "0", 5 },
        { "a@b.cn", "yes", "1", "true", 7 },
    };
    auto& center = UserCenter::defaultCenter();
    for (const auto& c : cases) {
        auto record = std::make_shared<UserInfoDTO>();
        record->setLogonId(c.logonId);
        record->setEmailStatus(c.email);
        record->setIsBindMobile(c.phone);
        record->setQavStatuss(c.active);
        center.setUserInfoDTO(record);
        EXPECT_EQ(center.plumoroStatus(), c.status)
            << c.logonId << "/" << c.email << "/" << c.phone << "/" << c.active;
    }

    auto record = std::make_shared<UserInfoDTO>();
    record->setLogonId("13800138000");
    record->setIsBindMobile("13800138000");
    record->setQavStatuss("0");
    record->setEmailStatus("x");
    center.setUserInfoDTO(record);
    ASSERT_EQ(center.plumoroStatus(), 4);
    center.setPlumoroStatus(6);
    EXPECT_EQ(record->qavStatuss(), "1");
    EXPECT_EQ(record->emailStatus(), "x");
    center.setPlumoroStatus(9);
    EXPECT_EQ(record->qavStatuss(), "0");
    EXPECT_EQ(record->emailStatus(), "0");
    record->setQavStatuss("kept");
    center.setPlumoroStatus(9);
    EXPECT_EQ(record->qavStatuss(), "kept");
}

} // namespace
