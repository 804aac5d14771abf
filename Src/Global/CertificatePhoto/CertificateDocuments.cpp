/*
 * Supplies the fixed document data of the certificate pages and the checks and encoding of their
 * photos. A risk type leads to a family, the family to its default codes, and each code through
 * appealSlot to a SlotData that slotModel turns into a view model. On the photo side,
 * preparedPhotoData redraws and compresses a picture, and refusalOfPhotoData judges the resulting
 * bytes. The tables are constant; the one piece of shared mutable state is an atomic flag for
 * keeping camera photos.
 */
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using platform::gfx::Color;

namespace CertificateDocuments {

namespace {

// Constant-initialised, so it is set before any page reads it.
std::atomic<bool> savesCameraPhotosFlag { false };

Color tint(unsigned rgb)
{
    return Color::fromHex(rgb, 0.6);
}

std::string twoDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

const std::vector<SlotData>& seniorSlots()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The codes are not consecutive: the third is "8", so a position in the list is
    // not a code.
    static const std::vector<SlotData> slots {
        { "0", "身份证正面照\n（有“姓名”的一面）", "idcard_face", tint(0xFF892A) },
        { "1", "身份证反面照\n（有“国徽”的一面）", "idcard_back", tint(0xF5AC2E) },
        { "8", "身份证手持正面照\n（手臂完整露出且为免冠照)", "idcard_hand", tint(0x41C396) },
    };
    return slots;
}

RiskFamily familyOfRiskType(const std::string& riskType)
{
    // The match is exact and case-sensitive; an empty or unknown text falls through to None, for
    // which defaultCodes gives an empty list.
    if (riskType == "CARD_CHEAT")
        return RiskFamily::CardFraud;
    if (riskType == "ACCOUNT_CHEAT")
        return RiskFamily::AccountFraud;
    return RiskFamily::None;
}

std::vector<std::string> defaultCodes(RiskFamily family)
{
    switch (family) {
    case RiskFamily::CardFraud:
        return { "SFZ0", "SFZ1", "YHK0", "WY" };
    case RiskFamily::AccountFraud:
        return { "YSFZ0", "YSFZ1", "YYHK0", "WYJT" };
    case RiskFamily::None:
        break;
    }
    return {};
}

const std::map<std::string, std::string>& titleTable()
{
    static const std::map<std::string, std::string> titles {
        { "SFZ0", "身份证正面照" },
        { "YSFZ0", "身份证正面照" },
        { "SFZ1", "身份证反面照" },
        { "YSFZ1", "身份证反面照" },
        { "YHK0", "手持露脸身份证正面照" },
        { "YYHK0", "手持露脸身份证正面照" },
        { "WY", "网银截图、流水、银行卡正面照" },
        { "WYJT", "网银截图、流水、银行卡正面照" },
        { "HKBBR", "户口簿本人页" },
        { "JZ0", "驾驶证主页" },
        { "JZ1", "驾驶证副页" },
        { "PLMLS", "银行柜台打印普路摩交易流水并加盖公章" },
        { "PASSPORT", "护照" },
    };
    return titles;
}

SlotData appealSlot(const std::string& code)
{
    struct Base {
        const char* card;
        const char* account;
        const char* image;
        const char* key;
        unsigned rgb;
    };
    // Each row serves two codes that share picture and tint; only the prompt key differs. "YHK0"
    // reads the prompt "add_cardCheat_hand", "YYHK0" reads "add_accountCheat_hand".
    static const Base bases[] = {
        { "SFZ0", "YSFZ0", "idcard_face", "idcardface", 0xFF892A },
        { "SFZ1", "YSFZ1", "idcard_back", "idcardback", 0xF5AC2E },
        { "YHK0", "YYHK0", "idcard_hand", "hand", 0x41C396 },
        { "WY", "WYJT", "bankcard_unfreeze", "bankcard", 0x58BFF9 },
    };
    for (const auto& base : bases) {
        const bool card = code == base.card;
        if (!card && code != base.account)
            continue;
        const std::string key = std::string(card ? "add_cardCheat_" : "add_accountCheat_") + base.key;
        return { code, platform::Bundle::main().localizedString(key, ""), base.image, tint(base.rgb) };
    }
    struct Added {
        const char* code;
        const char* prompt;
        unsigned rgb;
    };
    static const Added added[] = {
        { "HKBBR", "户口簿本人页", 0xFF892A },
        { "JZ0", "驾驶证主页", 0xF5AC2E },
        { "JZ1", "驾驶证副页", 0x41C396 },
        { "PLMLS", "银行柜台打印普路摩交易流水并加盖公章", 0x58BFF9 },
        { "PASSPORT", "护照（有头像页面）", 0x58A4F9 },
    };
    // These codes carry an empty image name, so slotModel leaves their picture null.
    for (const auto& entry : added)
        if (code == entry.code)
            return { code, entry.prompt, "", tint(entry.rgb) };
    return { code, "", "", Color::colorWithWhite(0, 0.6) };
}

bool isAddedFile(const std::string& code)
{
    return code == "HKBBR" || code == "JZ0" || code == "JZ1" || code == "PLMLS" || code == "PASSPORT";
}

double jpegQualityForLength(std::size_t fullQualityBytes)
{
    // Zero bytes must return before the division below.
    if (fullQualityBytes == 0)
        return 1.0;
    const float ratio = 1000000.0f / static_cast<float>(fullQualityBytes);
    if (ratio >= 1.0f)
        return 1.0;
    // Rounding happens before the 0.01 is taken off, and again after it to drop the subtraction's
    // binary residue. For 3,000,000 bytes the ratio 0.3333 becomes 0.33, then 0.32; for 1,000,001
    // bytes it rounds to 1.00 and gives 0.99, so data over the limit is still encoded again.
    const double rounded = std::strtod(twoDecimals(ratio).c_str(), nullptr);
    return std::strtod(twoDecimals(rounded - 0.01).c_str(), nullptr);
}

platform::Data preparedPhotoData(const std::shared_ptr<platform::gfx::Image>& image)
{
    auto upright = normalizedImage(image);
    // Empty data stands for a picture that could not be redrawn; refusalOfPhotoData answers it
    // with kUnreadable.
    if (!upright)
        return {};
    const auto full = upright->jpegData(1.0);
    const double quality = jpegQualityForLength(full.size());
    // At quality 1.0 the first encoding is reused instead of being made twice.
    return quality >= 1.0 ? full : upright->jpegData(quality);
}

std::optional<std::string> refusalOfPhotoData(const platform::Data& data, std::string* type)
{
    // Decoding is tried before the type, so broken data is reported as unreadable and not as a
    // wrong format.
    if (data.empty() || !platform::gfx::Image::imageWithData(data))
        return std::string(kUnreadable);
    const auto detected = typeForImageData(data).value_or("");
    if (detected != "jpg" && detected != "bmp")
        return std::string(kWrongType);
    // Written only on acceptance; after a refusal the caller's text is unchanged.
    if (type)
        *type = detected;
    return std::nullopt;
}

std::shared_ptr<PersonalFilePreViewModel> slotModel(const SlotData& slot, long type)
{
    PersonalFilePreViewModel::Objects objects;
    objects.fields = platform::Value::dictionary({ { "type", platform::Value(static_cast<long long>(type)) },
        { "fileCode", slot.fileCode }, { "promptText", slot.promptText } });
    if (!slot.backgroundImage.empty())
        objects.backgroundImage = platform::gfx::Image::imageNamed(slot.backgroundImage);
    auto model = PersonalFilePreViewModel::viewModelWithObjects(objects);
    // Set after the factory, replacing the default tint it leaves when Objects has no blurColor.
    model->blurColor = slot.blurColor;
    return model;
}

bool savesCameraPhotos()
{
    return savesCameraPhotosFlag.load();
}

void setSavesCameraPhotos(bool saves)
{
    savesCameraPhotosFlag.store(saves);
}

} // namespace CertificateDocuments
