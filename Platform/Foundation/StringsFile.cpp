/*
 * Turns the bytes of a strings table into a map from key to value. read loads a file and calls
 * parse; parse has decode turn the bytes into UTF-8, then parseText hands that text to a Parser,
 * which walks it once. The Parser's methods share one position and one problem text: the step that
 * fails sets the problem, and fail adds the line number for the position. A failure at any stage
 * gives nullopt, never a partial table.
 */
#include "Platform/Foundation/StringsFile.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"

#include <cstdint>

namespace platform {

namespace {

// Picks the shortest form that holds the value: 0x20AC is below 0x10000, so it becomes the three
// bytes E2 82 AC. The value is not checked here; callers swap lone surrogate halves for
// kReplacement first.
void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

bool isHigh(std::uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(std::uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Starts at `start`, past the byte-order mark, and never fails: a surrogate half without its
// partner becomes U+FFFD, and an odd last byte is dropped.
std::string utf16ToUtf8(const Data& bytes, std::size_t start, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](std::size_t i) -> std::uint32_t {
        return bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
    };
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        std::uint32_t unit = unitAt(i);
        // The second unit is read only if all four bytes are there. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (isHigh(unit) && i + 3 < bytes.size() && isLow(unitAt(i + 2))) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
        } else if (isHigh(unit) || isLow(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// Goes from lead byte to lead byte; the top bits of each lead tell how many bytes of the form
// 10xxxxxx must follow. Empty text passes.
bool validUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t extra = byte < 0x80 ? 0
            : (byte >> 5) == 0x6        ? 1
            : (byte >> 4) == 0xE        ? 2
            : (byte >> 3) == 0x1E       ? 3
                                        : 9;
        // The last byte of the sequence sits at i + extra, so that index must be inside the text
        // before the loop below reads up to it.
        if (extra == 9 || (extra > 0 && i + extra >= text.size()))
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

bool isBareCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
        || c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

// Holds a view, so the text must outlive the Parser, while the returned table owns its strings.
// The position is never reset: one Parser serves one run.
class Parser {
public:
    explicit Parser(std::string_view text)
        : text_(text)
    {
    }

    // Each round reads one entry. Blanks are skipped before each piece because token and peek look
    // only at the current character. The text may end only between entries, so the last one needs
    // its ';' too, and an empty text gives an empty table.
    std::optional<StringsFile::Table> run(std::string* error)
    {
        StringsFile::Table table;
        for (;;) {
            if (!skipBlanks())
                return fail(error);
            if (atEnd())
                return table;
            std::string key;
            if (!token(key))
                return fail(error);
            if (!skipBlanks())
                return fail(error);
            std::string value;
            if (peek() == '=') {
                ++pos_;
                if (!skipBlanks() || !token(value) || !skipBlanks())
                    return fail(error);
            } else {
                // Copied, not moved, since the key itself is still needed for the table below.
                value = key;
            }
            if (peek() != ';') {
                problem_ = "expected ';'";
                return fail(error);
            }
            ++pos_;
            table[std::move(key)] = std::move(value);
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string problem_;

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // The line is worked out only on failure: one plus the line breaks before the position.
    std::optional<StringsFile::Table> fail(std::string* error) const
    {
        if (error) {
            std::size_t line = 1;
            for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i)
                line += text_[i] == '\n';
            *error = "strings table, line " + std::to_string(line) + ": " + problem_;
        }
        return std::nullopt;
    }

    // Blanks and comments; false on a comment that never ends.
    bool skipBlanks()
    {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                auto end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(pos_, 2) == "/*") {
                auto end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) {
                    // The position stays on the comment's opening, so the reported line is the one
                    // where it begins.
                    problem_ = "unterminated comment";
                    return false;
                }
                pos_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Expects blanks to be skipped already. A bare word needs at least one character, while a
    // quoted text may be empty. Since '/' is a bare character, a//b is one word: comments are seen
    // only where skipBlanks runs.
    bool token(std::string& out)
    {
        if (peek() == '"')
            return quoted(out);
        std::size_t start = pos_;
        while (!atEnd() && isBareCharacter(text_[pos_]))
            ++pos_;
        if (pos_ == start) {
            problem_ = atEnd() ? "unexpected end of table"
                               : "unexpected character '" + std::string(1, peek()) + "'";
            return false;
        }
        out.assign(text_.substr(start, pos_ - start));
        return true;
    }

    // Shifts four digits in from the right: 0, 0, E, 9 gives 0xE9. The position moves only on
    // success.
    bool hex4(std::uint32_t& unit)
    {
        if (pos_ + 4 > text_.size()) {
            problem_ = "short \\u escape";
            return false;
        }
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            int digit = DataEncoding::hexDigitValue(text_[pos_ + k]);
            if (digit < 0) {
                problem_ = "bad \\u escape";
                return false;
            }
            unit = unit << 4 | static_cast<std::uint32_t>(digit);
        }
        pos_ += 4;
        return true;
    }

    // Starts on the opening quote and ends just past the closing one; line breaks in between are
    // kept. Leaving the loop without returning means the text ended first, possibly right after a
    // backslash.
    bool quoted(std::string& out)
    {
        ++pos_; // opening quote
        out.clear();
        while (!atEnd()) {
            char c = text_[pos_++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (atEnd())
                break;
            char escaped = text_[pos_++];
            switch (escaped) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'u':
            case 'U': {
                std::uint32_t unit = 0;
                if (!hex4(unit))
                    return false;
                if (isHigh(unit) && text_.substr(pos_, 2) == "\\u") {
                    std::size_t save = pos_;
                    pos_ += 2;
                    std::uint32_t low = 0;
                    if (hex4(low) && isLow(low)) {
                        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                        break;
                    }
                    // No low half followed, so go back and let the main loop read that escape on
                    // its own. The message hex4 may have left is dropped; a malformed escape fails
                    // again there.
                    pos_ = save;
                    problem_.clear();
                }
                appendUtf8(out, isHigh(unit) || isLow(unit) ? kReplacement : unit);
                break;
            }
            default:
                out.push_back(escaped);
                break; // \" \\ \' and any other character stand for themselves
            }
        }
        problem_ = "unterminated quoted text";
        return false;
    }
};

} // namespace

// The first bytes choose the reading: FF FE is little-endian UTF-16, FE FF big-endian. Those two
// always yield text, so only the UTF-8 reading can fail.
std::optional<std::string> StringsFile::decode(const Data& bytes, std::string* error)
{
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return utf16ToUtf8(bytes, 2, false);
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return utf16ToUtf8(bytes, 2, true);
    // The UTF-8 mark must not stay in the text, where the parser would stop at it as an unexpected
    // character.
    std::size_t start = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
    if (!validUtf8(text)) {
        if (error)
            *error = "strings table: not UTF-8 text and no UTF-16 byte-order mark";
        return std::nullopt;
    }
    return text;
}

// The decoded text has to live until parseText returns, because the parser only views it.
std::optional<StringsFile::Table> StringsFile::parse(const Data& bytes, std::string* error)
{
    std::optional<std::string> text = decode(bytes, error);
    if (!text)
        return std::nullopt;
    return parseText(*text, error);
}

std::optional<StringsFile::Table> StringsFile::parseText(std::string_view text, std::string* error)
{
    return Parser(text).run(error);
}

// Only parse's messages get the path put in front; a failed load returns before that.
std::optional<StringsFile::Table> StringsFile::read(const std::string& path, std::string* error)
{
    std::optional<Data> bytes = FileManager::contentsAtPath(path, error);
    if (!bytes)
        return std::nullopt;
    std::optional<Table> table = parse(*bytes, error);
    if (!table && error)
        *error = path + ": " + *error;
    return table;
}

} // namespace platform
