#pragma once

#include "Platform/Graphics/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

class Image;

enum class QRErrorCorrection { Low, Medium, Quartile, High };

enum class CodeType { Unknown, QR, Code128, EAN13, EAN8, UPCA, Code39 };

// A code found in a picture.
struct CodeReading {
    CodeType type = CodeType::Unknown;
    std::string typeName; // "QR-Code", "CODE-128", "EAN-13" ...
    std::string text;
};

// Makes QR and Code 128 images from text and reads codes from pictures.
class Codes {
public:
    // A QR code of the text (UTF-8 bytes); each module is moduleScale pixels, with a margin of
    // `margin` modules; absent when the text does not fit a QR code. The image is at scale 1.
    static std::shared_ptr<Image> qrCodeImage(std::string_view text,
        QRErrorCorrection level = QRErrorCorrection::Medium, int moduleScale = 8, int margin = 4,
        Color foreground = Color::blackColor(), Color background = Color::whiteColor());

    // The Code 128 symbol values for printable ASCII text: start code, data (code C for runs of
    // four or more digits, code B otherwise), check symbol and stop. Empty for empty text or text
    // with characters outside 32-126.
    static std::vector<int> code128Symbols(std::string_view text);
    // A Code 128 image: bars of moduleWidth pixels, `height` pixels tall, with a quiet zone of
    // `quietZone` modules each side; absent when the text cannot be encoded.
    static std::shared_ptr<Image> code128Image(
        std::string_view text, int moduleWidth = 2, int height = 80, int quietZone = 10);

    // Every QR code and bar code (Code 128, EAN, UPC, Code 39) found in the picture.
    static std::vector<CodeReading> readCodes(const Image& image);
};

} // namespace platform::gfx
