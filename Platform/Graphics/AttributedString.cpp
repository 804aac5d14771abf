/*
 * Keeps UTF-8 text together with a list of attribute runs measured in UTF-16 units. The runs lie
 * in order, without gaps, and add up to length_; an empty text has none. Attribute changes cut
 * runs at the range's ends, alter the whole runs between and join equal neighbours again.
 * Replacing characters is built from substrings and appends, so those two carry the work of
 * keeping text, length and runs in step.
 */
#include "Platform/Graphics/AttributedString.h"

#include "Platform/Graphics/TextIndex.h"

#include <algorithm>

namespace platform::gfx {

namespace {

// An absent member leaves ours alone, so merging can set or replace an attribute but not remove
// one; setAttributes does that.
template <typename T> void take(std::optional<T>& mine, const std::optional<T>& theirs)
{
    if (theirs)
        mine = theirs;
}

} // namespace

// Each member of TextAttributes needs its line here; one left out would be silently ignored by
// addAttributes.
void TextAttributes::merge(const TextAttributes& other)
{
    take(font, other.font);
    take(foregroundColor, other.foregroundColor);
    take(backgroundColor, other.backgroundColor);
    take(underlineStyle, other.underlineStyle);
    take(underlineColor, other.underlineColor);
    take(strikethroughStyle, other.strikethroughStyle);
    take(strikethroughColor, other.strikethroughColor);
    take(paragraphStyle, other.paragraphStyle);
    take(link, other.link);
    take(kern, other.kern);
    take(baselineOffset, other.baselineOffset);
}

// length_ is counted from text_ after the move, which relies on text_ being declared before
// length_ in the class. Attributes given with an empty text are dropped, as there is no run to
// hold them.
AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text))
    , length_(TextIndex::utf16Length(text_))
{
    if (length_ > 0)
        runs_.push_back({ { 0, length_ }, std::move(attributes) });
}

void AttributedString::append(const AttributedString& other)
{
    if (other.empty())
        return;
    // Taken before length_ grows: appending "cd" to "ab" moves the new run from {0, 2} to {2, 2}.
    long offset = length_;
    text_ += other.text_;
    length_ += other.length_;
    for (Run run : other.runs_) {
        run.range.location += offset;
        runs_.push_back(std::move(run));
    }
    joinRuns();
}

void AttributedString::append(const std::string& text, const TextAttributes& attributes)
{
    append(AttributedString(text, attributes));
}

// Makes a run boundary at index so that range operations work on whole runs.
void AttributedString::splitAt(long index)
{
    // An index on an existing boundary or outside the text matches no run, and nothing changes.
    // Splitting {0, 5} at 2 gives {0, 2} and {2, 3}.
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (index > run.range.location && index < run.range.end()) {
            // The tail is made while the run still has its full length, and inserted last because
            // the insertion can invalidate the reference to the run.
            Run tail { { index, run.range.end() - index }, run.attributes };
            run.range.length = index - run.range.location;
            runs_.insert(runs_.begin() + static_cast<long>(i) + 1, std::move(tail));
            return;
        }
    }
}

// Relies on runs being in order and touching, so lengthening the previous run is enough to absorb
// an equal neighbour. Empty runs vanish.
void AttributedString::joinRuns()
{
    std::vector<Run> joined;
    for (Run& run : runs_) {
        if (run.range.length <= 0)
            continue;
        if (!joined.empty() && joined.back().attributes == run.attributes)
            joined.back().range.length += run.range.length;
        else
            joined.push_back(std::move(run));
    }
    runs_ = std::move(joined);
}

// Adding and setting attributes cut the runs at the range's ends the same way and differ only in what
// they do to each run inside.
template <typename Change> void AttributedString::changeAttributes(TextRange range, Change change)
{
    // The end is clamped no lower than the start, so a negative length gives an empty range. {3,
    // 10} over five units becomes 3 to 5.
    long start = std::clamp<long>(range.location, 0, length_);
    long end = std::clamp<long>(range.end(), start, length_);
    if (start == end)
        return;
    // After both cuts no run straddles an end. Changing 1 to 3 in a single run {0, 5} leaves {0,
    // 1}, {1, 2} and {3, 2}, and only the middle one is changed.
    splitAt(start);
    splitAt(end);
    for (Run& run : runs_) {
        if (run.range.location >= start && run.range.end() <= end)
            change(run.attributes);
    }
    joinRuns();
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range)
{
    changeAttributes(range, [&](TextAttributes& mine) { mine.merge(attributes); });
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range)
{
    changeAttributes(range, [&](TextAttributes& mine) { mine = attributes; });
}

TextAttributes AttributedString::attributesAtIndex(long index, TextRange* effectiveRange) const
{
    for (const Run& run : runs_) {
        if (index >= run.range.location && index < run.range.end()) {
            if (effectiveRange)
                *effectiveRange = run.range;
            return run.attributes;
        }
    }
    // Outside the text the range has length zero, so a loop stepping by it must stop at length().
    if (effectiveRange)
        *effectiveRange = { index, 0 };
    return {};
}

AttributedString AttributedString::attributedSubstring(TextRange range) const
{
    long start = std::clamp<long>(range.location, 0, length_);
    long end = std::clamp<long>(range.end(), start, length_);
    TextIndex index(text_);
    AttributedString result;
    long startByte = index.byteOffset(start);
    result.text_ = text_.substr(
        static_cast<size_t>(startByte), static_cast<size_t>(index.byteOffset(end) - startByte));
    result.length_ = TextIndex::utf16Length(result.text_);
    for (const Run& run : runs_) {
        // Overlap of the run with the cut, shifted to start at zero: cutting 1 to 4 from {0, 2}
        // and {2, 3} gives {0, 1} and {1, 2}.
        long a = std::max(run.range.location, start);
        long b = std::min(run.range.end(), end);
        if (a < b)
            result.runs_.push_back({ { a - start, b - a }, run.attributes });
    }
    // Cutting inside a surrogate pair can change the counted length; keep the runs within it.
    if (!result.runs_.empty()) {
        long total = 0;
        for (Run& run : result.runs_) {
            run.range.location = total;
            run.range.length = std::min(run.range.length, result.length_ - total);
            total += run.range.length;
        }
        // The last run takes up any shortfall, so the runs add up to the recounted length;
        // joinRuns then drops those clipped to nothing.
        result.runs_.back().range.length += result.length_ - total;
        result.joinRuns();
    }
    return result;
}

void AttributedString::replaceCharacters(TextRange range, const std::string& text)
{
    long start = std::clamp<long>(range.location, 0, length_);
    long end = std::clamp<long>(range.end(), start, length_);
    TextAttributes attributes;
    if (start < end)
        attributes = attributesAtIndex(start);
    else if (start > 0)
        attributes = attributesAtIndex(start - 1);
    else if (!runs_.empty())
        attributes = runs_.front().attributes;
    // The pieces are read from the old text, so this object is replaced only once the result is
    // complete.
    AttributedString result = attributedSubstring({ 0, start });
    result.append(AttributedString(text, attributes));
    result.append(attributedSubstring({ end, length_ - end }));
    *this = std::move(result);
}

void AttributedString::setString(const std::string& text)
{
    text_ = text;
    length_ = TextIndex::utf16Length(text_);
    if (length_ == 0) {
        runs_.clear();
        return;
    }
    // A text that was empty has no run to inherit from and gets one with no attributes set.
    // Otherwise the resize keeps just the first run, and with it the first character's attributes.
    if (runs_.empty())
        runs_.emplace_back();
    runs_.resize(1);
    runs_.front().range = { 0, length_ };
}

} // namespace platform::gfx
