#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

// Formats typed text against a regular-expression pattern, for fields such as card numbers (groups of
// four), phone numbers (3-4-4) and expiry dates (MM/YY). reformat() answers the text to show, or
// nothing when the input can no longer match:
// - the input is read from its start and accepted when it is a whole match or can still grow into
//   one; an input that runs out while the pattern expects more is kept as it is;
// - a non-capturing group of one literal character ("(?: )", "(?:/)") may be skipped by the input:
//   the literal is then inserted in front of the next character when the pattern can go on after it;
// - alternatives and repetitions are tried in pattern order, the first way that works wins.
// Supported: ^ $ . literals, escapes (\d \D \s \S \w \W and escaped characters), classes with ranges
// and negation, groups (capturing, "(?:"), alternation, * + ? {n} {n,} {n,m}. A pattern outside that
// makes an invalid reformatter, which accepts nothing but the empty text. Texts are UTF-8; characters
// are compared as code points.
class PatternReformatter {
public:
    explicit PatternReformatter(std::string pattern);
    ~PatternReformatter();
    PatternReformatter(PatternReformatter&&) noexcept;
    PatternReformatter& operator=(PatternReformatter&&) noexcept;

    const std::string& pattern() const { return pattern_; }
    bool isValid() const;
    std::optional<std::string> reformat(const std::string& input) const;

private:
    struct Program;
    std::string pattern_;
    std::unique_ptr<Program> program_;
};

} // namespace platform::ui
