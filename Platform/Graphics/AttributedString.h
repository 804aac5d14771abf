#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {

// A range of text in UTF-16 units, as the platform counts them.
struct TextRange {
    long location = 0;
    long length = 0;

    long end() const { return location + length; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

enum class UnderlineStyle { None, Single, Thick, Double };

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    double lineSpacing = 0; // extra points between lines
    double paragraphSpacing = 0;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    double firstLineHeadIndent = 0;
    double headIndent = 0;

    friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

// Attributes of a run of text. Absent members are not set: adding attributes changes only the
// members that are present; text without a font uses the system font at 12 points, as the
// platform's attributed text does, and black.
struct TextAttributes {
    std::optional<Font> font {};
    std::optional<Color> foregroundColor {};
    std::optional<Color> backgroundColor {};
    std::optional<UnderlineStyle> underlineStyle {};
    std::optional<Color> underlineColor {};
    std::optional<UnderlineStyle> strikethroughStyle {};
    std::optional<Color> strikethroughColor {};
    std::optional<ParagraphStyle> paragraphStyle {};
    std::optional<std::string> link {};
    std::optional<double> kern {};
    std::optional<double> baselineOffset {};

    // Members present in other replace ours.
    void merge(const TextAttributes& other);
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

// UTF-8 text with attributes over UTF-16 ranges. Ranges outside the text are clipped to it.
class AttributedString {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});

    const std::string& string() const { return text_; }
    long length() const { return length_; } // UTF-16 units
    bool empty() const { return text_.empty(); }

    void append(const AttributedString& other);
    void append(const std::string& text, const TextAttributes& attributes = {});
    void addAttributes(const TextAttributes& attributes, TextRange range);
    void setAttributes(const TextAttributes& attributes, TextRange range);
    void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, { 0, length_ }); }
    // Replaces the characters in range with text that takes the attributes of the first replaced
    // character (or of the one before an insertion).
    void replaceCharacters(TextRange range, const std::string& text);
    // The whole text replaced, as replaceCharacters over all of it: the new text takes the first
    // character's attributes, in place, without building the text anew.
    void setString(const std::string& text);
    AttributedString attributedSubstring(TextRange range) const;

    TextAttributes attributesAtIndex(long index, TextRange* effectiveRange = nullptr) const;
    // Runs in order covering the whole text; neighbours with equal attributes are joined.
    const std::vector<Run>& runs() const { return runs_; }

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

private:
    void splitAt(long index);
    void joinRuns();
    // Applies change to the attributes of every run inside the clipped range (defined in the source).
    template <typename Change> void changeAttributes(TextRange range, Change change);

    std::string text_;
    long length_ = 0;
    std::vector<Run> runs_;
};

} // namespace platform::gfx
