#pragma once

#include "Platform/Device/Camera.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Geometry.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Result keys of the kit.
inline constexpr const char* kCardNumber = "kCardNumber";
inline constexpr const char* kCardNumberOriginalBorderPoints = "kCardNumberOriginalBorderPoints";
inline constexpr const char* kOpenSDKCardResultTypeCardName = "kOpenSDKCardResultTypeCardName";
inline constexpr const char* kOpenSDKCardResultTypeCardItemInfo = "kOpenSDKCardResultTypeCardItemInfo";
inline constexpr const char* kCardItem0 = "kCardItem0";
inline constexpr const char* kCardItem1 = "kCardItem1";

// A card recogniser of the kit (a stand-in of the outside firm's kit): per kind one shared recogniser
// finds a card inside a rectangle of a video frame. This one reads a code (QR or bar code) printed in
// the rectangle: for a bank card its text is "CARD:<number>", for an identity card
// "ID:<side>|<name>|<number>" (the side's name, "身份证正面" or "身份证背面"). The detection handler
// gets a code above 0 and the rectangle's corners when a card is in view, 0 and no points otherwise;
// the recognition handler gets the result dictionary once the card was read. Tests can script answers
// that replace the reading. Handlers run on the calling thread. Thread-safe.
class CardRecognizer {
public:
    enum class Kind { BankCard, IdentityCard };
    using DetectHandler = std::function<void(int code, const std::vector<platform::gfx::Point>& points)>;
    using RecognizeHandler = std::function<void(const platform::Value& result)>;

    static CardRecognizer& bankCardRecognizer();
    static CardRecognizer& identityCardRecognizer();

    void detect(const platform::device::VideoFrame& frame, const platform::gfx::Rect& rect,
        const DetectHandler& onDetect, const RecognizeHandler& onRecognise);

    // A scripted answer for the next frame (the code text as if it had been read; empty: no code).
    void scriptAnswer(std::string codeText);
    void clearScript();
    long framesSeen() const;
    platform::gfx::Rect lastRect() const;

private:
    explicit CardRecognizer(Kind kind)
        : kind_(kind)
    {
    }
    std::optional<std::string> readCode(
        const platform::device::VideoFrame& frame, const platform::gfx::Rect& rect) const;

    Kind kind_;
    mutable std::mutex mutex_;
    std::deque<std::string> script_;
    long frames_ = 0;
    platform::gfx::Rect lastRect_;
};
