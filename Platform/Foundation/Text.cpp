/*
 * Gives UTF-8 strings the positions and search rules of a UTF-16 string. Functions that take or
 * return positions work in UTF-16 code units and convert back only when they return text, while
 * trimming, splitting and number reading stay on the UTF-8 bytes. Searches run through prepared
 * and find and depend on one rule: folding never changes a text's unit count, so a position in the
 * folded text is also one in the original. Many offsets are int32_t, so a text must stay below 2
 * GiB. Nothing is kept between calls except constant character sets.
 */
#include "Platform/Foundation/Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Reads the code point at `i` and moves past it; a bad sequence reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, int32_t& i)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 c;
    // U8_NEXT moves past at least one byte even in a bad sequence, so loops built on this always
    // advance. i must be below the text's size on entry.
    U8_NEXT(bytes, i, static_cast<int32_t>(text.size()), c);
    return c < 0 ? kReplacement : static_cast<char32_t>(c);
}

// The mirror of nextCodePoint: moves i back to the start of the code point that ends there. i must
// be above 0.
char32_t previousCodePoint(std::string_view text, int32_t& i)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 c;
    U8_PREV(bytes, 0, i, c);
    return c < 0 ? kReplacement : static_cast<char32_t>(c);
}

// Clamps a range to a text of `length` units.
Range clamp(Range range, long length)
{
    long location = std::clamp(range.location, 0L, length);
    // Comparing with the room left avoids a sum that could overflow: {3, LONG_MAX} in a text of 10
    // has room for 7 and becomes {3, 7}. A negative length counts as empty.
    long end
        = range.length < 0 ? location : (range.length > length - location ? length : location + range.length);
    return { location, end - location };
}

// Simple case folding, one code point at a time, keeping each code point's unit count so that
// positions in the folded text are positions in the original.
std::u16string foldedUnits(std::u16string_view text)
{
    std::u16string out(text);
    int32_t i = 0;
    const auto n = static_cast<int32_t>(out.size());
    while (i < n) {
        int32_t start = i;
        UChar32 c;
        U16_NEXT(out.data(), i, n, c);
        UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        // A folding that needs another number of units is skipped and the code point stays as it
        // is, because writing it in place would break the positions after it.
        if (folded != c && U16_LENGTH(folded) == i - start) {
            int32_t j = start;
            U16_APPEND_UNSAFE(out.data(), j, folded);
        }
    }
    return out;
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Position of `search` in `text` within [from, to), honouring Text::Backwards and Text::Anchored.
long find(std::u16string_view text, std::u16string_view search, Text::CompareOptions options, Range within)
{
    // Refusing an empty or too long search here keeps last from falling below first. The range
    // must already be clamped to the text.
    if (search.empty() || static_cast<long>(search.size()) > within.length)
        return NotFound;
    const long first = within.location;
    // The highest start that still fits: a range of {2, 5} and a search of 3 units give first 2
    // and last 4.
    const long last = within.end() - static_cast<long>(search.size());
    auto matchesAt
        = [&](long at) { return text.compare(static_cast<size_t>(at), search.size(), search) == 0; };
    if (options & Text::Backwards) {
        if (options & Text::Anchored)
            return matchesAt(last) ? last : NotFound;
        for (long at = last; at >= first; --at)
            if (matchesAt(at))
                return at;
        return NotFound;
    }
    if (options & Text::Anchored)
        return matchesAt(first) ? first : NotFound;
    for (long at = first; at <= last; ++at)
        if (matchesAt(at))
            return at;
    return NotFound;
}

// Both sides of a search or comparison must pass through here with the same options; folding just
// one would leave its capitals unmatched.
std::u16string prepared(std::string_view text, Text::CompareOptions options)
{
    auto units = Text::toUTF16(text);
    return (options & Text::CaseInsensitive) ? foldedUnits(units) : units;
}

// The mapped text can be longer than the source, so the 8 spare units are only a first guess. Ten
// 'ß' in upper case need 20 units but the buffer has 18; ICU then reports an overflow along with
// the length it needs, and the second call gets exactly that.
std::u16string caseMapped(
    std::string_view text, int32_t (*map)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*))
{
    const auto source = Text::toUTF16(text);
    std::u16string out(source.size() + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = map(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
        reinterpret_cast<const UChar*>(source.data()), static_cast<int32_t>(source.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(length), u'\0');
        // ICU functions return at once when handed a failing status, so the second call would do
        // nothing without this reset.
        status = U_ZERO_ERROR;
        length = map(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
            reinterpret_cast<const UChar*>(source.data()), static_cast<int32_t>(source.size()), "", &status);
    }
    // On any other failure the text comes back unmapped.
    if (U_FAILURE(status))
        return source;
    out.resize(static_cast<size_t>(length));
    return out;
}

// Skips leading white space and line breaks; returns the byte offset of the first other character.
size_t skipBlanks(std::string_view text)
{
    static const CharacterSet blanks = CharacterSet::whitespaceAndNewlines();
    int32_t i = 0;
    while (i < static_cast<int32_t>(text.size())) {
        // A trial position: i takes it over only once the character has proved blank. The result
        // is therefore the first non-blank, or the text's size if there is none.
        int32_t next = i;
        if (!blanks.contains(nextCodePoint(text, next)))
            break;
        i = next;
    }
    return static_cast<size_t>(i);
}

} // namespace

// One reserve is enough, since there are never more units than bytes: a four-byte sequence gives
// two units, and any other sequence, bad ones included, gives one.
std::u16string Text::toUTF16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    int32_t i = 0;
    while (i < static_cast<int32_t>(text.size())) {
        char32_t c = nextCodePoint(text, i);
        if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Text::fromUTF16(std::u16string_view text)
{
    std::string out;
    // A single unit needs at most three bytes, and a pair needs four for its two units.
    out.reserve(text.size() * 3);
    int32_t i = 0;
    const auto n = static_cast<int32_t>(text.size());
    while (i < n) {
        UChar32 c;
        U16_NEXT(text.data(), i, n, c);
        // U16_NEXT hands back an unpaired surrogate as it is. It must be swapped here, because the
        // unsafe append below does not check its input.
        if (U_IS_SURROGATE(c))
            c = kReplacement;
        uint8_t buffer[4];
        int32_t length = 0;
        U8_APPEND_UNSAFE(buffer, length, c);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    }
    return out;
}

// Counts without building the UTF-16 text: 'a' followed by U+1F600 gives 1 + 2 = 3.
long Text::length(std::string_view text)
{
    long units = 0;
    int32_t i = 0;
    while (i < static_cast<int32_t>(text.size()))
        units += nextCodePoint(text, i) > 0xFFFF ? 2 : 1;
    return units;
}

// Converts the whole text on each call, so a loop over many indexes is better served by one
// toUTF16. An index inside a surrogate pair gives just that half.
char16_t Text::characterAt(std::string_view text, long index)
{
    if (index < 0)
        return 0;
    const auto units = toUTF16(text);
    return index < static_cast<long>(units.size()) ? units[static_cast<size_t>(index)] : 0;
}

std::string Text::substring(std::string_view text, Range range)
{
    const auto units = toUTF16(text);
    // Clamping has to come before the cut, since substr throws when the start lies past the end.
    const Range r = clamp(range, static_cast<long>(units.size()));
    return fromUTF16(
        std::u16string_view(units).substr(static_cast<size_t>(r.location), static_cast<size_t>(r.length)));
}

std::string Text::substringFrom(std::string_view text, long from)
{
    // LONG_MAX means "to the end" and relies on substring to clamp it.
    return substring(text, { std::max(from, 0L), LONG_MAX });
}

std::string Text::substringTo(std::string_view text, long to)
{
    return substring(text, { 0, std::max(to, 0L) });
}

// An empty range inserts: {2, 0} in "abcd" with "X" gives "abXcd". The range {NotFound, 0} clamps
// to the end and so appends; check found() before passing on a search result.
std::string Text::replacingCharacters(std::string_view text, Range range, std::string_view replacement)
{
    auto units = toUTF16(text);
    const Range r = clamp(range, static_cast<long>(units.size()));
    units.replace(static_cast<size_t>(r.location), static_cast<size_t>(r.length), toUTF16(replacement));
    return fromUTF16(units);
}

Range Text::rangeOf(std::string_view text, std::string_view search, CompareOptions options)
{
    return rangeOf(text, search, options, { 0, LONG_MAX });
}

// The whole match must lie inside `within`, and Anchored refers to the ends of that range, not of
// the text. "Hello" searched for "L" with CaseInsensitive and Backwards gives {3, 1}.
Range Text::rangeOf(std::string_view text, std::string_view search, CompareOptions options, Range within)
{
    const auto haystack = prepared(text, options);
    const auto needle = prepared(search, options);
    const Range r = clamp(within, static_cast<long>(haystack.size()));
    const long at = find(haystack, needle, options, r);
    if (at == NotFound)
        return { NotFound, 0 };
    return { at, static_cast<long>(needle.size()) };
}

// Steps by code point, so a surrogate pair is tested as one character and reported with length 2.
// With Anchored, only the first character reached is tested.
Range Text::rangeOfCharacter(std::string_view text, const CharacterSet& set, CompareOptions options)
{
    const auto units = toUTF16(text);
    const auto n = static_cast<int32_t>(units.size());
    if (options & Backwards) {
        int32_t i = n;
        while (i > 0) {
            int32_t end = i;
            UChar32 c;
            U16_PREV(units.data(), 0, i, c);
            if (set.contains(static_cast<char32_t>(c)))
                return { i, end - i };
            if (options & Anchored)
                break;
        }
        return { NotFound, 0 };
    }
    int32_t i = 0;
    while (i < n) {
        int32_t start = i;
        UChar32 c;
        U16_NEXT(units.data(), i, n, c);
        if (set.contains(static_cast<char32_t>(c)))
            return { start, i - start };
        if (options & Anchored)
            break;
    }
    return { NotFound, 0 };
}

bool Text::contains(std::string_view text, std::string_view search, CompareOptions options)
{
    if (search.empty())
        return false;
    // Without options the bytes are compared directly; in valid UTF-8 a match cannot begin inside
    // a character.
    if (options == CompareDefault)
        return text.find(search) != std::string_view::npos;
    return rangeOf(text, search, options).found();
}

// An empty prefix never counts. substr stops at the end of the text, so a longer prefix simply
// compares unequal.
bool Text::hasPrefix(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// The size test must come before the subtraction, which is unsigned and would wrap for a suffix
// longer than the text.
bool Text::hasSuffix(std::string_view text, std::string_view suffix)
{
    return !suffix.empty() && text.size() >= suffix.size()
        && text.substr(text.size() - suffix.size()) == suffix;
}

// n separators give n + 1 pieces, so neighbouring or trailing ones produce empty pieces: "a,,b,"
// splits into "a", "", "b" and "".
std::vector<std::string> Text::components(std::string_view text, std::string_view separator)
{
    if (separator.empty())
        return { std::string(text) };
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
            break;
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// Characters are decoded only for the test; each piece is copied byte for byte, from the end of
// one separator to the start of the next.
std::vector<std::string> Text::components(std::string_view text, const CharacterSet& separators)
{
    std::vector<std::string> pieces;
    int32_t start = 0;
    int32_t i = 0;
    while (i < static_cast<int32_t>(text.size())) {
        int32_t at = i;
        if (separators.contains(nextCodePoint(text, i))) {
            pieces.emplace_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(at - start)));
            start = i;
        }
    }
    pieces.emplace_back(text.substr(static_cast<size_t>(start)));
    return pieces;
}

// Separators go only between pieces, so this undoes a split on the same non-empty string. No
// pieces give an empty text.
std::string Text::joined(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            out.append(separator);
        out.append(pieces[i]);
    }
    return out;
}

std::string Text::replacingOccurrences(
    std::string_view text, std::string_view target, std::string_view replacement, CompareOptions options)
{
    if (target.empty())
        return std::string(text);
    if (!(options & CaseInsensitive) && !(options & Anchored)) {
        std::string out;
        size_t start = 0;
        for (;;) {
            size_t at = text.find(target, start);
            if (at == std::string_view::npos)
                break;
            out.append(text.substr(start, at - start)).append(replacement);
            // Continues behind the match in the source, so inserted text is never searched and
            // replacing "a" with "aa" comes to an end.
            start = at + target.size();
        }
        out.append(text.substr(start));
        return out;
    }
    const auto original = toUTF16(text);
    const auto haystack = (options & CaseInsensitive) ? foldedUnits(original) : original;
    const auto needle = prepared(target, options);
    const auto with = toUTF16(replacement);
    std::u16string out;
    long start = 0;
    const long total = static_cast<long>(haystack.size());
    const CompareOptions forward = static_cast<CompareOptions>(options & ~Backwards);
    for (;;) {
        long at = find(haystack, needle, forward, { start, total - start });
        if (at == NotFound)
            break;
        // Matches are found in the folded text, but what lies between them is copied from the
        // original and keeps its case: replacing "cat" with "x" in "Cat AND CAT" without regard to
        // case gives "x AND x".
        out.append(original, static_cast<size_t>(start), static_cast<size_t>(at - start)).append(with);
        start = at + static_cast<long>(needle.size());
        if (options & Anchored)
            break;
    }
    out.append(original, static_cast<size_t>(start));
    return fromUTF16(out);
}

std::string Text::trimmingLeading(std::string_view text, const CharacterSet& set)
{
    int32_t i = 0;
    while (i < static_cast<int32_t>(text.size())) {
        int32_t next = i;
        if (!set.contains(nextCodePoint(text, next)))
            break;
        i = next;
    }
    return std::string(text.substr(static_cast<size_t>(i)));
}

// Steps back a whole code point at a time, so a multi-byte character is kept or removed entirely.
std::string Text::trimmingTrailing(std::string_view text, const CharacterSet& set)
{
    int32_t i = static_cast<int32_t>(text.size());
    while (i > 0) {
        int32_t previous = i;
        if (!set.contains(previousCodePoint(text, previous)))
            break;
        i = previous;
    }
    return std::string(text.substr(0, static_cast<size_t>(i)));
}

std::string Text::trimming(std::string_view text, const CharacterSet& set)
{
    // The temporary from trimmingLeading lives until the outer call has made its own copy.
    return trimmingTrailing(trimmingLeading(text, set), set);
}

// The length can change, as 'ß' becomes "SS", so ranges taken from the original may not fit the
// result.
std::string Text::uppercase(std::string_view text)
{
    return fromUTF16(caseMapped(text, u_strToUpper));
}

std::string Text::lowercase(std::string_view text)
{
    return fromUTF16(caseMapped(text, u_strToLower));
}

// Copies delimiters as they are and rewrites the words between them. After a word, i rests on its
// delimiter or at the end, ready for the next round: "hELLO  wORLD" gives "Hello  World" with both
// spaces kept.
std::string Text::capitalized(std::string_view text)
{
    static const CharacterSet delimiters = CharacterSet::whitespaceAndNewlines();
    std::string out;
    out.reserve(text.size());
    const auto n = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < n) {
        int32_t start = i;
        char32_t c = nextCodePoint(text, i);
        if (delimiters.contains(c)) {
            out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
            continue;
        }
        // Title case of the first code point (ICU's title mapping of a one-character word), then the
        // rest of the word lowered as a whole so context rules such as the final sigma apply.
        const auto first = toUTF16(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
        // Receives the title form of a single code point; if ICU fails, that character is appended
        // unchanged.
        UChar buffer[8];
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = u_strToTitle(buffer, 8, reinterpret_cast<const UChar*>(first.data()),
            static_cast<int32_t>(first.size()), nullptr, "", &status);
        if (U_SUCCESS(status))
            out.append(fromUTF16(
                std::u16string_view(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length))));
        else
            out.append(fromUTF16(first));
        int32_t restStart = i;
        while (i < n) {
            int32_t next = i;
            if (delimiters.contains(nextCodePoint(text, next)))
                break;
            i = next;
        }
        out.append(
            lowercase(text.substr(static_cast<size_t>(restStart), static_cast<size_t>(i - restStart))));
    }
    return out;
}

// Gathers the digits as an unsigned magnitude and applies the sign last. Only one sign is read, so
// "+-5" gives 0.
long long Text::longLongValue(std::string_view text)
{
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    unsigned long long magnitude = 0;
    // The negative side reaches one further: 9223372036854775808 after a minus, otherwise
    // 9223372036854775807.
    const unsigned long long limit = negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (saturated)
            continue;
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tested before multiplying, so the magnitude cannot wrap. For a positive number at
        // 922337203685477580, digit 7 gives a bound of 922337203685477580 and is added; digit 8
        // gives 922337203685477579 and saturates.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            saturated = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    // A magnitude of 2^63 does not fit a positive long long, so it is answered directly rather
    // than by negation.
    if (negative)
        return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

// Clamps while the value is still a long long, before the narrowing cast: "3000000000" gives
// 2147483647.
int Text::intValue(std::string_view text)
{
    return static_cast<int>(std::clamp<long long>(longLongValue(text), INT_MIN, INT_MAX));
}

// Measures the number first and passes from_chars exactly that part, without the sign, because
// from_chars accepts no leading '+'. Words it would take, such as "inf", have no digits here and
// give 0. "-2.5e3x" gives -2500.
double Text::doubleValue(std::string_view text)
{
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t start = i;
    auto digits = [&] {
        size_t count = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++count;
        return count;
    };
    // Digits on both sides of the point count together, so "5." and ".5" are numbers while "."
    // alone gives 0.
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Keeps the place of the 'e' to return to: "12em" has no exponent digits, so the number
        // ends before the 'e' and gives 12.
        size_t mark = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            i = mark;
    }
    double value = 0;
    auto [end, error]
        = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched: tell overflow from underflow by the exponent's sign.
        const auto e = text.substr(start, i - start).find_first_of("eE");
        // The character after the 'e' exists, because the scan above keeps an 'e' only when digits
        // follow it. "1e999" gives HUGE_VAL and "1e-999" gives 0.
        const bool tiny = e != std::string_view::npos && text[start + e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (error != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

// One character decides and the rest is ignored: "007" is true, while "No", "0.5" and a text of
// zeros are false.
bool Text::boolValue(std::string_view text)
{
    size_t i = skipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i >= text.size())
        return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Walks both texts together and returns at the first difference. The order is that of code units,
// so a surrogate pair sorts before U+FF01 although its code point is higher.
ComparisonResult Text::compare(std::string_view a, std::string_view b, CompareOptions options)
{
    const auto x = prepared(a, options);
    const auto y = prepared(b, options);
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if ((options & NumericSearch) && isAsciiDigit(x[i]) && isAsciiDigit(y[j])) {
            size_t ei = i, ej = j;
            while (ei < x.size() && isAsciiDigit(x[ei]))
                ++ei;
            while (ej < y.size() && isAsciiDigit(y[ej]))
                ++ej;
            size_t si = i, sj = j;
            // Drops leading zeros but keeps the last digit, so "000" is compared as "0".
            while (si + 1 < ei && x[si] == u'0')
                ++si;
            while (sj + 1 < ej && y[sj] == u'0')
                ++sj;
            // Without leading zeros the longer run is the larger number: "a2" against "a10" is 1
            // digit against 2, so Ascending. Runs of equal length compare digit by digit, and no
            // run is too long since none is converted to an integer.
            const size_t li = ei - si, lj = ej - sj;
            if (li != lj)
                return li < lj ? ComparisonResult::Ascending : ComparisonResult::Descending;
            const int c
                = std::u16string_view(x).substr(si, li).compare(std::u16string_view(y).substr(sj, lj));
            if (c != 0)
                return c < 0 ? ComparisonResult::Ascending : ComparisonResult::Descending;
            // Equal values may have runs of different length, so each index jumps to its own end.
            // "a007" and "a7" thus compare as Same.
            i = ei;
            j = ej;
            continue;
        }
        if (x[i] != y[j])
            return x[i] < y[j] ? ComparisonResult::Ascending : ComparisonResult::Descending;
        ++i;
        ++j;
    }
    // No difference so far, so the text that ran out first sorts first: "ab" comes before "abc".
    const bool xDone = i >= x.size(), yDone = j >= y.size();
    if (xDone && yDone)
        return ComparisonResult::Same;
    return xDone ? ComparisonResult::Ascending : ComparisonResult::Descending;
}

// U8_NEXT gives a negative value for any ill-formed sequence, including one cut off by the end of
// the text. Empty text is valid.
bool Text::isValidUTF8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto n = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < n) {
        UChar32 c;
        U8_NEXT(bytes, i, n, c);
        if (c < 0)
            return false;
    }
    return true;
}

std::string Text::validUTF8(std::string_view text)
{
    if (isValidUTF8(text))
        return std::string(text);
    // The round trip makes the repair: toUTF16 reads each bad sequence as U+FFFD, and fromUTF16
    // writes that as EF BF BD.
    return fromUTF16(toUTF16(text));
}

} // namespace platform
