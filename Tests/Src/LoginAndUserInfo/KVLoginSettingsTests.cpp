#include "Src/LoginAndUserInfo/KVLoginSettings.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

#include <gtest/gtest.h>

namespace {

class KVLoginSettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        KVNetworkSettings::reset();
        KVLoginSettings::reset();
    }
};

TEST_F(KVLoginSettingsTest, OneBaseResolvesBothPathFormsWithoutDoubling)
{
    struct Case {
        std::string base, path, url;
    };
    const std::vector<Case> cases = {
        { "https://h:1", "loginc/loginByUserAlias.do", "https://h:1/ridozaze/loginc/loginByUserAlias.do" },
        { "https://h:1", "/ridozaze/register/quickRegister.do",
            "https://h:1/ridozaze/register/quickRegister.do" },
        { "https://h:1/ridozaze/", "loginc/loginByUserAlias.do",
            "https://h:1/ridozaze/loginc/loginByUserAlias.do" },
        { "https://h:1/ridozaze/", "/ridozaze/register/quickRegister.do",
            "https://h:1/ridozaze/register/quickRegister.do" },
        { "https://h:1/ridozaze", "ridozaze/a.do", "https://h:1/ridozaze/a.do" },
        { "https://h:1/", "/password/getRandomPwd.do", "https://h:1/ridozaze/password/getRandomPwd.do" },
    };
    for (const auto& c : cases) {
        KVNetworkSettings::setBackEndBaseURL(c.base);
        EXPECT_EQ(KVLoginSettings::backEndURL(c.path), c.url) << c.base << " + " << c.path;
    }
}

TEST_F(KVLoginSettingsTest, FormerlyPlainOperationsStayOnHTTPSUnlessAPlainBaseIsSet)
{
    KVNetworkSettings::setBackEndBaseURL("https://wallet.example.com");
    EXPECT_EQ(KVPassportLoginService::randomKeyURL(),
        "https://wallet.example.com/ridozaze/password/getRandomPwd.do");
    EXPECT_EQ(KVPassportLoginService::needVerifyCodeURL(),
        "https://wallet.example.com/ridozaze/loginc/needVerifyCode.do");
    KVLoginSettings::setPlainBackEndBaseURL("http://wallet.example.com/ridozaze/");
    EXPECT_EQ(KVPassportLoginService::randomKeyURL(),
        "http://wallet.example.com/ridozaze/password/getRandomPwd.do");
    EXPECT_EQ(KVPassportLoginService::passwordLoginURL(),
        "https://wallet.example.com/ridozaze/loginc/loginByUserAlias.do");
}

TEST_F(KVLoginSettingsTest, PassportPathsAndKeys)
{
    for (const std::string base : { "https://p:2", "https://p:2/", "https://p:2/ids", "https://p:2/ids/" }) {
        KVNetworkSettings::setPassportBaseURL(base);
        EXPECT_EQ(KVPassportLoginService::logoutURL(), "https://p:2/ids/logout") << base;
    }
    EXPECT_EQ(KVLoginSettings::loginPublicKey().size(), 392u);
    KVLoginSettings::setLoginPublicKey("abc");
    EXPECT_EQ(KVLoginSettings::loginPublicKey(), "abc");
    KVLoginSettings::reset();
    EXPECT_EQ(KVLoginSettings::loginPublicKey().size(), 392u);
    EXPECT_EQ(std::string(KVLoginSettings::kLoginKeyFileName), "sec_qav_passport.pub");
}

TEST_F(KVLoginSettingsTest, AKeySourceIsAskedAtEachUseInsteadOfTheSetKey)
{
    int asked = 0;
    KVLoginSettings::setLoginPublicKey("set");
    KVLoginSettings::setLoginPublicKeySource([&asked] { return "made" + std::to_string(++asked); });
    EXPECT_EQ(asked, 0) << "handing the source over asks it nothing";
    EXPECT_EQ(KVLoginSettings::loginPublicKey(), "made1");
    EXPECT_EQ(KVLoginSettings::loginPublicKey(), "made2");
    KVLoginSettings::setLoginPublicKeySource(nullptr);
    EXPECT_EQ(KVLoginSettings::loginPublicKey(), "set");
    KVLoginSettings::setLoginPublicKeySource([] { return std::string("made"); });
    KVLoginSettings::reset();
    EXPECT_EQ(KVLoginSettings::loginPublicKey().size(), 392u) << "a reset forgets the source";
}

} // namespace

#include "Platform/Foundation/Home.h"
#include "Platform/Testing/PlatformTest.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"

namespace {

class LoginKeyFolderTest : public platform::testing::PlatformTest { };

TEST_F(LoginKeyFolderTest, TheSandboxLoginKeyIsKeptInItsFolder)
{
    const std::string folder = platform::Home::root() + "/sandbox-keys";
    auto first = sandbox::LoginRole::loginKeysIn(folder);
    auto again = sandbox::LoginRole::loginKeysIn(folder);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->publicKeyBase64().size(), 392u);
    EXPECT_EQ(first->publicKeyBase64(), again->publicKeyBase64());
    // Not the wallet key of the same folder.
    auto wallet = sandbox::WalletKeyPair::ensure(folder);
    ASSERT_TRUE(wallet);
    EXPECT_NE(wallet->publicKeyBase64(), first->publicKeyBase64());
}

} // namespace
