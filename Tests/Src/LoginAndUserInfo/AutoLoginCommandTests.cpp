#include "Src/LoginAndUserInfo/Control/AutoLoginCommand.h"

#include "LoginTestSupport.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

using platform::Value;
using sandbox::HostRole;
using sandbox::LoginRole;

namespace logintest {
namespace {

class AutoLoginCommandTest : public LoginFlowTest {
protected:
    std::shared_ptr<AutoLoginCommand> run(long type)
    {
        auto command = Command::command<AutoLoginCommand>();
        command->setType(type);
        std::shared_ptr<AutoLoginCommand> result;
        CommandManage::excuteCommand(command, [&result](const std::shared_ptr<Command>& done) {
            result = std::dynamic_pointer_cast<AutoLoginCommand>(done);
        });
        EXPECT_TRUE(runMainUntil([&result] { return result != nullptr; }));
        return result;
    }
    // A token and cookies from an earlier password login; nothing in memory.
    void remember()
    {
        auto demo = LoginRole::demoAccount();
        bool done = false;
        KVPassportLoginService::beginPassportLoginWithUsername(
            demo.loginName, demo.password, std::nullopt, "", "", [&done](const Value&) { done = true; },
            [&done](long, const std::string&, const std::optional<Value>&) { done = true; });
        ASSERT_TRUE(runMainUntil([&done] { return done; }));
        ASSERT_TRUE(UserCenter::defaultCenter().isLogined());
        UserCenter::defaultCenter().reset();
        loginServer().clearLog();
        shell_->lastLoginTimes.clear();
    }
    std::size_t rememberMeRequests() const
    {
        return loginServer().receivedRequests(HostRole::BackEnd, LoginRole::kRememberMePath).size();
    }
};

TEST_F(AutoLoginCommandTest, NoUsableNameOrNoNetworkFailsWithoutARequest)
{
    remember();
    struct Case {
        const char* label;
        std::string name;
        bool reachable;
    };
    const std::vector<Case> cases = { { "blank name", "   ", true }, { "empty name", "", true },
        { "no network", LoginRole::demoAccount().loginName, false } };
    for (const auto& c : cases) {
        Config::currentConfig().setUsername(c.name);
        platform::net::Reachability::shared().setStatus(c.reachable
                ? platform::net::Reachability::Status::ReachableViaWiFi
                : platform::net::Reachability::Status::NotReachable);
        runMainUntilIdle();
        auto result = run(KVPassportLoginService::kAutoLoginTypeOnDemand);
        ASSERT_TRUE(result) << c.label;
        EXPECT_FALSE(result->autoLoginSuccess()) << c.label;
        EXPECT_EQ(result->errorstr().value_or(""), AutoLoginCommand::kNoLoginNameMessage) << c.label;
        EXPECT_EQ(rememberMeRequests(), 0u) << c.label;
    }
    // The start is stamped even when nothing is sent.
    EXPECT_EQ(shell_->lastLoginTimes.size(), cases.size());
}

TEST_F(AutoLoginCommandTest, SuccessSignsInAndGivesFreezeInformationOnlyForAFrozenAccount)
{
    remember();
    auto plain = run(KVPassportLoginService::kAutoLoginTypeLaunch);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->autoLoginSuccess());
    EXPECT_FALSE(plain->errorstr());
    EXPECT_FALSE(plain->moreInfo());
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());

    loginServer().store().execute("UPDATE login_accounts SET freeze_status = '1'");
    auto frozen = run(KVPassportLoginService::kAutoLoginTypeLaunch);
    ASSERT_TRUE(frozen && frozen->moreInfo());
    EXPECT_EQ((*frozen->moreInfo())["accountString"].string(), LoginRole::demoAccount().loginName);
    EXPECT_EQ((*frozen->moreInfo())["accountNo"].string(), LoginRole::demoAccount().accountNo);
    EXPECT_EQ((*frozen->moreInfo())["freezeInfoJsonStr"].string(), "");
    EXPECT_TRUE(UserCenter::defaultCenter().userInfoDTO()->isAccountFreeze());
}

TEST_F(AutoLoginCommandTest, RefusalCarriesTheMessage)
{
    remember();
    loginRole().endTokens(LoginRole::demoAccount().loginName);
    auto result = run(KVPassportLoginService::kAutoLoginTypeKeepAlive);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->autoLoginSuccess());
    EXPECT_EQ(result->errorstr().value_or(""), "抱歉，服务器忙，请稍后重试。(LTOOKEN_UNUSABLE)");
    EXPECT_EQ(rememberMeRequests(), 1u);
}

} // namespace
} // namespace logintest
