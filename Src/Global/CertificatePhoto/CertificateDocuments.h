#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Graphics/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

// The vocabulary of certificate photos, kept once for the senior real-name pages and the unfreeze
// appeal: the three senior picture types, the thirteen appeal document codes with their titles, risk
// families and slot data, and the rules a picked photo passes before it is uploaded.
class PersonalFilePreViewModel;

namespace CertificateDocuments {

enum class RiskFamily { None, CardFraud, AccountFraud };

struct SlotData {
    std::string fileCode;
    std::string promptText;
    std::string backgroundImage; // image name; empty: no sample picture
    platform::gfx::Color blurColor; // already at 60 % opacity
};

// "0", "1", "8": identity card front, back, held in hand; always these three, in this order.
const std::vector<SlotData>& seniorSlots();

// "CARD_CHEAT" and "ACCOUNT_CHEAT"; anything else has no family.
RiskFamily familyOfRiskType(const std::string& riskType);
// The four documents of a family when the review names none; empty for no family.
std::vector<std::string> defaultCodes(RiskFamily family);
// The thirteen codes and their titles.
const std::map<std::string, std::string>& titleTable();
// The slot of an appeal document; a code outside the table gets no image, no prompt and the default
// tint (black at 60 %).
SlotData appealSlot(const std::string& code);
// The five documents a reviewer may ask for besides the base ones.
bool isAddedFile(const std::string& code);
// A photo slot model of the slot in the given state (1 missing, 3 rejected).
std::shared_ptr<PersonalFilePreViewModel> slotModel(const SlotData& slot, long type);

// Album pictures above this many bytes are refused.
inline constexpr std::uint64_t kAlbumPhotoMaxBytes = 5000000;
inline constexpr const char* kTooLarge = "图片大小不能超过5M，\n请重新上传";
inline constexpr const char* kUnreadable = "图片处理异常，请再试一次";
inline constexpr const char* kWrongType = "格式不正确，请上传\njpg、jpeg、bmp";

// The JPEG quality for full-quality data of this many bytes: 1.0 up to 1,000,000 bytes, else the
// ratio to 1,000,000 rounded to two decimals less 0.01.
double jpegQualityForLength(std::size_t fullQualityBytes);
// The picture redrawn upright and encoded by the rule above.
platform::Data preparedPhotoData(const std::shared_ptr<platform::gfx::Image>& image);
// Why the data cannot fill a slot (one of the texts above), or nothing when it can; `type` gets the
// detected type ("jpg" or "bmp").
std::optional<std::string> refusalOfPhotoData(const platform::Data& data, std::string* type = nullptr);

// Whether a certificate photo taken with the camera is also kept in the photo album (off, the default:
// identity photos stay in memory only). The real-name settings read and set it.
bool savesCameraPhotos();
void setSavesCameraPhotos(bool saves);

} // namespace CertificateDocuments
