#pragma once

#include "Platform/Foundation/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One match of a regular expression: the whole match and each capture group, as ranges in
// UTF-16 units of the searched text together with their texts. A group that took no part in the
// match has the range {NotFound, 0} and an empty text.
struct RegexMatch {
    std::vector<Range> ranges; // [0] is the whole match
    std::vector<std::string> texts; // the same, as text

    Range range(size_t group = 0) const
    {
        return group < ranges.size() ? ranges[group] : Range { NotFound, 0 };
    }
    std::string text(size_t group = 0) const { return group < texts.size() ? texts[group] : std::string(); }
    size_t groupCount() const { return ranges.empty() ? 0 : ranges.size() - 1; }
};

// A compiled regular expression in ICU syntax, the platform's regular expression.
//
// A pattern that does not compile makes an invalid object: isValid() is false, errorMessage()
// says why, and every query answers "no match" (replacing() gives the text unchanged). Nothing
// throws. A compiled object is immutable and may be used from several threads at once.
class Regex {
public:
    enum Options : unsigned {
        None = 0,
        CaseInsensitive = 1u << 0,
        AllowCommentsAndWhitespace = 1u << 1,
        IgnoreMetacharacters = 1u << 2, // the pattern is literal text
        DotMatchesLineSeparators = 1u << 3,
        AnchorsMatchLines = 1u << 4,
        UseUnixLineSeparators = 1u << 5,
        UseUnicodeWordBoundaries = 1u << 6,
    };

    explicit Regex(std::string_view pattern, unsigned options = None);
    ~Regex();
    Regex(const Regex&);
    Regex& operator=(const Regex&);
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool isValid() const;
    const std::string& errorMessage() const;
    const std::string& pattern() const;

    // The whole text matches, as the predicate "SELF MATCHES pattern" tests it.
    bool matches(std::string_view text) const;
    // The same within a bound of the engine's own work (`limit` units of roughly a millisecond each,
    // counted by the engine, not read from a clock): a pattern from outside that backtracks without
    // end answers "no match" instead of holding the thread.
    bool matchesWithinLimit(std::string_view text, int limit) const;
    // The first match anywhere in the text.
    std::optional<RegexMatch> firstMatch(std::string_view text) const;
    std::vector<RegexMatch> allMatches(std::string_view text) const;
    long numberOfMatches(std::string_view text) const;
    // Every match replaced by the template, where $0..$n stand for groups and \ escapes the next character.
    // A template that names a group the pattern lacks leaves the text unchanged.
    std::string replacing(std::string_view text, std::string_view replacementTemplate) const;

    // Convenience: "SELF MATCHES pattern" in one call; an invalid pattern matches nothing.
    static bool matches(std::string_view text, std::string_view pattern, unsigned options = None);
    static bool matchesWithinLimit(std::string_view text, std::string_view pattern, int limit);
    // The text with every character that is special in a pattern escaped.
    static std::string escapedPattern(std::string_view text);

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

} // namespace platform
