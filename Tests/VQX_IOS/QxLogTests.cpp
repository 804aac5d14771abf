#include "VQX_IOS/QxLog.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* name;
    const char* line;
    const char* masked;
};

class QxLogMaskTest : public ::testing::TestWithParam<MaskCase> { };

TEST_P(QxLogMaskTest, MasksPersonalData)
{
    EXPECT_EQ(QxLog::mask(GetParam().line), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(Lines, QxLogMaskTest,
    ::testing::Values(MaskCase { "PhoneNumber", "login 13812345678 ok", "login 138****5678 ok" },
        MaskCase { "CardNumber", "card 6222020200112233445", "card 622************3445" },
        MaskCase { "MemberNumber", "member 20160918", "member ******18" },
        MaskCase { "ShortNumbersStay", "uploaVQXInformation:20个 page 123456",
            "uploaVQXInformation:20个 page 123456" },
        MaskCase { "DeviceIdentifier", "id=E621E1F8-C36C-495A-93FC-0C247A3E6E5F|x",
            "id=E621********-****-****-****-************|x" },
        MaskCase { "Email", "user alice.w@example.com", "user a******@example.com" },
        MaskCase { "PlainText", "Set Prd Server Successfully", "Set Prd Server Successfully" },
        MaskCase { "Separators", "E1|a$@$b$@$id", "E1|a$@$b$@$id" }),
    [](const auto& info) { return std::string(info.param.name); });

class QxLogTest : public MonitoringTest { };

TEST_F(QxLogTest, LinesFollowTheSwitchExceptTheAlwaysLines)
{
    VQXIOSKVDataCollection::setLogOpenOrClose(false);
    QxLog::log("quiet");
    QxLog::always("always");
    VQXIOSKVDataCollection::setLogOpenOrClose(true);
    QxLog::log("loud");
    EXPECT_EQ(logMessages(), (std::vector<std::string> { "always", "loud" }));
}

TEST_F(QxLogTest, WrittenLinesCarryNoIdentifierInTheClear)
{
    std::string id = QXIOSSystemInfo::shareInstance().UUID();
    QxLog::log("device " + id + " user 13812345678");
    ASSERT_EQ(logMessages().size(), 1u);
    EXPECT_EQ(logMessages().front().find(id), std::string::npos);
    EXPECT_EQ(logMessages().front().find("13812345678"), std::string::npos);
}

} // namespace
