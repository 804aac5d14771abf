#pragma once

#include <memory>
#include <string_view>

namespace platform {

// A set of Unicode code points, the platform's character set. Membership is asked per code point,
// so a supplementary character (an emoji) is one member, not two surrogate halves.
// Sets are immutable values, cheap to copy and safe to share between threads.
class CharacterSet {
public:
    // Unicode space separators (Zs) and the tab.
    static CharacterSet whitespace();
    // whitespace() plus the line breaks U+000A-U+000D, U+0085, U+2028 and U+2029.
    static CharacterSet whitespaceAndNewlines();
    // The line breaks alone.
    static CharacterSet newlines();
    // Unicode decimal digits (Nd): ASCII digits, full-width digits, Arabic-Indic digits ...
    static CharacterSet decimalDigits();
    // Letters (L*) and marks (M*); Chinese characters are letters.
    static CharacterSet letters();
    static CharacterSet uppercaseLetters();
    static CharacterSet lowercaseLetters();
    // Letters, marks and numbers (N*).
    static CharacterSet alphanumerics();
    // Unicode punctuation (P*).
    static CharacterSet punctuation();
    // Unicode symbols (S*).
    static CharacterSet symbols();
    // Exactly the code points of a UTF-8 text.
    static CharacterSet fromString(std::string_view characters);

    bool contains(char32_t codePoint) const;
    // Every code point not in this set.
    CharacterSet inverted() const;

private:
    struct Impl;
    explicit CharacterSet(std::shared_ptr<const Impl> impl, bool inverted = false);
    std::shared_ptr<const Impl> impl_;
    bool inverted_ = false;
};

} // namespace platform
