/*
 * Runs ICU regular expressions over std::string text. The constructor compiles a pattern once into
 * a shared Impl; each query then converts its text to UTF-16, builds a fresh matcher over it and
 * converts captured text back. Match ranges therefore count UTF-16 units, not bytes of the
 * caller's string. A pattern that did not compile stays queryable: it yields no match, or the text
 * unchanged from replacing.
 */
#include "Platform/Foundation/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

icu::UnicodeString toICU(std::string_view text)
{
    const auto units = Text::toUTF16(text);
    return icu::UnicodeString(
        reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()));
}

// getBuffer() promises no terminator, so the length travels with the pointer.
std::string fromICU(const icu::UnicodeString& text)
{
    return Text::fromUTF16(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.getBuffer()), static_cast<size_t>(text.length())));
}

// Option bits with no branch here are dropped silently, so a new option needs its own line.
uint32_t icuFlags(unsigned options)
{
    uint32_t flags = 0;
    if (options & Regex::CaseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options & Regex::AllowCommentsAndWhitespace)
        flags |= UREGEX_COMMENTS;
    if (options & Regex::IgnoreMetacharacters)
        flags |= UREGEX_LITERAL;
    if (options & Regex::DotMatchesLineSeparators)
        flags |= UREGEX_DOTALL;
    if (options & Regex::AnchorsMatchLines)
        flags |= UREGEX_MULTILINE;
    if (options & Regex::UseUnixLineSeparators)
        flags |= UREGEX_UNIX_LINES;
    if (options & Regex::UseUnicodeWordBoundaries)
        flags |= UREGEX_UWORD;
    return flags;
}

} // namespace

// Not changed once the constructor hands it over, which lets copies of a Regex share one Impl.
struct Regex::Impl {
    std::string pattern;
    std::unique_ptr<icu::RegexPattern> compiled;
    std::string error;

    // A matcher of its own for each call: ICU patterns are shareable, matchers are not.
    std::unique_ptr<icu::RegexMatcher> matcher(const icu::UnicodeString& input) const
    {
        if (!compiled)
            return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> m(compiled->matcher(input, status));
        if (U_FAILURE(status))
            return nullptr;
        return m;
    }

    // The matcher must be standing on a successful find(). ICU matchers refer to their input
    // rather than copy it, so every caller keeps the converted text in a local that outlives the
    // matcher.
    RegexMatch current(icu::RegexMatcher& m, const icu::UnicodeString& input) const
    {
        RegexMatch match;
        const int32_t groups = m.groupCount();
        for (int32_t g = 0; g <= groups; ++g) {
            // Reset for each group, because ICU calls do nothing when handed a status that already
            // failed.
            UErrorCode status = U_ZERO_ERROR;
            const int32_t start = m.start(g, status);
            const int32_t end = m.end(g, status);
            if (U_FAILURE(status) || start < 0) {
                // A group that took no part still gets an entry, so index equals group number. For
                // (a)|(b) on "b", the ranges are {0,1}, {NotFound,0}, {0,1}.
                match.ranges.push_back({ NotFound, 0 });
                match.texts.emplace_back();
                continue;
            }
            match.ranges.push_back({ start, end - start });
            match.texts.push_back(fromICU(icu::UnicodeString(input, start, end - start)));
        }
        return match;
    }
};

Regex::Regex(std::string_view pattern, unsigned options)
{
    auto impl = std::make_shared<Impl>();
    impl->pattern = std::string(pattern);
    UParseError parseError {};
    UErrorCode status = U_ZERO_ERROR;
    impl->compiled.reset(icu::RegexPattern::compile(toICU(pattern), icuFlags(options), parseError, status));
    if (U_FAILURE(status)) {
        impl->compiled.reset();
        impl->error = std::string("invalid regular expression: ") + u_errorName(status);
        if (parseError.offset >= 0)
            impl->error += " at offset " + std::to_string(parseError.offset);
    }
    impl_ = std::move(impl);
}

Regex::~Regex() = default;
Regex::Regex(const Regex&) = default;
Regex& Regex::operator=(const Regex&) = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::isValid() const
{
    // Also copes with a moved-from object, whose impl_ is null; the other members dereference
    // impl_ unchecked.
    return impl_ && impl_->compiled != nullptr;
}

const std::string& Regex::errorMessage() const
{
    return impl_->error;
}

const std::string& Regex::pattern() const
{
    return impl_->pattern;
}

bool Regex::matches(std::string_view text) const
{
    const auto input = toICU(text);
    auto m = impl_->matcher(input);
    if (!m)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // The whole input must match: pattern a rejects "ab", although firstMatch would find it.
    const bool whole = m->matches(status);
    return U_SUCCESS(status) && whole;
}

bool Regex::matchesWithinLimit(std::string_view text, int limit) const
{
    const auto input = toICU(text);
    auto m = impl_->matcher(input);
    if (!m)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads 0 as no limit and refuses negatives, so both become 1, the tightest limit. Running
    // out sets a failing status, which callers see as a plain false.
    m->setTimeLimit(limit > 0 ? limit : 1, status);
    if (U_FAILURE(status))
        return false;
    const bool whole = m->matches(status);
    return U_SUCCESS(status) && whole;
}

bool Regex::matchesWithinLimit(std::string_view text, std::string_view pattern, int limit)
{
    return Regex(pattern).matchesWithinLimit(text, limit);
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text) const
{
    const auto input = toICU(text);
    auto m = impl_->matcher(input);
    if (!m || !m->find())
        return std::nullopt;
    return impl_->current(*m, input);
}

std::vector<RegexMatch> Regex::allMatches(std::string_view text) const
{
    std::vector<RegexMatch> found;
    const auto input = toICU(text);
    auto m = impl_->matcher(input);
    if (!m)
        return found;
    // find() steps past empty matches, so the loop ends: x* on "ab" gives three, at 0, 1 and 2.
    while (m->find())
        found.push_back(impl_->current(*m, input));
    return found;
}

long Regex::numberOfMatches(std::string_view text) const
{
    const auto input = toICU(text);
    auto m = impl_->matcher(input);
    long count = 0;
    if (m)
        while (m->find())
            ++count;
    return count;
}

std::string Regex::replacing(std::string_view text, std::string_view replacementTemplate) const
{
    const auto input = toICU(text);
    auto m = impl_->matcher(input);
    if (!m)
        return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    // ICU expands $n and backslashes in the template: (a)(b) with "$2$1" turns "ab" into "ba".
    // Naming a group the pattern lacks fails and returns the text unchanged.
    const icu::UnicodeString result = m->replaceAll(toICU(replacementTemplate), status);
    if (U_FAILURE(status))
        return std::string(text);
    return fromICU(result);
}

bool Regex::matches(std::string_view text, std::string_view pattern, unsigned options)
{
    // Validators test the same few patterns over and over; keep them compiled.
    static std::mutex mutex;
    static std::unordered_map<std::string, Regex> cache;
    // The separator keeps options 1 with "2a" apart from options 12 with "a".
    std::string key = std::to_string(options) + '\x1F' + std::string(pattern);
    std::optional<Regex> regex;
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it == cache.end()) {
            // Checked only on a miss, so the cache peaks at 257 entries before being emptied
            // whole.
            if (cache.size() > 256)
                cache.clear();
            it = cache.emplace(key, Regex(pattern, options)).first;
        }
        // Copied out under the lock, so matching runs unlocked and another thread's clear() cannot
        // free the pattern in use.
        regex = it->second;
    }
    return regex->matches(text);
}

std::string Regex::escapedPattern(std::string_view text)
{
    // Space and # are included because they lose their literal meaning under
    // AllowCommentsAndWhitespace.
    static constexpr std::string_view special = "\\^$.|?*+()[]{}-/#&~ \t\n";
    std::string out;
    for (char c : text) {
        if (special.find(c) != std::string_view::npos) {
            if (c == '\t') {
                // Tab and newline become a backslash and a letter, leaving no raw whitespace
                // control in the result.
                out += "\\t";
                continue;
            }
            if (c == '\n') {
                out += "\\n";
                continue;
            }
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out;
}

} // namespace platform
