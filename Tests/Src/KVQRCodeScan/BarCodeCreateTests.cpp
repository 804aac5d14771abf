// The code images: a QR code five times the asked size with sharp modules that reads back, a
// Code 128 bar code of exactly the asked width that reads back, and nothing for what cannot be drawn.

#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"

#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::gfx::Codes;

// The picture is five times the asked 188, hence 940 on each side. The reading back runs on the
// same image as the shade check.
TEST(BarCodeCreateTest, AQRCodeAskedAt188IsDrawn940WideSharpAndReadsBack)
{
    const std::string code = "8321234567890123456";
    auto image = BarCodeCreate::createQRCodeImageWithString(code, { 188, 188 });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 940);
    EXPECT_EQ(image->pixelHeight(), 940);
    // No smoothing: every pixel is black or white.
    std::set<unsigned> shades;
    // Rows step by 7 and columns by 3, so about 42,000 of the 883,600 pixels are looked at, spread
    // over the whole picture.
    for (int y = 0; y < 940; y += 7)
        for (int x = 0; x < 940; x += 3) {
            const auto colour = image->colorAtPixel(x, y);
            // Adding 0.5 before the cast rounds to the nearest of 0 to 255. Only red is read, so a
            // grey from smoothing would add a third shade.
            shades.insert(static_cast<unsigned>(colour.red() * 255 + 0.5));
        }
    // Both shades must turn up, so a blank picture fails too.
    EXPECT_EQ(shades, (std::set<unsigned> { 0, 255 }));
    const auto readings = Codes::readCodes(*image);
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].text, code);
}

TEST(BarCodeCreateTest, ABarCodeHasTheAskedSizeAndReadsBack)
{
    // In Code 128, 18 digits pack into nine pairs. A 19th costs two more symbols of 11 modules,
    // and 22 modules at 2 each give the 44 between 288 and 332.
    for (const std::string code : { "8321234567890123456", "321234567890123456" }) {
        const double width = PaymentCodeViewController::barCodeWidth(code, 280, 2);
        EXPECT_EQ(width, code.size() == 19 ? 332 : 288);
        auto image = BarCodeCreate::createBarCodeImageWithString(code, { width, 61 });
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), static_cast<int>(width));
        EXPECT_EQ(image->pixelHeight(), 61);
        const auto readings = Codes::readCodes(*image);
        ASSERT_FALSE(readings.empty()) << code;
        EXPECT_EQ(readings[0].text, code);
    }
    // Five digits get 560, which is 280 × 2 and wider than the 332 of 19 digits, so width does not
    // simply grow with length.
    EXPECT_EQ(PaymentCodeViewController::barCodeWidth("81234", 280, 2), 560);
}

TEST(BarCodeCreateTest, EveryPaymentCodeOfAThousandReadsBackFromItsBarCode)
{
    // The fixed seed gives the same thousand codes on every run, and the unsigned product wraps by
    // definition.
    unsigned long long seed = 88;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top four bits give 10 to 25 after the leading 8. The remainder adds up to 16 digits
        // without zero padding, so 19 digits is the longest code.
        const std::string code
            = "8" + std::to_string(10 + (seed >> 60) % 90) + std::to_string(seed % 10000000000000000ULL);
        auto image = BarCodeCreate::createBarCodeImageWithString(code, { 332, 61 });
        ASSERT_TRUE(image);
        const auto readings = Codes::readCodes(*image);
        ASSERT_FALSE(readings.empty()) << code;
        EXPECT_EQ(readings[0].text, code);
    }
}

TEST(BarCodeCreateTest, NothingIsDrawnForAnAbsentOrUnencodableText)
{
    EXPECT_FALSE(BarCodeCreate::createQRCodeImageWithString(std::nullopt, { 188, 188 }));
    EXPECT_FALSE(BarCodeCreate::createBarCodeImageWithString(std::nullopt, { 332, 61 }));
    // Code 128 encodes ASCII, which these characters lie outside.
    EXPECT_FALSE(BarCodeCreate::createBarCodeImageWithString(std::string("付款"), { 332, 61 }));
}

TEST(BarCodeCreateTest, AResultLinkWithAQueryIsJoinedWithAnAmpersand)
{
    // Without a query the parameters start with a question mark; a link that already has one keeps
    // it first.
    EXPECT_EQ(PaymentCodeViewController::resultPageURL("https://h/r.html", "QM1"),
        "https://h/r.html?channelCode=01&acqId=QM1&acqType=01");
    EXPECT_EQ(PaymentCodeViewController::resultPageURL("https://h/r.html?a=1", "QM1"),
        "https://h/r.html?a=1&channelCode=01&acqId=QM1&acqType=01");
}

} // namespace
