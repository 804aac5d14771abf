#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Date.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class DictionaryBuilder;

// The dynamic value of the object graph: the null object, a bool, an integer, a double, a text, data,
// a date, an array, or a dictionary whose keys keep their insertion order (its enumeration order).
// Typed reads never fail: a read of the wrong kind answers a safe default (0, empty text, empty array),
// as a message to nothing does. A text and a number are never the same value.
// Copies are cheap: short texts are held in place, longer texts, data and containers are shared and
// copied on write.
class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Data, Date, Array, Dictionary };
    using Array = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;

    // A dictionary with insertion-ordered keys. Setting an existing key keeps its place.
    // Past kIndexThreshold keys a hash index of the positions sits beside the ordered entries, so
    // look-ups stay constant-time in big replies; small dictionaries are only scanned. The index is
    // kept up to date by every write (never built by a read), so shared dictionaries can be read from
    // several threads. Keys must not be changed through the mutable iterators.
    class Dictionary {
    public:
        static constexpr std::size_t kIndexThreshold = 16;

        Dictionary() = default;
        Dictionary(std::initializer_list<Entry> entries);
        // The entries a reader found, in their order, as `set` one after another would keep them: a later
        // duplicate key replaces the value in the first one's place. The index is built once, in one pass.
        static Dictionary fromEntries(std::vector<Entry> entries);

        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        bool contains(std::string_view key) const;
        // The value for `key`, or nullptr when absent.
        const Value* find(std::string_view key) const;
        Value* find(std::string_view key);
        // The value for `key`, or the null value when absent.
        const Value& get(std::string_view key) const;
        void set(std::string key, Value value);
        bool remove(std::string_view key);
        void clear();
        void reserve(std::size_t count);
        std::vector<std::string> keys() const;
        // Whether the hash index is in use (a dictionary past kIndexThreshold keys).
        bool isIndexed() const { return !index_.empty(); }

        std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
        std::vector<Entry>::const_iterator end() const { return entries_.end(); }
        std::vector<Entry>::iterator begin() { return entries_.begin(); }
        std::vector<Entry>::iterator end() { return entries_.end(); }

        bool operator==(const Dictionary& other) const;

    private:
        friend class DictionaryBuilder; // a reader's one-pass fill

        std::size_t position(std::string_view key) const;
        void rebuildIndex();
        void indexPosition(std::size_t position, std::size_t hash);

        std::vector<Entry> entries_;
        // Open addressing over a power-of-two table of entry positions, each with a few bits of its key's
        // hash (ValueIndex.h), 0 when empty.
        std::vector<std::uint32_t> index_;
    };

    Value() // the null object
        : integer_(0)
    {
    }
    Value(std::nullptr_t)
        : integer_(0)
    {
    }
    Value(const Value& other)
        : type_(other.type_)
        , shared_(other.shared_)
    {
        copyFrom(other);
    }
    Value(Value&& other) noexcept
        : type_(other.type_)
        , shared_(other.shared_)
    {
        moveFrom(std::move(other));
    }
    Value& operator=(const Value& other)
    {
        if (this != &other) {
            Value copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this == &other)
            return *this;
        if (shared_) {
            // `other` may live inside what this value holds (a dictionary's entry moved up into it), so
            // it is taken out before this value lets go.
            Value taken(std::move(other));
            release();
            type_ = taken.type_;
            shared_ = taken.shared_;
            moveFrom(std::move(taken));
            return *this;
        }
        release();
        type_ = other.type_;
        shared_ = other.shared_;
        moveFrom(std::move(other));
        return *this;
    }
    ~Value() { release(); }
    Value(bool b)
        : type_(Type::Bool)
        , integer_(0)
    {
        bool_ = b;
    }
    Value(int i)
        : type_(Type::Integer)
        , integer_(i)
    {
    }
    Value(long i)
        : type_(Type::Integer)
        , integer_(i)
    {
    }
    Value(long long i)
        : type_(Type::Integer)
        , integer_(i)
    {
    }
    Value(unsigned i)
        : type_(Type::Integer)
        , integer_(i)
    {
    }
    Value(unsigned long i);
    Value(unsigned long long i);
    Value(double d)
        : type_(Type::Double)
        , double_(d)
    {
    }
    Value(const char* text);
    Value(std::string text);
    // Made in place, without a text in between: readers build most texts from views.
    Value(std::string_view text)
        : type_(Type::String)
    {
        if (text.size() <= kInlineText)
            new (&text_) std::string(text);
        else
            shareText(text);
    }
    Value(Data data);
    Value(Date date);
    Value(Array array);
    Value(Dictionary dictionary);

    static Value array(std::initializer_list<Value> items = {});
    static Value dictionary(std::initializer_list<Entry> entries = {});

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isDouble() const { return type_ == Type::Double; }
    // Bool, integer or double: what the platform keeps in a number object.
    bool isNumber() const { return type_ == Type::Bool || type_ == Type::Integer || type_ == Type::Double; }
    bool isString() const { return type_ == Type::String; }
    bool isData() const { return type_ == Type::Data; }
    bool isDate() const { return type_ == Type::Date; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // The text when this is a text, else empty.
    const std::string& string() const;
    // The text as the format "%@" writes it: texts as they are, numbers as the platform prints them
    // (integers plainly, doubles with up to 17 significant digits, bools as 1 and 0), the null object as
    // "<null>", data, dates, arrays and dictionaries in the property-list description style.
    std::string description() const;
    // Numeric reads: numbers convert, texts parse as the platform's text parsing does (leading blanks,
    // stop at the first non-numeric character, 0 on garbage), anything else is 0 / false.
    long long integerValue() const;
    int intValue() const { return static_cast<int>(integerValue()); }
    double doubleValue() const;
    bool boolValue() const;
    const Data& data() const;
    Date date() const;
    const Array& arrayItems() const;
    const Dictionary& dictionaryItems() const;

    // Dictionary access: the null value when absent or when this is not a dictionary.
    const Value& operator[](std::string_view key) const;
    // Array access: the null value when out of range or when this is not an array.
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
    bool contains(std::string_view key) const;
    // Count of an array's items or a dictionary's entries; 0 otherwise.
    std::size_t size() const;

    // Writes: a null value becomes a dictionary (or array) on first write, as a mutable copy would.
    Value& set(std::string key, Value value);
    bool remove(std::string_view key);
    Value& append(Value value);
    Array& mutableArray();
    Dictionary& mutableDictionary();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }
    // Whether both hold the same shared text, data, array or dictionary: one is a copy of the other
    // that neither has written to since. Short texts are held in each value itself; since a text is
    // never written in place, two equal ones count as shared.
    bool sharesPayloadWith(const Value& other) const
    {
        if (heldText() && other.heldText())
            return text_ == other.text_;
        return shared_ && other.shared_ && payload_ && payload_ == other.payload_;
    }

    // JSON text in and out. Parsing never throws: on failure it answers nullopt and sets `error`.
    // Integers that fit 64 bits stay integers; other numbers are doubles. Arrays and objects nested
    // deeper than kMaxJSONDepth are refused; objects of any number of keys parse in linear time.
    static constexpr std::size_t kMaxJSONDepth = 512;
    static std::optional<Value> fromJSON(std::string_view text, std::string* error = nullptr);
    static std::optional<Value> fromJSON(const Data& data, std::string* error = nullptr);
    // Compact by default; `indented` writes two-space indentation. Data is written as Base64 text and
    // dates as seconds since 1970, since JSON has neither.
    std::string toJSON(bool indented = false) const;

private:
    struct Payload;
    // Texts up to this length fit std::string's own buffer: held in place they cost no allocation.
    static constexpr std::size_t kInlineText = 15;

    Type type_ = Type::Null;
    bool shared_ = false; // payload_ is the live member
    union {
        bool bool_;
        long long integer_;
        double double_; // a double, or a date's seconds since the reference date
        std::string text_; // a short text
        std::shared_ptr<Payload> payload_; // a longer text, data, array or dictionary
    };

    bool heldText() const { return type_ == Type::String && !shared_; }
    void shareText(std::string_view text);
    void copyFrom(const Value& other)
    {
        if (other.shared_)
            new (&payload_) std::shared_ptr<Payload>(other.payload_);
        else if (other.heldText())
            new (&text_) std::string(other.text_);
        else
            integer_ = other.integer_;
    }
    void moveFrom(Value&& other) noexcept
    {
        if (other.shared_)
            new (&payload_) std::shared_ptr<Payload>(std::move(other.payload_));
        else if (other.heldText())
            new (&text_) std::string(std::move(other.text_));
        else
            integer_ = other.integer_;
        other.release();
    }
    void release() noexcept
    {
        if (shared_)
            payload_.~shared_ptr();
        else if (heldText())
            text_.~basic_string();
        shared_ = false;
        type_ = Type::Null;
    }
    void detach();
};

} // namespace platform
