/*
 * Rewrites text to fit a pattern in a small regular expression syntax, inserting literals the
 * input left out. ReformatParser turns the pattern into a tree of nodes once, in the constructor;
 * ReformatMatcher then walks that tree over each input with backtracking, collecting the result as
 * it goes. Only a non-capturing group of one literal character can be inserted:
 * (\d{3})(?:-)(\d{4}) turns 5551234 into 555-1234. Input that stops partway through the pattern is
 * accepted, so 555 stays 555, while input that does not fit gives nullopt. Matching works on code
 * points, decoded from UTF-8 and encoded again at the end.
 */
#include "Platform/UI/PatternReformatter.h"

#include <functional>
#include <vector>

namespace platform::ui {

namespace {

// Declared ahead because a node holds sequences of nodes; std::vector allows its element type to
// be incomplete here.
struct ReformatNode;
using ReformatSequence = std::vector<ReformatNode>;

// A character test: a set of ranges (or a class shorthand), possibly negated.
struct ReformatCharSet {
    std::vector<std::pair<char32_t, char32_t>> ranges;
    bool any = false; // "."
    bool negated = false;
    bool matches(char32_t c) const
    {
        if (any)
            return c != U'\n';
        bool in = false;
        for (auto& [lo, hi] : ranges)
            if (c >= lo && c <= hi) {
                in = true;
                break;
            }
        return in != negated;
    }
};

struct ReformatNode {
    enum class Kind { Char, Group, Start, End } kind = Kind::Char;
    ReformatCharSet set;
    std::vector<ReformatSequence> alternatives; // a group's
    bool insertable = false; // a non-capturing group of one literal character
    char32_t literal = 0;
    int min = 1;
    int max = 1; // -1: no limit
};

// The lead byte tells how many continuation bytes follow, and the mask keeps its payload bits. E2
// 82 AC has extra = 2, so cp goes 0x2, 0x82, 0x20AC. The size check in the inner loop stops a
// sequence cut off by the end of the text.
std::u32string reformatDecode(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra)
            cp = c & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// The inverse of reformatDecode: the size of the code point picks one to four bytes, with six bits
// in each continuation byte, so 0x20AC becomes E2 82 AC again.
std::string reformatEncode(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// A recursive descent parser over one cursor, i_. Its methods return false on syntax they do not
// take and may leave the output half built, so the result of a failed parse must be discarded.
class ReformatParser {
public:
    explicit ReformatParser(std::u32string pattern)
        : p_(std::move(pattern))
    {
    }
    bool parse(std::vector<ReformatSequence>& out)
    {
        if (!alternatives(out))
            return false;
        // alternatives stops at a closing parenthesis, so one without an opening partner leaves
        // pattern text over and fails here.
        return i_ == p_.size();
    }

private:
    bool alternatives(std::vector<ReformatSequence>& out)
    {
        // There is at least one sequence, possibly empty: the pattern a| gives the sequence a and
        // an empty one.
        out.emplace_back();
        while (i_ < p_.size() && p_[i_] != U')') {
            if (p_[i_] == U'|') {
                ++i_;
                out.emplace_back();
                continue;
            }
            ReformatNode node;
            if (!atom(node) || !quantifier(node))
                return false;
            out.back().push_back(std::move(node));
        }
        return true;
    }

    // The capital forms share the ranges of the small ones and set negated. Any other escaped
    // character stands for itself, which is how \. means a plain dot; that path returns before the
    // negation.
    static void shorthand(char32_t c, ReformatCharSet& set)
    {
        switch (c) {
        case U'd':
        case U'D':
            set.ranges = { { U'0', U'9' } };
            break;
        case U's':
        case U'S':
            set.ranges = { { U' ', U' ' }, { U'\t', U'\r' } };
            break;
        case U'w':
        case U'W':
            set.ranges = { { U'a', U'z' }, { U'A', U'Z' }, { U'0', U'9' }, { U'_', U'_' } };
            break;
        default:
            set.ranges = { { c, c } };
            return;
        }
        set.negated = c == U'D' || c == U'S' || c == U'W';
    }

    bool atom(ReformatNode& node)
    {
        char32_t c = p_[i_++];
        switch (c) {
        case U'^':
            node.kind = ReformatNode::Kind::Start;
            return true;
        case U'$':
            node.kind = ReformatNode::Kind::End;
            return true;
        case U'.':
            node.set.any = true;
            return true;
        case U'\\':
            if (i_ >= p_.size())
                return false;
            shorthand(p_[i_++], node.set);
            return true;
        case U'[':
            return charClass(node.set);
        case U'(': {
            bool capturing = true;
            if (i_ + 1 < p_.size() && p_[i_] == U'?' && p_[i_ + 1] == U':') {
                capturing = false;
                i_ += 2;
            } else if (i_ < p_.size() && p_[i_] == U'?') {
                return false; // look-arounds and named groups are not supported
            }
            node.kind = ReformatNode::Kind::Group;
            // The nested call leaves the cursor on the closing parenthesis, which is consumed
            // below; running into the end of the pattern instead is a failure.
            if (!alternatives(node.alternatives) || i_ >= p_.size() || p_[i_] != U')')
                return false;
            ++i_;
            // Insertable needs one alternative holding one unquantified, unnegated character test
            // whose single range starts and ends on the same character. (?:-) and (?:\.) qualify;
            // (-), (?:\d) and (?:-|/) do not.
            const auto& alts = node.alternatives;
            if (!capturing && alts.size() == 1 && alts[0].size() == 1
                && alts[0][0].kind == ReformatNode::Kind::Char && alts[0][0].min == 1 && alts[0][0].max == 1
                && !alts[0][0].set.any && !alts[0][0].set.negated && alts[0][0].set.ranges.size() == 1
                && alts[0][0].set.ranges[0].first == alts[0][0].set.ranges[0].second) {
                node.insertable = true;
                node.literal = alts[0][0].set.ranges[0].first;
            }
            return true;
        }
        // A quantifier with nothing to repeat, as at the start of a sequence or the second one in
        // a**, is rejected.
        case U')':
        case U'*':
        case U'+':
        case U'?':
        case U'{':
        case U'|':
            return false;
        default:
            node.set.ranges = { { c, c } };
            return true;
        }
    }

    bool charClass(ReformatCharSet& set)
    {
        if (i_ < p_.size() && p_[i_] == U'^') {
            set.negated = true;
            ++i_;
        }
        // A closing bracket in first place is a member, so []a] holds both ] and a.
        bool first = true;
        while (i_ < p_.size() && (p_[i_] != U']' || first)) {
            first = false;
            char32_t lo = p_[i_++];
            if (lo == U'\\' && i_ < p_.size()) {
                ReformatCharSet inner;
                shorthand(p_[i_++], inner);
                // One negated flag covers the whole set, so a mix such as [\D5] cannot be
                // represented and is rejected.
                if (inner.negated)
                    return false;
                set.ranges.insert(set.ranges.end(), inner.ranges.begin(), inner.ranges.end());
                continue;
            }
            char32_t hi = lo;
            // A hyphen right before the closing bracket is a plain character: [a-] holds a and the
            // hyphen.
            if (i_ + 1 < p_.size() && p_[i_] == U'-' && p_[i_ + 1] != U']') {
                hi = p_[i_ + 1];
                i_ += 2;
                if (hi < lo)
                    return false;
            }
            set.ranges.emplace_back(lo, hi);
        }
        if (i_ >= p_.size())
            return false;
        ++i_; // ']'
        return true;
    }

    bool number(int& value)
    {
        std::size_t start = i_;
        value = 0;
        // Stopping once value reaches 100000 keeps it below a million, clear of int overflow.
        // Digits left over then fail the caller's test for a comma or closing brace.
        while (i_ < p_.size() && p_[i_] >= U'0' && p_[i_] <= U'9' && value < 100000)
            value = value * 10 + static_cast<int>(p_[i_++] - U'0');
        return i_ > start;
    }

    // Leaves min and max at 1 when no quantifier follows. {3} gives 3 and 3, {2,} gives 2 and -1,
    // {2,4} gives 2 and 4; {4,2}, {,3} and a quantified anchor are rejected.
    bool quantifier(ReformatNode& node)
    {
        if (i_ >= p_.size())
            return true;
        const bool anchor = node.kind == ReformatNode::Kind::Start || node.kind == ReformatNode::Kind::End;
        char32_t c = p_[i_];
        if (c == U'*' || c == U'+' || c == U'?') {
            if (anchor)
                return false;
            ++i_;
            node.min = c == U'+' ? 1 : 0;
            node.max = c == U'?' ? 1 : -1;
        } else if (c == U'{') {
            if (anchor)
                return false;
            ++i_;
            if (!number(node.min))
                return false;
            node.max = node.min;
            if (i_ < p_.size() && p_[i_] == U',') {
                ++i_;
                node.max = -1;
                int max = 0;
                if (number(max))
                    node.max = max;
            }
            if (i_ >= p_.size() || p_[i_] != U'}' || (node.max >= 0 && node.max < node.min))
                return false;
            ++i_;
        } else {
            return true;
        }
        if (i_ < p_.size() && (p_[i_] == U'?' || p_[i_] == U'+'))
            return false; // lazy and possessive forms are not supported
        return true;
    }

    std::u32string p_;
    std::size_t i_ = 0;
};

// The backtracking walk. `out` collects the input read and the literals inserted; a step that
// succeeds calls its continuation with the position reached.
class ReformatMatcher {
public:
    using Cont = std::function<bool(std::size_t pos)>;
    // Keeps references only, so both strings must outlive the matcher.
    ReformatMatcher(const std::u32string& input, std::u32string& out)
        : in_(input)
        , out_(out)
    {
    }

    // Tries the alternatives in order. The first that lets everything after it succeed wins,
    // because k runs the rest of the match inside the call. A failed try cuts out_ back to mark,
    // dropping what it read or inserted.
    bool alternatives(const std::vector<ReformatSequence>& alts, std::size_t pos, const Cont& k)
    {
        const std::size_t mark = out_.size();
        for (const auto& seq : alts) {
            if (sequence(seq, 0, pos, k))
                return true;
            out_.resize(mark);
        }
        return false;
    }

private:
    // Matches seq from index on by handing repeat a continuation that starts the next node. After
    // the last node k takes over, which is how a group gets back to the sequence around it.
    bool sequence(const ReformatSequence& seq, std::size_t index, std::size_t pos, const Cont& k)
    {
        if (index == seq.size())
            return k(pos);
        return repeat(
            seq[index], 0, pos, [&](std::size_t next) { return sequence(seq, index + 1, next, k); });
    }

    // Greedy: one more pass first, then stopping once the minimum is met.
    bool repeat(const ReformatNode& node, int count, std::size_t pos, const Cont& k)
    {
        // count is the number of passes already made. For \d{1,2}1a on 11a, two passes take both
        // digits, the literal 1 fails against a, out_ is cut back to one character and the match
        // goes on after a single pass.
        const std::size_t mark = out_.size();
        if (node.max < 0 || count < node.max) {
            const bool more = once(node, pos, [&](std::size_t next) {
                // An empty pass would loop for ever; it ends the repetition instead.
                if (next == pos && count + 1 >= node.min)
                    return k(next);
                return repeat(node, count + 1, next, k);
            });
            if (more)
                return true;
            out_.resize(mark);
        }
        if (count >= node.min)
            return k(pos);
        return false;
    }

    bool once(const ReformatNode& node, std::size_t pos, const Cont& k)
    {
        switch (node.kind) {
        case ReformatNode::Kind::Start:
            return pos == 0 && k(pos);
        case ReformatNode::Kind::End:
            return pos == in_.size() && k(pos);
        case ReformatNode::Kind::Char:
            // The input ran out where the pattern wants more: it can still grow into a match.
            if (pos == in_.size())
                return true;
            if (!node.set.matches(in_[pos]))
                return false;
            // Not undone here when k fails; the callers restore out_ to their own marks.
            out_.push_back(in_[pos]);
            return k(pos + 1);
        case ReformatNode::Kind::Group:
            if (node.insertable) {
                // Nothing is inserted at the end of the input, so a missing separator appears only
                // once a character follows it.
                if (pos == in_.size())
                    return true;
                const std::size_t mark = out_.size();
                // Pushed for both cases below. A literal present in the input is consumed with pos
                // + 1, so 555-1 does not get a second hyphen; a missing one leaves pos where it
                // is.
                out_.push_back(node.literal);
                if (in_[pos] == node.literal && k(pos + 1))
                    return true;
                // Skipped by the input: the literal goes in front of the next character.
                if (in_[pos] != node.literal && k(pos))
                    return true;
                out_.resize(mark);
                return false;
            }
            return alternatives(node.alternatives, pos, k);
        }
        return false;
    }

    const std::u32string& in_;
    std::u32string& out_;
};

} // namespace

struct PatternReformatter::Program {
    std::vector<ReformatSequence> alternatives;
};

PatternReformatter::PatternReformatter(std::string pattern)
    : pattern_(std::move(pattern))
{
    auto program = std::make_unique<Program>();
    // Reads pattern_, since the parameter has been moved from. A pattern that does not parse
    // leaves program_ unset, and isValid then answers false.
    if (ReformatParser(reformatDecode(pattern_)).parse(program->alternatives))
        program_ = std::move(program);
}

// Defaulted after Program is defined, because deleting one needs the complete type.
PatternReformatter::~PatternReformatter() = default;
PatternReformatter::PatternReformatter(PatternReformatter&&) noexcept = default;
PatternReformatter& PatternReformatter::operator=(PatternReformatter&&) noexcept = default;

bool PatternReformatter::isValid() const
{
    return program_ != nullptr;
}

std::optional<std::string> PatternReformatter::reformat(const std::string& input) const
{
    // Tested before program_, so empty input comes back unchanged even when the pattern did not
    // parse.
    if (input.empty())
        return input;
    if (!program_)
        return std::nullopt;
    const std::u32string in = reformatDecode(input);
    std::u32string out;
    ReformatMatcher matcher(in, out);
    // Accepted when the input is read to its end (or runs out inside the pattern) on some way.
    const bool ok
        = matcher.alternatives(program_->alternatives, 0, [&](std::size_t pos) { return pos == in.size(); });
    // Input longer than the pattern ends up here too: with \d{2}, the input 123 stops at position
    // 2 of 3 and no other way is left.
    if (!ok)
        return std::nullopt;
    return reformatEncode(out);
}

} // namespace platform::ui
