#pragma once

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Testing/PlatformTest.h"

// A fixed Chinese locale and zone, the manual clock, a fresh home and the app's bundle, so that
// formatting, date arithmetic and the shipped tables do not depend on the machine.
class ChineseLocaleTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        savedLocale_ = platform::Locale::current().identifier();
        platform::Locale::setCurrent(platform::Locale("zh_CN"));
        platform::TimeZone::setDefault(*platform::TimeZone::named("Asia/Shanghai"));
        platform::Bundle::setMainPath(WALLET_RESOURCES_DIR);
    }

    void TearDown() override
    {
        platform::Bundle::setMainPath("");
        platform::TimeZone::resetDefault();
        platform::Locale::setCurrent(platform::Locale(savedLocale_));
        PlatformTest::TearDown();
    }

private:
    std::string savedLocale_;
};
