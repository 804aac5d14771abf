/*
 * Draws QR and Code 128 bar codes as images and reads codes back out of images. QR encoding is
 * left to libqrencode, while Code 128 is encoded here: text becomes symbol numbers, then bar and
 * space widths, then one pixel row repeated down the image. Reading flattens the picture to grey
 * levels and passes them to a module loaded on first use, whose entry is shared by later calls.
 * Input that cannot be drawn gives a null image, and a reader that cannot be loaded gives no
 * readings.
 */
#include "Platform/Graphics/Codes.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/CodeReaderModule.h"
#include "Platform/Graphics/Image.h"

#include <dlfcn.h>
#include <qrencode.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::gfx {

namespace {

// Bar and space widths (in modules) of the Code 128 symbols 0-105; each adds up to 11.
constexpr std::array<const char*, 106> kCode128Patterns { "212222", "222122", "222221", "121223", "121322",
    "131222", "122213", "122312", "132212", "221213", "221312", "231212", "112232", "122132", "122231",
    "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131", "311222",
    "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",
    "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422",
    "121124", "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211",
    "241211", "221114", "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112",
    "124211", "411212", "421112", "421211", "212141", "214121", "412121", "111143", "111341", "131141",
    "114113", "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", "211214",
    "211232" };
// Has seven widths adding up to 13 modules, unlike the others, because the code must end on a bar.
constexpr const char* kCode128Stop = "2331112";

// Switch symbols share their numbers with data: in code set C, 99 is the digit pair "99", while in
// B it switches to C.
constexpr int kCodeC = 99;
constexpr int kCodeB = 100;
constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kStop = 106;

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Zero when the position is at the end or not on a digit.
size_t digitRun(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

// The reader's module, loaded once and kept: the one this build made, from where it was made.
const code_reader::ModuleEntry* codeReader()
{
    // A static local is initialised once, even with several threads calling. A failure is kept
    // too, so a load that failed is not tried again while the program runs.
    static const code_reader::ModuleEntry* const entry = []() -> const code_reader::ModuleEntry* {
        // RTLD_NOW makes an unresolved function fail here instead of in the middle of a scan;
        // RTLD_LOCAL keeps the module's symbols from serving other libraries. Once accepted, the
        // module stays open because the entry points into it.
        void* module = ::dlopen(WALLET_CODE_READER_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            PLATFORM_LOG_ERROR("codes: the bar-code reader's module did not load: %s", why ? why : "");
            return nullptr;
        }
        using EntryFunction = const code_reader::ModuleEntry* (*)();
        auto function = reinterpret_cast<EntryFunction>(::dlsym(module, code_reader::kModuleEntryName));
        const code_reader::ModuleEntry* found = function ? function() : nullptr;
        // The version is compared before the read function is used, since a different version may
        // mean a different layout.
        if (!found || found->version != code_reader::kModuleVersion) {
            PLATFORM_LOG_ERROR("codes: the bar-code reader's module is not of this build");
            return nullptr;
        }
        return found;
    }();
    return entry;
}

} // namespace

std::shared_ptr<Image> Codes::qrCodeImage(std::string_view text, QRErrorCorrection level, int moduleScale,
    int margin, Color foreground, Color background)
{
    if (text.empty() || moduleScale <= 0 || margin < 0)
        return nullptr;
    // Any level not named here is encoded as M.
    QRecLevel qrLevel = level == QRErrorCorrection::Low ? QR_ECLEVEL_L
        : level == QRErrorCorrection::Quartile          ? QR_ECLEVEL_Q
        : level == QRErrorCorrection::High              ? QR_ECLEVEL_H
                                                        : QR_ECLEVEL_M;
    // Version 0 lets the library choose the smallest symbol that fits. The text goes in as counted
    // bytes, so it needs no terminator; a text too long for a QR code gives null.
    QRcode* code = QRcode_encodeData(
        static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0, qrLevel);
    if (!code)
        return nullptr;
    // The margin is counted in modules on both sides: 21 modules with a margin of 4 make 29, or 87
    // pixels at scale 3.
    int modules = code->width + 2 * margin;
    int size = modules * moduleScale;
    // Packs a colour as ARGB with the channels already multiplied by alpha. Red at alpha 0.5 gives
    // 0x80800000, as 127.5 rounds to 128 in both places.
    auto premultiplied = [](Color c) {
        double a = std::clamp(c.alpha(), 0.0, 1.0);
        auto byte = [&](double v) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255));
        };
        return static_cast<std::uint32_t>(std::lround(a * 255)) << 24 | byte(c.red()) << 16
            | byte(c.green()) << 8 | byte(c.blue());
    };
    std::uint32_t dark = premultiplied(foreground);
    std::uint32_t light = premultiplied(background);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), light);
    for (int my = 0; my < code->width; ++my) {
        for (int mx = 0; mx < code->width; ++mx) {
            // Only the lowest bit says whether the module is dark; libqrencode uses the others for
            // its own notes on the module.
            if (!(code->data[my * code->width + mx] & 1))
                continue;
            for (int y = 0; y < moduleScale; ++y) {
                std::uint32_t* row = pixels.data()
                    + static_cast<size_t>((my + margin) * moduleScale + y) * static_cast<size_t>(size);
                std::fill_n(row + (mx + margin) * moduleScale, moduleScale, dark);
            }
        }
    }
    QRcode_free(code);
    return Image::fromPixels(size, size, pixels.data(), 1.0);
}

// Returns start symbol, data, check symbol and stop, or nothing if a character lies outside
// printable ASCII. "123" gives 105, 12, 100, 19, 65, 106: start C, the pair 12, a switch to B, the
// character 3, the check and the stop.
std::vector<int> Codes::code128Symbols(std::string_view text)
{
    if (text.empty())
        return {};
    for (char ch : text) {
        if (ch < 32 || ch > 126)
            return {};
    }
    std::vector<int> symbols;
    bool inC = false;
    size_t i = 0;
    size_t firstRun = digitRun(text, 0);
    // Starting in C pays off for four leading digits, or for a text made only of digits, where two
    // already suffice.
    if (firstRun >= 4 || (firstRun == text.size() && firstRun >= 2)) {
        symbols.push_back(kStartC);
        inC = true;
    } else {
        symbols.push_back(kStartB);
    }
    while (i < text.size()) {
        size_t run = digitRun(text, i);
        if (inC) {
            if (run >= 2) {
                symbols.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
                i += 2;
                continue;
            }
            // At most one digit is left at this point, so the code below cannot switch straight
            // back to C and writes one character in B.
            symbols.push_back(kCodeB);
            inC = false;
        }
        // A run of four or more digits is cheaper in code C; an odd run leaves its first digit in B.
        if (run >= 4) {
            // In "A12345" the 1 is written in B as 17, then 99 switches to C and the pairs follow
            // as 23 and 45.
            if (run % 2 == 1) {
                symbols.push_back(text[i] - 32);
                ++i;
            }
            symbols.push_back(kCodeC);
            inC = true;
            continue;
        }
        symbols.push_back(text[i] - 32);
        ++i;
    }
    // The start symbol counts once and later symbols are weighted by position. For "123" that is
    // 105 + 12 + 200 + 57 = 374, and 374 modulo 103 is 65.
    long check = symbols[0];
    for (size_t k = 1; k < symbols.size(); ++k)
        check += static_cast<long>(k) * symbols[k];
    symbols.push_back(static_cast<int>(check % 103));
    symbols.push_back(kStop);
    return symbols;
}

std::shared_ptr<Image> Codes::code128Image(std::string_view text, int moduleWidth, int height, int quietZone)
{
    std::vector<int> symbols = code128Symbols(text);
    if (symbols.empty() || moduleWidth <= 0 || height <= 0 || quietZone < 0)
        return nullptr;
    std::vector<bool> modules(static_cast<size_t>(quietZone), false);
    for (int symbol : symbols) {
        // The stop lies one past the table's last index, so it must be picked out before the
        // lookup.
        const char* pattern = symbol == kStop ? kCode128Stop : kCode128Patterns[static_cast<size_t>(symbol)];
        // Patterns begin with a bar. The table's have six widths and so end on a space, which
        // keeps neighbouring symbols apart.
        bool bar = true;
        for (const char* p = pattern; *p; ++p) {
            modules.insert(modules.end(), static_cast<size_t>(*p - '0'), bar);
            bar = !bar;
        }
    }
    modules.insert(modules.end(), static_cast<size_t>(quietZone), false);
    // "A" takes three symbols of 11 modules and a stop of 13, so 46; with a quiet zone of 10 on
    // both sides it is 66 modules, or 132 pixels at width 2.
    int width = static_cast<int>(modules.size()) * moduleWidth;
    std::vector<std::uint32_t> row(static_cast<size_t>(width));
    for (size_t m = 0; m < modules.size(); ++m)
        std::fill_n(row.begin() + static_cast<long>(m) * moduleWidth, moduleWidth,
            modules[m] ? 0xFF000000u : 0xFFFFFFFFu);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        pixels.insert(pixels.end(), row.begin(), row.end());
    return Image::fromPixels(width, height, pixels.data(), 1.0);
}

std::vector<CodeReading> Codes::readCodes(const Image& image)
{
    int width = image.pixelWidth();
    int height = image.pixelHeight();
    if (width <= 0 || height <= 0)
        return {};
    // Grey levels of the picture over white, as a scanner sees a printed code.
    std::vector<unsigned char> grey(static_cast<size_t>(width) * static_cast<size_t>(height));
    const std::uint8_t* bytes = image.pixelBytes();
    int stride = image.bytesPerRow();
    for (int y = 0; y < height; ++y) {
        // Source rows are stepped by the image's own stride, which may include padding, while the
        // grey rows are packed as the reader expects.
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<long>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            // The channels are premultiplied, so adding 255 - a lays the pixel over white: a fully
            // transparent pixel becomes 255 and opaque black stays 0.
            unsigned r = ((p >> 16) & 0xFF) + (255 - a);
            unsigned g = ((p >> 8) & 0xFF) + (255 - a);
            unsigned b = (p & 0xFF) + (255 - a);
            grey[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]
                = static_cast<unsigned char>(std::min(255u, (r * 299 + g * 587 + b * 114) / 1000));
        }
    }
    // Without the reader no code is found; the load's failure is logged once.
    const auto* reader = codeReader();
    return reader ? reader->read(grey.data(), width, height) : std::vector<CodeReading> {};
}

} // namespace platform::gfx
