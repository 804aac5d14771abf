/*
 * Turns values of differing kinds into one another and keeps their storage apart: text becomes
 * numbers and bools, every kind becomes a description, and the larger kinds sit in a payload that
 * copies share. type_ names the kind and shared_ says whether the payload is the live union
 * member, so each read checks them before touching the storage. Reads of the wrong kind hand out
 * references to static empty objects. Writes pass through mutableArray() or mutableDictionary(),
 * which detach from other holders first. Dictionaries keep their entries in an ordered vector, and
 * past a threshold a hash table of positions beside it, which every change to the entries must
 * keep in step.
 */
#include "Platform/Foundation/Value.h"

#include "Platform/Foundation/ValueIndex.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <tuple>
#include <variant>

namespace platform {

// Texts, data, arrays and dictionaries live in a shared payload, copied on the first write to a shared one.
struct Value::Payload {
    // The alternative held must match the owning value's type_: the accessors check type_ and then
    // call std::get, which throws on a mismatch.
    std::variant<std::string, Data, Array, Dictionary> content;
};

namespace {

// string() returns a reference, so a miss needs a text that outlives the call.
const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

// One shared null stands for every missing key or index, which lets look-ups return references
// without allocating. Callers get it as const, since a write to it would show up in every later
// miss.
const Value& nullValue()
{
    static const Value null;
    return null;
}

// A fixed ASCII set, unlike std::isspace, whose answer depends on the locale and which is
// undefined for negative char values.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The platform's text-to-integer reading: blanks, an optional sign, then digits up to the first
// non-digit. Out-of-range values clamp to the 64-bit limits.
long long parseInteger(std::string_view text)
{
    // Each index test comes before the read, because a string_view need not end in a zero byte.
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned long long magnitude = 0;
    bool overflow = false;
    // The negative range reaches one further than the positive one, so the magnitude is gathered
    // unsigned and checked against a limit that depends on the sign.
    const unsigned long long limit = negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests whether the next step would pass the limit before doing it, as the unsigned
        // product could wrap unnoticed. With 922337203685477580 read so far and a positive sign, a
        // 7 gives (limit - 7) / 10 = 922337203685477580 and is taken; an 8 gives
        // 922337203685477579 and overflows.
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return negative ? LLONG_MIN : LLONG_MAX;
    // The magnitude of LLONG_MIN does not fit a long long, so negating it after a cast would not
    // work; that one value is returned directly.
    if (negative)
        return magnitude == static_cast<unsigned long long>(LLONG_MAX) + 1
            ? LLONG_MIN
            : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

// The platform's text-to-double reading: blanks, sign, digits, an optional fraction and exponent;
// whatever follows is ignored, and a text that starts with none of these reads as 0.
double parseDouble(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The number is converted from behind the sign, because std::from_chars refuses a leading '+';
    // the sign is put back at the end.
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point will do, so "5." and ".5" are numbers, while "." or a
    // lone sign reads as 0.
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // An exponent counts only when a digit follows it. In "2em" the scan stays before the 'e'
        // and the result is 2; in "2e3m" it moves on past the 3 and the result is 2000.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double result = 0;
    auto [end, error]
        = std::from_chars(text.data() + start, text.data() + i, result, std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the result alone on range errors: tell overflow from underflow by the exponent.
        std::string_view number = text.substr(start, i - start);
        std::size_t e = number.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        result = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -result : result;
}

// The platform's text-to-bool reading: true when the first character after blanks, a sign and
// leading zeros is Y, y, T, t or a digit 1-9.
bool parseBool(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Skipping zeros makes "007" true and "000" false. The scan stops at a point, so the text
    // "0.5" is false although the double 0.5 is true.
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i >= text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Drops the fraction toward zero and clamps at the ends: a C++ cast of NaN or of a double outside
// the integer range is undefined, so those cases must be answered before the cast.
long long doubleToInteger(double d)
{
    if (std::isnan(d))
        return 0;
    // LLONG_MAX has no exact double and this literal rounds up to 2^63, the first value that no
    // longer fits; hence >= and not >.
    if (d >= 9223372036854775807.0)
        return LLONG_MAX;
    if (d <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(d);
}

// Whether an integer and a double hold the same number, without the rounding of converting one to the other.
bool sameNumber(long long i, double d)
{
    // The upper bound is exclusive because 2^63 itself does not fit. Written as a negated range so
    // that NaN, which fails every comparison, is refused too.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return false;
    if (d != std::trunc(d))
        return false;
    // The comparison is made on the integer side: 9007199254740993 converted to double would round
    // to 9007199254740992.0 and wrongly match it.
    return static_cast<long long>(d) == i;
}

// The platform prints a double with the fewest digits that read back the same, switching to the
// exponent form as "%.17g" does (exponent below -4 or from 17 up).
std::string formatDouble(double d)
{
    if (std::isnan(d))
        return "nan";
    if (std::isinf(d))
        return d < 0 ? "-inf" : "inf";
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double.
    // This form supplies both the digit count and the exponent needed below.
    auto shortest = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    std::string_view scientific(buffer, static_cast<std::size_t>(shortest.ptr - buffer));
    std::size_t e = scientific.find('e');
    int exponent = 0;
    const char* exponentStart = scientific.data() + e + 1;
    // from_chars takes a '-' but not a '+', so "e+03" has to lose its plus sign first.
    if (*exponentStart == '+')
        ++exponentStart;
    std::from_chars(exponentStart, scientific.data() + scientific.size(), exponent);
    if (exponent < -4 || exponent >= 17)
        return std::string(scientific);
    int digits = 0;
    for (std::size_t i = 0; i < e; ++i)
        digits += isDigit(scientific[i]) ? 1 : 0;
    // The precision is the count of digits left after the point. 1234.5 is "1.2345e+03": 5 digits,
    // exponent 3, so 5 - 1 - 3 = 1 and the text is "1234.5". For 100, "1e+02" gives -2, raised to
    // 0. Exponents here lie between -4 and 16, so the buffer has ample room.
    char fixed[400];
    auto result = std::to_chars(
        fixed, fixed + sizeof fixed, d, std::chars_format::fixed, std::max(0, digits - 1 - exponent));
    return std::string(fixed, result.ptr);
}

// Texts inside a described container are quoted unless they are plain words, as the platform does.
std::string describeNestedText(const std::string& text)
{
    // An empty text counts as not plain and comes out as a pair of quotes; otherwise nothing would
    // be visible in its place. A space, a '-' or any non-ASCII byte also leads to quoting.
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '.'
            || c == '$' || c == '/' || c == ':';
    });
    if (plain)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\r':
            quoted += "\\r";
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

// Two hex digits per byte with a space after every fourth byte: 01 02 03 04 05 becomes "<01020304
// 05>".
std::string describeData(const Data& data)
{
    static const char hex[] = "0123456789abcdef";
    std::string text = "<";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            text += ' ';
        text += hex[data[i] >> 4];
        text += hex[data[i] & 0xF];
    }
    text += '>';
    return text;
}

std::string describeDate(Date date)
{
    // Rounds down, not toward zero, so half a second before 1970 shows as 23:59:59 of the day
    // before.
    double seconds = std::floor(date.timeIntervalSince1970());
    // The negated form also sends NaN to the number text, which keeps it away from the integer
    // cast.
    if (!(seconds > -6.7e10 && seconds < 6.7e10)) // beyond what gmtime can show
        return formatDouble(date.timeIntervalSince1970());
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts {};
    // The re-entrant call fills a local struct, so descriptions made on several threads do not
    // share a buffer.
    gmtime_r(&t, &parts);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &parts);
    return buffer;
}

// Appends to `out` and calls itself for each item one level deeper. It handles containers itself
// and leaves the other kinds to description(), which calls back here only for containers, so the
// two do not loop. `nested` is false just for the outermost value, whose text would stay unquoted.
// An array of 1 and "a b" gives "(", then "1," and "\"a b\"" on lines indented by four spaces,
// then ")".
void describe(const Value& value, int depth, bool nested, std::string& out)
{
    const std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
    const std::string inner(static_cast<std::size_t>(depth + 1) * 4, ' ');
    switch (value.type()) {
    case Value::Type::String:
        out += nested ? describeNestedText(value.string()) : value.string();
        return;
    case Value::Type::Array: {
        out += "(\n";
        const auto& items = value.arrayItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += inner;
            describe(items[i], depth + 1, true, out);
            out += i + 1 < items.size() ? ",\n" : "\n";
        }
        out += indent + ")";
        return;
    }
    case Value::Type::Dictionary:
        out += "{\n";
        for (const auto& [key, item] : value.dictionaryItems()) {
            out += inner + describeNestedText(key) + " = ";
            describe(item, depth + 1, true, out);
            out += ";\n";
        }
        out += indent + "}";
        return;
    case Value::Type::Null:
    case Value::Type::Date:
        // "<null>" and dates hold characters that get them quoted inside a container.
        out += nested ? describeNestedText(value.description()) : value.description();
        return;
    // Numbers and data land here and stay unquoted even inside a container.
    default:
        out += value.description();
    }
}

} // namespace

// MARK: - Dictionary

Value::Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    // Room is made for all entries, duplicates included. They then go through set(), so a repeated
    // key keeps its first place and takes the last value.
    reserve(entries.size());
    for (const auto& entry : entries)
        set(entry.first, entry.second);
}

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

using valueindex::hashOf;
using valueindex::positionIn;
using valueindex::sameTag;
using valueindex::slotOf;

} // namespace

// Works in two ways: without an index it scans the entries, with one it probes from the hash's
// slot until the key or an empty slot turns up. The probe has no other end, so the table must keep
// at least one empty slot.
std::size_t Value::Dictionary::position(std::string_view key) const
{
    if (index_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == key)
                return i;
        }
        return kNotFound;
    }
    // Masking stands in for a modulo and wraps the probe round, which is right only while the
    // table size is a power of two.
    const auto mask = static_cast<std::uint32_t>(index_.size() - 1);
    const std::uint64_t hash = hashOf(key);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = index_[slot];
        if (held == 0)
            return kNotFound;
        // The tag rejects most other keys without touching their text; the full comparison is
        // still needed, as different keys can share a tag.
        if (sameTag(held, hash, mask) && entries_[positionIn(held, mask)].first == key)
            return positionIn(held, mask);
    }
}

// Takes the first free slot without looking for the key, so the caller must know that it is not in
// the table yet and that a slot is free.
void Value::Dictionary::indexPosition(std::size_t position, std::size_t hash)
{
    const auto mask = static_cast<std::uint32_t>(index_.size() - 1);
    std::size_t slot = hash & mask;
    while (index_[slot] != 0)
        slot = (slot + 1) & mask;
    index_[slot] = slotOf(position, hash, mask);
}

// The table stays at most half full, so probe runs stay short. It is sized for the entries' reserved
// room too, so a dictionary filled to a size known beforehand (a parsed object) is indexed once.
void Value::Dictionary::rebuildIndex()
{
    // Cleared before the size test, so a dictionary that shrinks from 17 entries to 16 goes back
    // to plain scanning.
    index_.clear();
    if (entries_.size() <= kIndexThreshold)
        return;
    index_.assign(valueindex::capacityFor(std::max(entries_.size(), entries_.capacity())), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        indexPosition(i, hashOf(entries_[i].first));
}

bool Value::Dictionary::contains(std::string_view key) const
{
    return position(key) != kNotFound;
}

// The pointer leads into the entries vector: adding or removing a key may leave it dangling,
// replacing a value does not.
const Value* Value::Dictionary::find(std::string_view key) const
{
    std::size_t found = position(key);
    return found == kNotFound ? nullptr : &entries_[found].second;
}

Value* Value::Dictionary::find(std::string_view key)
{
    std::size_t found = position(key);
    return found == kNotFound ? nullptr : &entries_[found].second;
}

const Value& Value::Dictionary::get(std::string_view key) const
{
    const Value* found = find(key);
    return found ? *found : nullValue();
}

void Value::Dictionary::set(std::string key, Value value)
{
    // With room in the index, one probe finds the key or the empty slot where it goes.
    if (!index_.empty() && (entries_.size() + 1) * 2 <= index_.size()) {
        const auto mask = static_cast<std::uint32_t>(index_.size() - 1);
        const std::uint64_t hash = hashOf(key);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = index_[slot];
            if (held == 0) {
                // The entry is appended first: its position is then the last one, and if the
                // append throws, no slot points to a missing entry.
                entries_.emplace_back(std::move(key), std::move(value));
                index_[slot] = slotOf(entries_.size() - 1, hash, mask);
                return;
            }
            if (sameTag(held, hash, mask) && entries_[positionIn(held, mask)].first == key) {
                entries_[positionIn(held, mask)].second = std::move(value);
                return;
            }
        }
    }
    // Reached while there is no index, or when one more entry would fill it past half. An existing
    // key needs no new slot, so it is updated here without growing the table.
    if (Value* found = find(key)) {
        *found = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    if (entries_.size() <= kIndexThreshold)
        return;
    // The 17th entry builds the index for the first time; later an entry that takes the table past
    // half full has it rebuilt.
    if (index_.empty() || entries_.size() * 2 > index_.size())
        rebuildIndex();
    else
        indexPosition(entries_.size() - 1, hashOf(entries_.back().first));
}

Value::Dictionary Value::Dictionary::fromEntries(std::vector<Entry> entries)
{
    Dictionary dictionary;
    DictionaryBuilder builder(dictionary, entries.size());
    for (auto& [key, value] : entries) {
        // Until the builder is indexed, duplicates are settled here by overwriting the earlier
        // value. After that the key goes to append() together with its hash.
        if (builder.indexed()) {
            // Hashed in a statement of its own: inside the call below, the key might be moved from
            // before it was read.
            const std::uint64_t hash = builder.hash(key);
            builder.append(std::move(key), hash, std::move(value));
        } else if (Value* earlier = builder.find(key)) {
            *earlier = std::move(value);
        } else {
            builder.add(std::move(key), std::move(value));
        }
    }
    builder.finish();
    return dictionary;
}

// Removing shifts the later entries, so their positions in the index are rebuilt (the shift itself
// costs as much).
bool Value::Dictionary::remove(std::string_view key)
{
    std::size_t found = position(key);
    if (found == kNotFound)
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found));
    if (!index_.empty())
        rebuildIndex();
    return true;
}

void Value::Dictionary::clear()
{
    // Both must go together, since an old slot would point past the end of the emptied entries.
    entries_.clear();
    index_.clear();
}

void Value::Dictionary::reserve(std::size_t count)
{
    // The index is not touched; its next rebuild reads the reserved capacity and sizes itself for
    // it.
    entries_.reserve(count);
}

std::vector<std::string> Value::Dictionary::keys() const
{
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_)
        result.push_back(entry.first);
    return result;
}

// Dictionaries are equal when they hold the same keys with equal values, in any order, as on the platform.
bool Value::Dictionary::operator==(const Dictionary& other) const
{
    // With equal counts and unique keys on both sides, finding each of these keys in the other is
    // enough; no pass in the other direction is needed.
    if (entries_.size() != other.entries_.size())
        return false;
    for (const auto& [key, value] : entries_) {
        const Value* theirs = other.find(key);
        if (!theirs || !(*theirs == value))
            return false;
    }
    return true;
}

// MARK: - Value

Value::Value(unsigned long i)
    : Value(static_cast<unsigned long long>(i))
{
}
Value::Value(unsigned long long i)
    : integer_(0)
{
    // Anything above LLONG_MAX becomes a double and may lose its low digits: 2^63 + 1 is kept as
    // 9223372036854775808.0.
    if (i <= static_cast<unsigned long long>(LLONG_MAX)) {
        type_ = Type::Integer;
        integer_ = static_cast<long long>(i);
    } else {
        type_ = Type::Double;
        double_ = static_cast<double>(i);
    }
}
// A null pointer gives the null object, not an empty text; building a std::string from it would be
// undefined.
Value::Value(const char* text)
    : Value(text ? Value(std::string(text)) : Value())
{
}
Value::Value(std::string text)
    : type_(Type::String)
{
    // Up to 15 bytes stay in the value, 16 or more go to a payload. Neither union member is alive
    // yet, so it is started with placement new, and shared_ must then agree with the choice
    // because release() destroys the member it names.
    if (text.size() <= kInlineText) {
        new (&text_) std::string(std::move(text));
    } else {
        new (&payload_) std::shared_ptr<Payload>(std::make_shared<Payload>(Payload { std::move(text) }));
        shared_ = true;
    }
}
// For a value under construction whose type_ is already String. Nothing in the union is destroyed
// first, so it must not be called on a value that holds a text or payload.
void Value::shareText(std::string_view text)
{
    new (&payload_) std::shared_ptr<Payload>(std::make_shared<Payload>(Payload { std::string(text) }));
    shared_ = true;
}
// Data and containers get a payload even when empty. A moved-from value turns null, so these types
// come with a payload that the accessors can use without a null check.
Value::Value(Data data)
    : type_(Type::Data)
    , shared_(true)
    , payload_(std::make_shared<Payload>(Payload { std::move(data) }))
{
}
// A date is a plain double in the union, so copying one allocates nothing; type_ alone tells it
// from a number.
Value::Value(Date date)
    : type_(Type::Date)
    , double_(date.timeIntervalSinceReferenceDate())
{
}
Value::Value(Array array)
    : type_(Type::Array)
    , shared_(true)
    , payload_(std::make_shared<Payload>(Payload { std::move(array) }))
{
}
Value::Value(Dictionary dictionary)
    : type_(Type::Dictionary)
    , shared_(true)
    , payload_(std::make_shared<Payload>(Payload { std::move(dictionary) }))
{
}

Value Value::array(std::initializer_list<Value> items)
{
    return Value(Array(items));
}

Value Value::dictionary(std::initializer_list<Entry> entries)
{
    return Value(Dictionary(entries));
}

// The reference points into this value or its payload, so it must not be kept past a change to the
// value or its end.
const std::string& Value::string() const
{
    if (type_ != Type::String)
        return emptyString();
    return shared_ ? std::get<std::string>(payload_->content) : text_;
}

std::string Value::description() const
{
    switch (type_) {
    case Type::Null:
        return "<null>";
    case Type::Bool:
        return bool_ ? "1" : "0";
    case Type::Integer:
        return std::to_string(integer_);
    case Type::Double:
        return formatDouble(double_);
    case Type::String:
        return string();
    case Type::Data:
        return describeData(data());
    case Type::Date:
        return describeDate(date());
    case Type::Array:
    case Type::Dictionary: {
        std::string out;
        describe(*this, 0, false, out);
        return out;
    }
    }
    return {};
}

// Dates, data and containers answer 0. Callers that must tell this from a real 0 have to check the
// type first.
long long Value::integerValue() const
{
    switch (type_) {
    case Type::Bool:
        return bool_ ? 1 : 0;
    case Type::Integer:
        return integer_;
    case Type::Double:
        return doubleToInteger(double_);
    case Type::String:
        return parseInteger(string());
    default:
        return 0;
    }
}

double Value::doubleValue() const
{
    switch (type_) {
    case Type::Bool:
        return bool_ ? 1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(integer_);
    case Type::Double:
        return double_;
    case Type::String:
        return parseDouble(string());
    default:
        return 0;
    }
}

bool Value::boolValue() const
{
    switch (type_) {
    case Type::Bool:
        return bool_;
    case Type::Integer:
        return integer_ != 0;
    // Compared as a double, so 0.5 and NaN are true although integerValue() gives 0 for both.
    case Type::Double:
        return double_ != 0;
    case Type::String:
        return parseBool(string());
    default:
        return false;
    }
}

const Data& Value::data() const
{
    static const Data empty;
    return type_ == Type::Data ? std::get<Data>(payload_->content) : empty;
}

Date Value::date() const
{
    return type_ == Type::Date ? Date::fromTimeIntervalSinceReferenceDate(double_) : Date();
}

const Value::Array& Value::arrayItems() const
{
    static const Array empty;
    return type_ == Type::Array ? std::get<Array>(payload_->content) : empty;
}

const Value::Dictionary& Value::dictionaryItems() const
{
    static const Dictionary empty;
    return type_ == Type::Dictionary ? std::get<Dictionary>(payload_->content) : empty;
}

// A miss answers the null value, which can itself be indexed, so a chain such as v["a"]["b"] needs
// no checks between its steps.
const Value& Value::operator[](std::string_view key) const
{
    return type_ == Type::Dictionary ? dictionaryItems().get(key) : nullValue();
}

// A negative index from the int overload arrives as a huge unsigned number and fails the range
// test, giving the null value.
const Value& Value::operator[](std::size_t index) const
{
    const Array& items = arrayItems();
    return index < items.size() ? items[index] : nullValue();
}

// True also for a key whose value is null, which operator[] cannot tell from an absent key.
bool Value::contains(std::string_view key) const
{
    return type_ == Type::Dictionary && dictionaryItems().contains(key);
}

std::size_t Value::size() const
{
    if (type_ == Type::Array)
        return arrayItems().size();
    if (type_ == Type::Dictionary)
        return dictionaryItems().size();
    return 0;
}

// Keyed writes to a value that is neither null nor a dictionary are ignored: only an empty slot grows.
Value& Value::set(std::string key, Value value)
{
    if (type_ == Type::Null || type_ == Type::Dictionary)
        mutableDictionary().set(std::move(key), std::move(value));
    return *this;
}

bool Value::remove(std::string_view key)
{
    // Checked before asking for the mutable dictionary, which would turn another kind into an
    // empty one and would copy a shared payload just to remove nothing.
    if (type_ != Type::Dictionary || !dictionaryItems().contains(key))
        return false;
    return mutableDictionary().remove(key);
}

// Appending to a value that is neither null nor an array is ignored.
Value& Value::append(Value value)
{
    // The argument is a copy, so appending an array to itself is well defined: the copy shares the
    // payload, detach() splits them, and [1] becomes [1, [1]] with no cycle.
    if (type_ == Type::Null || type_ == Type::Array)
        mutableArray().push_back(std::move(value));
    return *this;
}

// Asking a value of another kind for its mutable array (or dictionary) turns it into an empty one,
// since a reference has to be handed out.
Value::Array& Value::mutableArray()
{
    if (type_ != Type::Array) {
        *this = Value(Array {});
    } else {
        // Splits off shared storage before the reference goes out. Ask for the reference again
        // after copying this value, as a write through an old one would reach the copy too.
        detach();
    }
    return std::get<Array>(payload_->content);
}

Value::Dictionary& Value::mutableDictionary()
{
    if (type_ != Type::Dictionary) {
        *this = Value(Dictionary {});
    } else {
        detach();
    }
    return std::get<Dictionary>(payload_->content);
}

// Copies one level: the items inside a copied container still share their own payloads and detach
// when they are written to. A sole holder keeps its payload. shared_ is tested first because
// payload_ is not alive without it.
void Value::detach()
{
    if (shared_ && payload_.use_count() > 1)
        payload_ = std::make_shared<Payload>(*payload_);
}

// Numbers compare by value across bool, integer and double, as number objects do; every other kind
// equals only its own kind, so the text "5" never equals the number 5.
bool Value::operator==(const Value& other) const
{
    // Mixed pairs go through sameNumber() to avoid rounding; bools count as 1 and 0, so true
    // equals both 1 and 1.0. Two doubles use ==, so NaN differs from itself.
    if (isNumber() && other.isNumber()) {
        if (type_ == Type::Double && other.type_ == Type::Double)
            return double_ == other.double_;
        if (type_ == Type::Double)
            return sameNumber(other.integerValue(), double_);
        if (other.type_ == Type::Double)
            return sameNumber(integerValue(), other.double_);
        return integerValue() == other.integerValue();
    }
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Null:
        return true;
    case Type::Date:
        return double_ == other.double_;
    // Kept apart from the payload kinds below, because a short text has no payload to compare.
    case Type::String:
        return string() == other.string();
    default:
        // Copies that still share storage are equal without a walk through their contents. This
        // also makes an array holding NaN equal to its unwritten copy.
        if (payload_ == other.payload_)
            return true;
        return payload_->content == other.payload_->content;
    }
}

} // namespace platform
