// The checkout's amount rules as the field applies them, the yuan-to-fen text and the order's fields.

#include "Src/MerchantCode/Controller/MerchantCodePayViewController.h"
#include "Src/MerchantCode/Model/MerchantCodePayService.h"

#include "Platform/Foundation/Text.h"

#include <gtest/gtest.h>

namespace {

// Types the text one character after another, as a keyboard does; answers what the field holds.
std::string typeAll(const std::string& keys)
{
    std::string field;
    for (char key : keys) {
        std::string accepted;
        const platform::Range end { platform::Text::length(field), 0 };
        if (MerchantCodePayViewController::amountEditAllowed(field, end, std::string(1, key), &accepted))
            field = accepted;
    }
    return field;
}

TEST(MerchantCodeAmountTest, TypedAmountsKeepSixIntegerDigitsAndTwoDecimals)
{
    const struct {
        const char* keys;
        const char* field;
    } cases[] = {
        { "0", "0" },
        { "00", "0" }, // a second leading zero is refused
        { "05", "0" },
        { "0.5", "0.5" },
        { "123456", "123456" },
        { "1234567", "123456" }, // a seventh integer digit
        { "123456.78", "123456.78" },
        { "12.345", "12.34" }, // a third decimal
        { "1.2.3", "1.23" }, // a second point
        { ".5", "5" }, // a point first
        { "12a3", "123" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeAll(c.keys), c.field) << c.keys;
}

TEST(MerchantCodeAmountTest, PastedTextIsJudgedAndEntersWithoutBlanks)
{
    std::string accepted;
    EXPECT_FALSE(MerchantCodePayViewController::amountEditAllowed("", { 0, 0 }, "1.234", &accepted));
    EXPECT_TRUE(MerchantCodePayViewController::amountEditAllowed("", { 0, 0 }, "1 2.5", &accepted));
    EXPECT_EQ(accepted, "12.5");
    EXPECT_FALSE(MerchantCodePayViewController::amountEditAllowed("1.2", { 1, 0 }, ".", &accepted));
    // A text with two points, however it got there, is refused.
    EXPECT_FALSE(MerchantCodePayViewController::amountEditAllowed("1.", { 0, 0 }, "2.", &accepted));
}

TEST(MerchantCodeAmountTest, YuanBecomeFenAndZeroIsNotPayable)
{
    const struct {
        const char* yuan;
        const char* fen;
    } cases[] = { { "12", "1200" }, { "12.5", "1250" }, { "12.", "1200" }, { "0.05", "005" },
        { "0.5", "050" }, { "123456.78", "12345678" } };
    for (const auto& c : cases)
        EXPECT_EQ(MerchantCodePayViewController::convertYuanToFen(c.yuan), c.fen) << c.yuan;
    for (const char* text : { "", "0", "0.00", "0." })
        EXPECT_FALSE(MerchantCodePayViewController::isPayableAmount(text)) << text;
    for (const char* text : { "0.01", "5", "1,234.5" })
        EXPECT_TRUE(MerchantCodePayViewController::isPayableAmount(text)) << text;
}

TEST(MerchantCodeAmountTest, TheOrderCarriesOnlySetFieldsAndRefusesValuesThatWouldBreakIt)
{
    QRCodeUserDTO record;
    record.merchantNo = "M001";
    record.goodsAmount = "1250";
    record.note = "";
    auto fields = MerchantCodePayService::orderFields(record);
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->contains("payerUserNo"));
    EXPECT_TRUE(fields->contains("payerUserName"));
    EXPECT_EQ((*fields)["salerMerchantNo"].string(), "M001");
    EXPECT_EQ((*fields)["orderAmount"].string(), "1250");
    EXPECT_FALSE(fields->contains("remark"));
    EXPECT_FALSE(fields->contains("merchantShopName"));
    record.note = "a=1&orderAmount=1";
    EXPECT_FALSE(MerchantCodePayService::orderFields(record));
}

} // namespace
