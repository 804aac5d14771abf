// The static host's bank icons: each bank the card records name has its picture in both sets, every
// size asked gets it, and nothing outside the set is read.
#include "Sandbox/Backend/Static/BankIconRole.h"

#include "Platform/Foundation/Data.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sandbox::BankIconRole;
using sandbox::SandboxRequest;

sandbox::SandboxReply ask(const std::string& rest)
{
    SandboxRequest request;
    request.method = "GET";
    request.path = std::string(BankIconRole::kPrefix) + rest;
    return BankIconRole::iconReply(request);
}

TEST(BankIconRoleTest, EveryBankOfTheCardRecordsHasItsPictureInEachSetAndSize)
{
    // The short names the sandbox's card records and bank lists give their banks.
    for (const char* bank : { "ICBC", "ABC", "BOC", "CCB", "CMB", "COMM", "PSBC", "CIB", "CMBC", "SPDB" }) {
        for (const char* folder : { "80px", "120px", "white80px" }) {
            SCOPED_TRACE(std::string(folder) + "/" + bank);
            const auto reply = ask(std::string(folder) + "/" + bank + ".png");
            ASSERT_EQ(reply.status, 200);
            EXPECT_EQ(reply.contentType, "image/png");
            auto picture
                = platform::gfx::Image::imageWithData(platform::Data(reply.body.begin(), reply.body.end()));
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->pixelWidth(), 80);
        }
    }
    // The white mark is another picture than the coloured one.
    EXPECT_NE(ask("80px/ICBC.png").body, ask("white80px/ICBC.png").body);
}

TEST(BankIconRoleTest, AnUnknownBankOrAPathOutsideTheSetIsNotFound)
{
    for (const char* rest : { "80px/NOBANK.png", "80px/../80px/ICBC.png", "80px/..%2FICBC.png",
             "80px/ICBC.gif", "black80px/ICBC.png", "px/ICBC.png", "80px/", "80px", "80px/ICBC.png/x",
             "../BankIconRole.cpp" }) {
        EXPECT_EQ(ask(rest).status, 404) << rest;
    }
}

} // namespace
