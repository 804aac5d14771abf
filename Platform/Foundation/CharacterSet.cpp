/*
 * Decides whether a code point belongs to a set, using ICU's general categories for the predefined
 * sets and a sorted list for sets made from text. A set is a pointer to immutable shared data plus
 * an inversion flag, so copying or inverting it never copies the members. contains() first finds
 * plain membership by kind, then applies the flag.
 */
#include "Platform/Foundation/CharacterSet.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Custom is the one kind that uses the member list; the others are rules evaluated in contains().
enum class Kind {
    Whitespace,
    WhitespaceAndNewlines,
    Newlines,
    DecimalDigits,
    Letters,
    Uppercase,
    Lowercase,
    Alphanumerics,
    Punctuation,
    Symbols,
    Custom
};

bool isNewline(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The tab needs its own test because Unicode classes it as a control character. The no-break space
// U+00A0 is a space separator and so matches.
bool isWhitespace(char32_t c)
{
    return c == 0x09 || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

// U_MASK turns the category number into a single bit, so one test covers several categories at
// once.
bool inCategories(char32_t c, uint32_t mask)
{
    return (U_MASK(u_charType(static_cast<UChar32>(c))) & mask) != 0;
}

} // namespace

struct CharacterSet::Impl {
    Kind kind = Kind::Custom;
    std::vector<char32_t> members; // sorted, only for Custom
};

CharacterSet::CharacterSet(std::shared_ptr<const Impl> impl, bool inverted)
    : impl_(std::move(impl))
    , inverted_(inverted)
{
}

// Each predefined set builds its data on the first call, which C++ makes thread-safe for a static
// local, and later calls share it.
#define PLATFORM_CHARSET(name, kind)                                                                         \
    CharacterSet CharacterSet::name()                                                                        \
    {                                                                                                        \
        static const auto impl = std::make_shared<const Impl>(Impl { kind, {} });                            \
        return CharacterSet(impl);                                                                           \
    }

PLATFORM_CHARSET(whitespace, Kind::Whitespace)
PLATFORM_CHARSET(whitespaceAndNewlines, Kind::WhitespaceAndNewlines)
PLATFORM_CHARSET(newlines, Kind::Newlines)
PLATFORM_CHARSET(decimalDigits, Kind::DecimalDigits)
PLATFORM_CHARSET(letters, Kind::Letters)
PLATFORM_CHARSET(uppercaseLetters, Kind::Uppercase)
PLATFORM_CHARSET(lowercaseLetters, Kind::Lowercase)
PLATFORM_CHARSET(alphanumerics, Kind::Alphanumerics)
PLATFORM_CHARSET(punctuation, Kind::Punctuation)
PLATFORM_CHARSET(symbols, Kind::Symbols)

#undef PLATFORM_CHARSET

CharacterSet CharacterSet::fromString(std::string_view characters)
{
    Impl impl;
    const auto* bytes = reinterpret_cast<const uint8_t*>(characters.data());
    const auto length = static_cast<int32_t>(characters.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        // Moves i past at least one byte and gives a negative value for malformed UTF-8, so bad
        // sequences are skipped and the loop still ends.
        U8_NEXT(bytes, i, length, c);
        if (c >= 0)
            impl.members.push_back(static_cast<char32_t>(c));
    }
    // contains() uses a binary search, which needs sorted members; duplicates are dropped as well,
    // so "banana" is kept as a, b, n.
    std::sort(impl.members.begin(), impl.members.end());
    impl.members.erase(std::unique(impl.members.begin(), impl.members.end()), impl.members.end());
    return CharacterSet(std::make_shared<const Impl>(std::move(impl)));
}

bool CharacterSet::contains(char32_t c) const
{
    bool member = false;
    switch (impl_->kind) {
    case Kind::Whitespace:
        member = isWhitespace(c);
        break;
    case Kind::WhitespaceAndNewlines:
        member = isWhitespace(c) || isNewline(c);
        break;
    case Kind::Newlines:
        member = isNewline(c);
        break;
    case Kind::DecimalDigits:
        member = u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
        break;
    case Kind::Letters:
        member = inCategories(c, U_GC_L_MASK | U_GC_M_MASK);
        break;
    case Kind::Uppercase:
        // Titlecase letters, such as the single code point U+01C5, count as uppercase.
        member = inCategories(c, U_GC_LU_MASK | U_GC_LT_MASK);
        break;
    case Kind::Lowercase:
        member = inCategories(c, U_GC_LL_MASK);
        break;
    case Kind::Alphanumerics:
        member = inCategories(c, U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK);
        break;
    case Kind::Punctuation:
        member = inCategories(c, U_GC_P_MASK);
        break;
    case Kind::Symbols:
        member = inCategories(c, U_GC_S_MASK);
        break;
    case Kind::Custom:
        member = std::binary_search(impl_->members.begin(), impl_->members.end(), c);
        break;
    }
    // Acts as an exclusive or: the flag flips the answer. An empty custom set therefore contains
    // nothing, and its inverse contains every code point.
    return member != inverted_;
}

CharacterSet CharacterSet::inverted() const
{
    // Flips the flag rather than setting it, so inverting twice gives back the original set.
    return CharacterSet(impl_, !inverted_);
}

} // namespace platform
