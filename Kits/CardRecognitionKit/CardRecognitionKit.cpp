/*
 * Takes a camera frame and a rectangle, obtains a code text and turns it into a bank card or
 * identity card result. The text comes from a queue of scripted answers if one is waiting,
 * otherwise from a code read inside the rectangle. Its prefix must fit the recognizer's kind
 * before anything is reported as found. The mutex guards the queue, the frame count and the last
 * rectangle, and is released before frames are read or handlers run.
 */
#include "Kits/CardRecognitionKit/CardRecognitionKit.h"

#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <cmath>

// One instance per kind, created on first use and shared by all callers, each with its own queue
// and counters.
CardRecognizer& CardRecognizer::bankCardRecognizer()
{
    static CardRecognizer recognizer(Kind::BankCard);
    return recognizer;
}

CardRecognizer& CardRecognizer::identityCardRecognizer()
{
    static CardRecognizer recognizer(Kind::IdentityCard);
    return recognizer;
}

// Answers are used up in the order added, one per detect call. An empty one makes that call read
// the real frame.
void CardRecognizer::scriptAnswer(std::string codeText)
{
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(codeText));
}

// Resets the frame count too, but leaves the last rectangle.
void CardRecognizer::clearScript()
{
    std::lock_guard lock(mutex_);
    script_.clear();
    frames_ = 0;
}

long CardRecognizer::framesSeen() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

platform::gfx::Rect CardRecognizer::lastRect() const
{
    std::lock_guard lock(mutex_);
    return lastRect_;
}

std::optional<std::string> CardRecognizer::readCode(
    const platform::device::VideoFrame& frame, const platform::gfx::Rect& rect) const
{
    // The luma plane inside the rectangle, as a grey picture for the code reader.
    const int x0 = std::clamp(static_cast<int>(std::floor(rect.origin.x)), 0, frame.width);
    // Edges are rounded outwards to take in partly covered pixels, then limited to the frame: y
    // 10.4 with height 20.2 covers rows 10 to 30.
    const int y0 = std::clamp(static_cast<int>(std::floor(rect.origin.y)), 0, frame.height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(rect.origin.x + rect.size.width)), 0, frame.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(rect.origin.y + rect.size.height)), 0, frame.height);
    // The size test on the luma data keeps the row reads below within the buffer; rows are taken
    // as exactly `width` bytes apart.
    if (x1 - x0 < 8 || y1 - y0 < 8
        || frame.luma.size() < static_cast<std::size_t>(frame.width) * frame.height)
        return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = frame.luma.data() + static_cast<std::size_t>(y) * frame.width;
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y - y0) * (x1 - x0);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t v = row[x];
            // Repeats the grey value in all three colour channels with full alpha: 0x80 becomes
            // 0xff808080.
            out[x - x0] = 0xff000000u | (v << 16) | (v << 8) | v;
        }
    }
    auto image = platform::gfx::Image::fromPixels(x1 - x0, y1 - y0, pixels.data());
    if (!image)
        return std::nullopt;
    for (const auto& reading : platform::gfx::Codes::readCodes(*image)) {
        if (!reading.text.empty())
            return reading.text;
    }
    return std::nullopt;
}

void CardRecognizer::detect(const platform::device::VideoFrame& frame, const platform::gfx::Rect& rect,
    const DetectHandler& onDetect, const RecognizeHandler& onRecognise)
{
    std::optional<std::string> text;
    {
        // The lock ends with this block, so a handler may call framesSeen or scriptAnswer without
        // deadlocking on the mutex.
        std::lock_guard lock(mutex_);
        ++frames_;
        lastRect_ = rect;
        if (!script_.empty()) {
            text = script_.front();
            script_.pop_front();
            if (text->empty())
                text.reset();
        }
    }
    if (!text)
        text = readCode(frame, rect);

    const std::string prefix = kind_ == Kind::BankCard ? "CARD:" : "ID:";
    // Matches at the start only. A code of the other kind counts as no card and is reported as 0
    // with no corners.
    if (!text || text->rfind(prefix, 0) != 0) {
        if (onDetect)
            onDetect(0, {});
        return;
    }
    // The corners of the rectangle passed in, not of the code found in it, going round from the
    // origin.
    const std::vector<platform::gfx::Point> corners
        = { rect.origin, { rect.origin.x + rect.size.width, rect.origin.y },
              { rect.origin.x + rect.size.width, rect.origin.y + rect.size.height },
              { rect.origin.x, rect.origin.y + rect.size.height } };
    if (onDetect)
        onDetect(1, corners);
    const std::string body = text->substr(prefix.size());
    platform::Value result = platform::Value::dictionary();
    if (kind_ == Kind::BankCard) {
        platform::Value points = platform::Value::array();
        for (const auto& corner : corners)
            points.append(platform::Value::dictionary({ { "x", corner.x }, { "y", corner.y } }));
        result.set(kCardNumber, body);
        result.set(kCardNumberOriginalBorderPoints, points);
    } else {
        // Splits at the first two bars: "ID:A|B|C" gives the card name A, kCardItem1 B and
        // kCardItem0 C, and further bars stay in kCardItem0. With fewer than two bars onRecognise
        // is not called, although onDetect has already reported 1.
        const auto first = body.find('|');
        const auto second = first == std::string::npos ? std::string::npos : body.find('|', first + 1);
        if (second == std::string::npos)
            return;
        result.set(kOpenSDKCardResultTypeCardName, body.substr(0, first));
        result.set(kOpenSDKCardResultTypeCardItemInfo,
            platform::Value::dictionary({ { kCardItem0, body.substr(second + 1) },
                { kCardItem1, body.substr(first + 1, second - first - 1) } }));
    }
    if (onRecognise)
        onRecognise(result);
}
