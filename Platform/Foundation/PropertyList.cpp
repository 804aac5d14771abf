#include "Platform/Foundation/PropertyList.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// The check every stored list passes before the library parses it. The library builds its tree
// recursively, copies an object once for every reference to it and asserts (aborts) on a NUL inside a
// key, so what a hostile file could make of it is decided here, on the bytes.
constexpr std::uint64_t kObjectBudget = PropertyList::kMaxExpandedObjects;
constexpr std::uint64_t kByteBudget = PropertyList::kMaxExpandedBytes;

std::string depthMessage()
{
    return "property list nested deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels";
}

std::string objectsMessage()
{
    return "property list expands past " + std::to_string(kObjectBudget) + " objects";
}

std::string bytesMessage()
{
    return "property list expands past " + std::to_string(kByteBudget) + " bytes of text and data";
}

constexpr const char* kNulKeyMessage = "property list has a NUL character in a dictionary key";
constexpr const char* kNulMessage = "property list has a NUL character";

// The binary form ("bplist00"): a trailer names the offset table, which gives each object's place;
// containers refer to their members by index. Every object is measured once (its expanded size and
// the nesting below it), so shared objects cost their full size at each reference without being
// walked again.
class BinaryListCheck {
public:
    explicit BinaryListCheck(const Data& bytes)
        : bytes_(bytes)
    {
    }

    bool run(std::string& error)
    {
        constexpr std::size_t kHeader = 8;
        constexpr std::size_t kTrailer = 32;
        if (bytes_.size() < kHeader + kTrailer + 1)
            return fail(error, "binary property list too short");
        const std::size_t trailer = bytes_.size() - kTrailer;
        offsetSize_ = bytes_[trailer + 6];
        refSize_ = bytes_[trailer + 7];
        const std::uint64_t count = bigEndian(trailer + 8, 8);
        const std::uint64_t top = bigEndian(trailer + 16, 8);
        const std::uint64_t table = bigEndian(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return fail(error, "binary property list with bad trailer sizes");
        if (count == 0 || top >= count || table < kHeader || table >= trailer
            || count > (trailer - table) / offsetSize_)
            return fail(error, "binary property list with a bad offset table");
        table_ = static_cast<std::size_t>(table);
        objectsEnd_ = table_;
        count_ = static_cast<std::size_t>(count);
        memo_.assign(count_, Measure {});
        Measure root;
        if (!measure(static_cast<std::size_t>(top), 0, root)) {
            error = error_;
            return false;
        }
        return true;
    }

private:
    enum State : std::uint8_t { Fresh, Open, Done };
    struct Measure {
        std::uint32_t objects = 0; // saturated past the budget
        std::uint32_t bytes = 0; // saturated past the budget
        std::uint16_t below = 0; // container levels under this object
        State state = Fresh;
        bool keyChecked = false;
    };

    const Data& bytes_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::size_t table_ = 0;
    std::size_t objectsEnd_ = 0;
    std::size_t count_ = 0;
    std::vector<Measure> memo_;
    std::string error_;

    static bool fail(std::string& error, std::string message)
    {
        error = std::move(message);
        return false;
    }

    bool fail(std::string message)
    {
        if (error_.empty())
            error_ = std::move(message);
        return false;
    }

    std::uint64_t bigEndian(std::size_t at, std::size_t size) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value = (value << 8) | bytes_[at + i];
        return value;
    }

    bool offsetOf(std::size_t index, std::size_t& offset)
    {
        std::uint64_t value = bigEndian(table_ + index * offsetSize_, offsetSize_);
        if (value < 8 || value >= objectsEnd_)
            return fail("binary property list object outside its object area");
        offset = static_cast<std::size_t>(value);
        return true;
    }

    // The length after a marker: in its low four bits, or (when they are all set) in the integer that
    // follows. `at` moves past what was read.
    bool lengthAt(std::size_t& at, unsigned info, std::uint64_t& length)
    {
        if (info != 0xF) {
            length = info;
            return true;
        }
        if (at >= objectsEnd_)
            return fail("binary property list cut short");
        const unsigned marker = bytes_[at];
        const unsigned power = marker & 0xF;
        if ((marker >> 4) != 0x1 || power > 3)
            return fail("binary property list with a bad length");
        const std::size_t size = std::size_t { 1 } << power;
        if (objectsEnd_ - at - 1 < size)
            return fail("binary property list cut short");
        length = bigEndian(at + 1, size);
        at += 1 + size;
        return true;
    }

    bool within(std::size_t at, std::uint64_t size)
    {
        if (at > objectsEnd_ || size > objectsEnd_ - at)
            return fail("binary property list cut short");
        return true;
    }

    static std::uint32_t saturated(std::uint64_t value, std::uint64_t budget)
    {
        return static_cast<std::uint32_t>(std::min(value, budget + 1));
    }

    bool measure(std::size_t index, int depth, Measure& out)
    {
        if (index >= count_)
            return fail("binary property list reference out of range");
        Measure& memo = memo_[index];
        if (memo.state == Open)
            return fail("property list refers to itself");
        if (memo.state == Done) {
            if (depth + memo.below > PropertyList::kMaxDepth)
                return fail(depthMessage());
            out = memo;
            return true;
        }
        if (depth > PropertyList::kMaxDepth)
            return fail(depthMessage());
        memo.state = Open;
        Measure result;
        if (!measureObject(index, depth, result))
            return false;
        result.state = Done;
        result.keyChecked = memo_[index].keyChecked;
        memo_[index] = result;
        out = result;
        return true;
    }

    bool measureObject(std::size_t index, int depth, Measure& result)
    {
        std::size_t at = 0;
        if (!offsetOf(index, at))
            return false;
        const unsigned marker = bytes_[at++];
        const unsigned type = marker >> 4;
        const unsigned info = marker & 0xF;
        std::uint64_t objects = 1;
        std::uint64_t payload = 0;
        switch (type) {
        case 0x0: // null, false, true, fill
            break;
        case 0x1: // integer of 2^info bytes
            if (info > 4 || !within(at, std::uint64_t { 1 } << info))
                return fail("binary property list with a bad integer");
            break;
        case 0x2: // real of 2^info bytes
            if (info > 3 || !within(at, std::uint64_t { 1 } << info))
                return fail("binary property list with a bad real");
            break;
        case 0x3: // date
            if (!within(at, 8))
                return false;
            break;
        case 0x4: // data
        case 0x5: // ASCII text
        case 0x6: // UTF-16 text
        case 0x7: { // UTF-8 text
            std::uint64_t length = 0;
            if (!lengthAt(at, info, length))
                return false;
            payload = type == 0x6 ? length * 2 : length;
            if (length > objectsEnd_ || !within(at, payload))
                return false;
            break;
        }
        case 0x8: // keyed-archive reference
            if (!within(at, info + 1))
                return false;
            break;
        case 0xA: // array
        case 0xB: // ordered set
        case 0xC: // set
        case 0xD: { // dictionary: the key references, then the value references
            std::uint64_t length = 0;
            if (!lengthAt(at, info, length))
                return false;
            const std::uint64_t refs = type == 0xD ? length * 2 : length;
            if (length > objectsEnd_ || !within(at, refs * refSize_))
                return false;
            std::uint64_t below = 0;
            for (std::uint64_t i = 0; i < refs; ++i) {
                const auto member = bigEndian(at + static_cast<std::size_t>(i) * refSize_, refSize_);
                if (member >= count_)
                    return fail("binary property list reference out of range");
                Measure child;
                if (!measure(static_cast<std::size_t>(member), depth + 1, child))
                    return false;
                objects += child.objects;
                payload += child.bytes;
                below = std::max<std::uint64_t>(below, child.below + 1u);
                if (objects > kObjectBudget)
                    return fail(objectsMessage());
                if (payload > kByteBudget)
                    return fail(bytesMessage());
                if (type == 0xD && i < length && !checkKey(static_cast<std::size_t>(member)))
                    return false;
            }
            result.below = static_cast<std::uint16_t>(below);
            break;
        }
        default:
            return fail("binary property list with an unknown object");
        }
        if (objects > kObjectBudget)
            return fail(objectsMessage());
        if (payload > kByteBudget)
            return fail(bytesMessage());
        result.objects = saturated(objects, kObjectBudget);
        result.bytes = saturated(payload, kByteBudget);
        return true;
    }

    // Keys are texts without NUL characters. Each key object is looked at once, however often it is
    // used.
    bool checkKey(std::size_t index)
    {
        Measure& memo = memo_[index];
        if (memo.keyChecked)
            return true;
        memo.keyChecked = true;
        std::size_t at = 0;
        if (!offsetOf(index, at))
            return false;
        const unsigned marker = bytes_[at++];
        const unsigned type = marker >> 4;
        if (type != 0x5 && type != 0x6 && type != 0x7)
            return fail("property list dictionary key that is not text");
        std::uint64_t length = 0;
        if (!lengthAt(at, marker & 0xF, length))
            return false;
        const std::size_t unit = type == 0x6 ? 2 : 1;
        for (std::uint64_t i = 0; i < length; ++i) {
            const std::size_t place = at + static_cast<std::size_t>(i) * unit;
            if (bytes_[place] == 0 && (unit == 1 || bytes_[place + 1] == 0))
                return fail(kNulKeyMessage);
        }
        return true;
    }
};

// The XML form holds no shared objects, so its expanded size is what it spells out; what is checked
// is the nesting of elements, the number of elements and their text, and NUL characters (raw or as
// a character reference), which XML does not allow anywhere and which would cut a key short.
class XMLListCheck {
public:
    explicit XMLListCheck(std::string_view text)
        : text_(text)
    {
    }

    bool run(std::string& error)
    {
        if (text_.find('\0') != std::string_view::npos)
            return fail(error, kNulMessage);
        std::size_t at = 0;
        int depth = 0;
        std::uint64_t elements = 0;
        while (true) {
            const std::size_t open = text_.find('<', at);
            if (open == std::string_view::npos)
                break;
            if (!textIsClean(text_.substr(at, open - at)))
                return fail(error, kNulMessage);
            at = open;
            std::string_view rest = text_.substr(at);
            if (rest.starts_with("<!--")) {
                if (!skipPast(at, "-->"))
                    return fail(error, "property list with an unclosed comment");
                continue;
            }
            if (rest.starts_with("<![CDATA[")) {
                if (!skipPast(at, "]]>"))
                    return fail(error, "property list with an unclosed CDATA section");
                continue;
            }
            if (rest.starts_with("<?")) {
                if (!skipPast(at, "?>"))
                    return fail(error, "property list with an unclosed processing instruction");
                continue;
            }
            if (rest.starts_with("<!")) {
                // A document type declaration; a property list has no internal subset, and one could
                // declare what this check does not follow.
                const std::size_t close = rest.find('>');
                if (close == std::string_view::npos
                    || rest.substr(0, close).find('[') != std::string_view::npos)
                    return fail(error, "property list with an unexpected declaration");
                at += close + 1;
                continue;
            }
            const std::size_t close = tagEnd(at);
            if (close == std::string_view::npos)
                return fail(error, "property list with an unclosed tag");
            const std::string_view tag = text_.substr(at, close - at + 1);
            at = close + 1;
            if (tag.starts_with("</")) {
                if (depth > 0)
                    --depth;
                continue;
            }
            if (++elements > kObjectBudget + 1) // the <plist> element around the value
                return fail(error, objectsMessage());
            if (tag.ends_with("/>"))
                continue;
            // The <plist> element holds the value: containers may nest kMaxDepth levels inside it.
            if (++depth > PropertyList::kMaxDepth + 2)
                return fail(error, depthMessage());
        }
        if (!textIsClean(text_.substr(at)))
            return fail(error, kNulMessage);
        return true;
    }

private:
    std::string_view text_;

    static bool fail(std::string& error, std::string message)
    {
        error = std::move(message);
        return false;
    }

    bool skipPast(std::size_t& at, std::string_view end) const
    {
        const std::size_t found = text_.find(end, at);
        if (found == std::string_view::npos)
            return false;
        at = found + end.size();
        return true;
    }

    // The closing '>' of the tag at `at`, past quoted attribute values.
    std::size_t tagEnd(std::size_t at) const
    {
        char quote = 0;
        for (std::size_t i = at + 1; i < text_.size(); ++i) {
            const char c = text_[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i;
            }
        }
        return std::string_view::npos;
    }

    // Text between tags holds no character reference to NUL ("&#0;", "&#x00;").
    static bool textIsClean(std::string_view text)
    {
        for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
            std::size_t i = at + 2;
            const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
            if (hex)
                ++i;
            // Only the reference's own digits are looked at, so text full of "&#" stays linear.
            const std::size_t digits = i;
            while (i < text.size() && text[i] == '0')
                ++i;
            const bool onlyZeros = i > digits;
            const bool more = i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]));
            if (onlyZeros && !more)
                return false;
        }
        return true;
    }
};

struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Texts and keys of a list are UTF-8 without NUL characters. A byte sequence that is no UTF-8 (a file
// written elsewhere, or text taken from raw bytes) and a NUL are written and read as U+FFFD: the
// library writes a text only up to a NUL, and keeps bad bytes in one form and writes the other form
// from them in a way that does not read back, so a list that reads once would change or be lost
// when stored again.
std::string plistText(std::string_view text)
{
    std::string valid = Text::validUTF8(text);
    for (std::size_t at = valid.find('\0'); at != std::string::npos; at = valid.find('\0', at + 3))
        valid.replace(at, 1, "\xEF\xBF\xBD");
    return valid;
}

struct DateParts {
    double whole = 0;
    long long usec = 0;
    bool operator==(const DateParts&) const = default;
};

DateParts splitDate(double seconds)
{
    DateParts parts { std::floor(seconds), 0 };
    parts.usec = std::llround((seconds - parts.whole) * 1e6);
    if (parts.usec >= 1000000) {
        parts.whole += 1;
        parts.usec -= 1000000;
    }
    return parts;
}

// What a date written from these parts reads back as. The library keeps a date as one double (not
// counted from 2001) and answers its fraction cut short, so ask it rather than copy its arithmetic.
double dateReadBack(double whole, long long usec)
{
    plist_t probe = plist_new_date(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(usec));
    std::int32_t sec = 0;
    std::int32_t cut = 0;
    plist_get_date_val(probe, &sec, &cut);
    plist_free(probe);
    const double fraction = std::abs(static_cast<double>(cut)) / 1e6;
    return sec < 0 ? sec - fraction : sec + fraction;
}

// Property-list dates are made of whole seconds since 2001 in 32 bits plus microseconds; dates beyond
// that range (before 1933 or after 2069) are kept at its ends. The XML form keeps whole seconds only,
// as the platform's does.
plist_t makeDate(Date date)
{
    double seconds = date.timeIntervalSinceReferenceDate();
    if (std::isnan(seconds))
        seconds = 0;
    auto [whole, usec] = splitDate(seconds);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (whole < lowest) {
        whole = lowest;
        usec = 0;
    } else if (whole > highest) {
        whole = highest;
        usec = 0;
    }
    // The read cuts the fraction short, so a date written as it stands can read back a microsecond
    // early and drift with each store. Write the neighbouring microsecond that reads back as this date;
    // where none does (the library cannot hold every microsecond), the one on the far side of the cut,
    // which reads back as itself, so a date read once is then stored the same way every time.
    const DateParts wanted { whole, usec };
    const long long away = whole < 0 ? -1 : 1;
    long long chosen = usec + away;
    for (const long long nudge : { 0LL, away }) {
        const long long candidate = usec + nudge;
        if (splitDate(dateReadBack(whole, candidate)) == wanted) {
            chosen = candidate;
            break;
        }
    }
    if (chosen < 0 || chosen > 1000000)
        chosen = usec;
    usec = chosen;
    return plist_new_date(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(usec));
}

// Null values have no property-list form: nullptr, and containers leave them out.
plist_t toNode(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return nullptr;
    case Value::Type::Bool:
        return plist_new_bool(value.boolValue() ? 1 : 0);
    case Value::Type::Integer:
        return plist_new_uint(static_cast<std::uint64_t>(value.integerValue()));
    case Value::Type::Double:
        return plist_new_real(value.doubleValue());
    case Value::Type::String:
        return plist_new_string(plistText(value.string()).c_str());
    case Value::Type::Data:
        return plist_new_data(reinterpret_cast<const char*>(value.data().data()), value.data().size());
    case Value::Type::Date:
        return makeDate(value.date());
    case Value::Type::Array: {
        plist_t array = plist_new_array();
        for (const auto& item : value.arrayItems()) {
            if (plist_t node = toNode(item))
                plist_array_append_item(array, node);
        }
        return array;
    }
    case Value::Type::Dictionary: {
        // {"CF$UID": n} is how a keyed-archive reference reads (and is written in XML): keep it one.
        const Value& uid = value["CF$UID"];
        if (value.size() == 1 && uid.isInteger() && uid.integerValue() >= 0)
            return plist_new_uid(static_cast<std::uint64_t>(uid.integerValue()));
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : value.dictionaryItems()) {
            if (plist_t node = toNode(item))
                plist_dict_set_item(dict, plistText(key).c_str(), node);
        }
        return dict;
    }
    }
    return nullptr;
}

bool fromNode(plist_t node, int depth, Value& out, std::string& error)
{
    // The check before parsing keeps real lists within this; it stays as the converter's own guard.
    if (depth > PropertyList::kMaxDepth) {
        error = depthMessage();
        return false;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers come back as their two's complement.
        std::uint64_t u = 0;
        plist_get_uint_val(node, &u);
        out = Value(static_cast<long long>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        out = Value(text ? plistText(std::string_view(text, length)) : std::string());
        return true;
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        out = Value(bytes ? Data(begin, begin + length) : Data());
        return true;
    }
    case PLIST_DATE: {
        std::int32_t sec = 0;
        std::int32_t usec = 0;
        // The library keeps a date as one double and answers it cut toward zero, with the fraction's
        // magnitude: a negative date's fraction goes the other way. (Within the last second before
        // 2001 the sign is lost; such dates read as the same fraction after 2001.)
        plist_get_date_val(node, &sec, &usec);
        double fraction = std::abs(static_cast<double>(usec)) / 1e6;
        out = Value(Date::fromTimeIntervalSinceReferenceDate(sec < 0 ? sec - fraction : sec + fraction));
        return true;
    }
    case PLIST_UID: {
        // The XML form of a keyed-archive reference.
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        out = Value::dictionary({ { "CF$UID", Value(static_cast<unsigned long long>(uid)) } });
        return true;
    }
    case PLIST_ARRAY: {
        Value::Array items;
        items.reserve(plist_array_get_size(node));
        // Walked with the library's iterator: a parsed array has no index, so reaching item i by
        // number walks its list from the start (a keyed archive's object table of a few thousand
        // entries took milliseconds).
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        bool ok = iter != nullptr;
        for (plist_t item = nullptr; ok;) {
            plist_array_next_item(node, iter, &item);
            if (!item)
                break;
            Value converted;
            ok = fromNode(item, depth + 1, converted, error);
            if (ok)
                items.push_back(std::move(converted));
        }
        std::free(iter);
        if (!ok)
            return false;
        out = Value(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        Value::Dictionary entries;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        bool ok = true;
        while (iter) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            Value converted;
            ok = fromNode(item, depth + 1, converted, error);
            if (ok)
                entries.set(key ? plistText(key) : std::string(), std::move(converted));
            std::free(key);
            if (!ok)
                break;
        }
        std::free(iter);
        if (!ok)
            return false;
        out = Value(std::move(entries));
        return true;
    }
    case PLIST_NONE:
    default:
        error = "unknown property-list node";
        return false;
    }
}

// The library's readers and writers share global state (its XML half initialises and cleans up
// the XML parser per call), so one thread at a time uses it.
std::mutex& propertyListLibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

Data PropertyList::write(const Value& value, Format format)
{
    std::lock_guard libraryLock(propertyListLibraryMutex());
    Node root(toNode(value));
    if (!root)
        return {};
    char* bytes = nullptr;
    std::uint32_t length = 0;
    Data result;
    if (format == Format::Binary) {
        plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &length);
        if (bytes)
            result.assign(bytes, bytes + length);
        plist_to_bin_free(bytes);
    } else {
        plist_to_xml(static_cast<plist_t>(root.get()), &bytes, &length);
        if (bytes)
            result.assign(bytes, bytes + length);
        plist_to_xml_free(bytes);
    }
    return result;
}

std::optional<Value> PropertyList::read(const Data& bytes, std::string* error)
{
    auto fail = [&](std::string message) -> std::optional<Value> {
        if (error)
            *error = std::move(message);
        else
            PLATFORM_LOG_WARNING("property list not read: %s", message.c_str());
        return std::nullopt;
    };
    if (bytes.empty())
        return fail("empty property list");
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return fail("property list too large");
    plist_t parsed = nullptr;
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    auto length = static_cast<std::uint32_t>(bytes.size());
    const bool binary = plist_is_binary(text, length);
    std::string refusal;
    const bool acceptable = binary ? BinaryListCheck(bytes).run(refusal)
                                   : XMLListCheck(std::string_view(text, length)).run(refusal);
    if (!acceptable)
        return fail(refusal);
    std::lock_guard libraryLock(propertyListLibraryMutex());
    if (binary)
        plist_from_bin(text, length, &parsed);
    else
        plist_from_xml(text, length, &parsed);
    Node root(parsed);
    if (!root)
        return fail("not a property list");
    Value value;
    std::string message;
    if (!fromNode(parsed, 0, value, message))
        return fail(message);
    return value;
}

} // namespace platform
