/*
 * Draws QR and Code 128 codes and reads them back with the same class, which checks writer and
 * reader against each other. Fixed module counts, pixel colours and symbol values check the writer
 * alone, since a mistake common to both sides would survive a round trip. Input that cannot be
 * encoded gives a null image or an empty symbol list.
 */
#include "Platform/Graphics/Codes.h"

#include "GraphicsTestSupport.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform::gfx;

TEST(CodesTests, QrCodeRoundTripsThroughTheReader)
{
    const std::string texts[] = {
        "https://wallet.example.com/pay?code=6225880123456789",
        "wallet:receive/13800138000",
        "收款码：张三",
    };
    for (const std::string& text : texts) {
        // Six pixels a module with a margin of four modules, hence the width below is a multiple
        // of 6. The texts include non-ASCII characters, which must come back unchanged.
        auto image = Codes::qrCodeImage(text, QRErrorCorrection::Medium, 6, 4);
        ASSERT_TRUE(image) << text;
        EXPECT_EQ(image->pixelWidth(), image->pixelHeight());
        EXPECT_EQ(image->pixelWidth() % 6, 0);
        auto readings = Codes::readCodes(*image);
        ASSERT_EQ(readings.size(), 1u) << text;
        EXPECT_EQ(readings[0].type, CodeType::QR);
        EXPECT_EQ(readings[0].typeName, "QR-Code");
        EXPECT_EQ(readings[0].text, text);
    }
}

TEST(CodesTests, QrLevelsScaleAndMargin)
{
    std::string text = "6225880123456789";
    auto low = Codes::qrCodeImage(text, QRErrorCorrection::Low, 1, 0);
    auto high = Codes::qrCodeImage(std::string(120, 'x'), QRErrorCorrection::High, 1, 0);
    ASSERT_TRUE(low);
    ASSERT_TRUE(high);
    EXPECT_EQ(low->pixelWidth(), 21); // version 1 holds 16 bytes at level L
    EXPECT_GT(high->pixelWidth(), 21);
    // Finder pattern corner is dark; with a margin, the corner is light.
    graphics_test::expectColor(low->colorAtPixel(0, 0), 0, 0, 0, 1);
    auto margined = Codes::qrCodeImage(text, QRErrorCorrection::Low, 3, 2);
    // Two margin modules on each side of 21 make 25, at three pixels each 75.
    EXPECT_EQ(margined->pixelWidth(), (21 + 4) * 3);
    // The margin covers pixels 0 to 5, two modules of three pixels, so (5, 5) is its last light
    // pixel and (6, 6) the first dark one of the finder pattern.
    graphics_test::expectColor(margined->colorAtPixel(5, 5), 1, 1, 1, 1);
    graphics_test::expectColor(margined->colorAtPixel(6, 6), 0, 0, 0, 1);
    EXPECT_EQ(Codes::qrCodeImage(""), nullptr);
    // Even the largest QR version holds far fewer than 4000 bytes at level H.
    EXPECT_EQ(Codes::qrCodeImage(std::string(4000, 'x'), QRErrorCorrection::High), nullptr);
}

TEST(CodesTests, Code128SymbolsUseCodeCForDigitRuns)
{
    struct Case {
        const char* text;
        // Start, data, check and stop values. The check adds the start value to each later value
        // times its position, modulo 103. A code switch takes a position too: in "12345" the 100
        // is third and counts three times.
        std::vector<int> symbols;
    };
    const Case cases[] = {
        // Start B, 'A'=33, check (104 + 33) % 103 = 34, stop.
        { "A", { 104, 33, 34, 106 } },
        // Start C, 12, 34, check (105 + 12 + 68) % 103 = 82.
        { "1234", { 105, 12, 34, 82, 106 } },
        // Start C, 12, 34, code B, '5'=21: (105 + 12 + 68 + 3*100 + 4*21) % 103 = 54.
        { "12345", { 105, 12, 34, 100, 21, 54, 106 } },
        // Start B 'A', 3 digit run stays in B.
        { "A12", { 104, 33, 17, 18, (104 + 33 + 2 * 17 + 3 * 18) % 103, 106 } },
        // Odd run of five: '1' in B, then code C 23 45.
        { "X12345", { 104, 56, 17, 99, 23, 45, (104 + 56 + 2 * 17 + 3 * 99 + 4 * 23 + 5 * 45) % 103, 106 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes::code128Symbols(c.text), c.symbols) << c.text;
    EXPECT_TRUE(Codes::code128Symbols("").empty());
    // One character that cannot be encoded empties the whole result, so a shortened code is never
    // produced.
    EXPECT_TRUE(Codes::code128Symbols("tab\there").empty());
    EXPECT_TRUE(Codes::code128Symbols("中文").empty());
}

TEST(CodesTests, Code128RoundTripsThroughTheReader)
{
    const std::string texts[] = { "622588012345678901", "Wallet-2024/ab", "X12345", "7" };
    for (const std::string& text : texts) {
        auto image = Codes::code128Image(text, 2, 60, 10);
        ASSERT_TRUE(image) << text;
        size_t symbols = Codes::code128Symbols(text).size();
        // A symbol is 11 modules wide and the stop has 2 more; 20 are the margins of 10 on both
        // sides. For "7", four symbols give (44 + 2 + 20) * 2 = 132 pixels.
        EXPECT_EQ(image->pixelWidth(), static_cast<int>((symbols * 11 + 2 + 20) * 2));
        EXPECT_EQ(image->pixelHeight(), 60);
        auto readings = Codes::readCodes(*image);
        ASSERT_EQ(readings.size(), 1u) << text;
        EXPECT_EQ(readings[0].type, CodeType::Code128);
        EXPECT_EQ(readings[0].text, text);
    }
    EXPECT_EQ(Codes::code128Image("bad\n"), nullptr);
}

TEST(CodesTests, ReadsACodeInsideALargerPicture)
{
    DrawingContext context(Size(400, 300));
    context.setFillColor(Color::fromHex(0xF2F2F2));
    context.fillRect(Rect(0, 0, 400, 300));
    auto qr = Codes::qrCodeImage("merchant:88001234", QRErrorCorrection::Quartile, 4, 4);
    auto bar = Codes::code128Image("20240101000123", 2, 50, 10);
    // Both codes are drawn at their own size, margins included, so neither is stretched and each
    // keeps its light border against the grey.
    context.drawImage(*qr, Rect(20, 20, qr->size().width, qr->size().height));
    context.drawImage(*bar, Rect(100, 200, bar->size().width, bar->size().height));
    auto picture = context.makeImage();
    graphics_test::save(*picture, "codes.png");
    auto readings = Codes::readCodes(*picture);
    ASSERT_EQ(readings.size(), 2u);
    std::vector<std::string> found;
    for (const auto& r : readings)
        found.push_back(r.text);
    // Compared without regard to order, as the test does not rely on which code is found first.
    EXPECT_THAT(found, ::testing::UnorderedElementsAre("merchant:88001234", "20240101000123"));
    // A picture without codes gives an empty list.
    EXPECT_TRUE(Codes::readCodes(*Image::imageWithColor(Color::whiteColor(), Size(50, 50))).empty());
}
