/*
 * Describes one library file, builds the URL that names it and decodes its picture on demand.
 * urlFor() packs the album and file name into a percent-encoded id; parseURL() undoes this and
 * checks both parts. The full-screen picture and a photo's thumbnail start from
 * fullResolutionImage() and are normalized before they are measured.
 */
#include "Platform/Device/PhotoLibrary/PhotoAsset.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace platform::device {

namespace {

// Other bytes than letters, digits and "-_.~" become "%XX": '/' is 0x2F, whose halves 2 and 15
// give "%2F". The unsigned char keeps bytes above 127 from giving a negative index.
std::string assetPercentEncoded(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// "%2F" gives 2 * 16 + 15 = 47, which is '/'. A '%' without two hex digits after it, as in "a%2",
// makes the whole text invalid.
std::optional<std::string> assetPercentDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = DataEncoding::hexDigitValue(text[i + 1]);
        const int low = DataEncoding::hexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// A NUL is refused too, because a C path would end there.
bool assetSafePart(const std::string& part)
{
    return !part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos
        && part.find('\\') == std::string::npos && part.find('\0') == std::string::npos;
}

std::string assetExtension(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

} // namespace

// url_ is built from the members because the parameters have been moved from by then. This needs
// album_ and fileName_ to stay declared before url_.
PhotoAsset::PhotoAsset(
    Type type, std::string album, std::string fileName, std::string path, std::uint64_t size)
    : type_(type)
    , album_(std::move(album))
    , fileName_(std::move(fileName))
    , path_(std::move(path))
    , size_(size)
    , url_(urlFor(album_, fileName_))
{
}

// "Trip" and "a b.png" give the id "Trip%2Fa%20b.png" and the ext "PNG". Encoding '&' in the id
// lets parseURL() take the next '&' as its end.
std::string PhotoAsset::urlFor(const std::string& album, const std::string& fileName)
{
    const std::string ext = assetExtension(fileName);
    return "assets-library://asset/asset." + ext + "?id=" + assetPercentEncoded(album + "/" + fileName)
        + "&ext=" + ext;
}

// On false, album and fileName may already hold the refused parts, so use them only after true.
bool PhotoAsset::parseURL(const std::string& url, std::string& album, std::string& fileName)
{
    static constexpr std::string_view kPrefix = "assets-library://asset/";
    if (url.compare(0, kPrefix.size(), kPrefix) != 0)
        return false;
    const auto idStart = url.find("?id=");
    if (idStart == std::string::npos)
        return false;
    const auto idEnd = url.find('&', idStart);
    const std::string encoded
        = url.substr(idStart + 4, idEnd == std::string::npos ? std::string::npos : idEnd - idStart - 4);
    // Decoding comes before the split and the checks, so "%2F" or "%2E%2E" is judged as the
    // characters it stands for.
    const auto id = assetPercentDecoded(encoded);
    if (!id)
        return false;
    // Splits at the first slash: "a/b/c" leaves "b/c" as the file name, which assetSafePart()
    // refuses.
    const auto slash = id->find('/');
    if (slash == std::string::npos)
        return false;
    album = id->substr(0, slash);
    fileName = id->substr(slash + 1);
    return assetSafePart(album) && assetSafePart(fileName);
}

std::shared_ptr<gfx::Image> PhotoAsset::fullResolutionImage() const
{
    if (type_ != Type::Photo)
        return nullptr;
    return gfx::Image::imageWithContentsOfFile(path_);
}

std::shared_ptr<gfx::Image> PhotoAsset::fullScreenImage() const
{
    auto image = fullResolutionImage();
    if (!image)
        return nullptr;
    image = image->normalized();
    const double width = image->pixelWidth();
    const double height = image->pixelHeight();
    // For 3000 × 2000 the ratios are about 0.213 and 0.568; the smaller one wins and the result is
    // 640 × 427. The 1.0 prevents enlarging.
    const double fit = std::min({ 1.0, kFullScreenWidth / width, kFullScreenHeight / height });
    if (fit >= 1.0)
        return image;
    // The lower bound of 1 keeps a very thin picture from rounding to nothing: a height of 3
    // scaled by 0.064 would become 0.
    return image->scaledToSize(
        { std::max(1.0, std::round(width * fit)), std::max(1.0, std::round(height * fit)) });
}

std::shared_ptr<gfx::Image> PhotoAsset::thumbnail() const
{
    const gfx::Size square { double(kThumbnailPixels), double(kThumbnailPixels) };
    if (type_ == Type::Video)
        return gfx::Image::imageWithColor(gfx::Color::colorWithWhite(0.2), square);
    auto image = fullResolutionImage();
    if (!image)
        return nullptr;
    image = image->normalized();
    const int width = image->pixelWidth();
    const int height = image->pixelHeight();
    const int side = std::min(width, height);
    // A 401 × 300 picture has side 300 and is cut at x = 50, as the integer division drops the
    // half pixel.
    auto middle = image->croppedToPixelRect(
        { double((width - side) / 2), double((height - side) / 2), double(side), double(side) });
    return middle ? middle->scaledToSize(square) : nullptr;
}

} // namespace platform::device
