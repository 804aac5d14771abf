#include "Platform/Graphics/TextLayout.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/Graphics/ImageBridge.h"
#include "Platform/Graphics/TextIndex.h"
#include "Platform/Graphics/TextLayoutAhead.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <list>
#include <string_view>
#include <unordered_map>

namespace platform::gfx {

namespace {

// Text with no font attribute, as on the platform.
constexpr double kDefaultFontSize = 12;

guint16 channel(double v)
{
    return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0));
}

void insert(PangoAttrList* list, PangoAttribute* attribute, long start, long end)
{
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

PangoUnderline underlineFor(UnderlineStyle style)
{
    switch (style) {
    case UnderlineStyle::None:
        return PANGO_UNDERLINE_NONE;
    case UnderlineStyle::Single:
        return PANGO_UNDERLINE_SINGLE;
    case UnderlineStyle::Thick:
        return PANGO_UNDERLINE_SINGLE;
    case UnderlineStyle::Double:
        return PANGO_UNDERLINE_DOUBLE;
    }
    return PANGO_UNDERLINE_NONE;
}

double toPoints(int units)
{
    return static_cast<double>(units) / PANGO_SCALE;
}

int toUnits(double points)
{
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

// The one plain colour of a text whose single run covers it (a label's usual text), or none. Such a
// text is shown with that colour as the source rather than a colour attribute, which pango would
// set again for every run of glyphs; the source is given the same 16-bit channels the attribute
// would carry, so the pixels are the same.
const Color* wholeTextColor(const AttributedString& text)
{
    if (text.runs().size() != 1)
        return nullptr;
    const AttributedString::Run& run = text.runs().front();
    if (run.range.location != 0 || run.range.end() != text.length())
        return nullptr;
    const std::optional<Color>& colour = run.attributes.foregroundColor;
    return colour && !colour->isPattern() ? &*colour : nullptr;
}

// Whether a text of one font can be laid out with that font as the layout's own (see wholeTextFont):
// not empty, and not ending in a line break.
bool wholeTextString(const std::string& s)
{
    const auto endsWith = [&s](std::string_view tail) {
        return s.size() >= tail.size() && std::string_view(s).substr(s.size() - tail.size()) == tail;
    };
    return !(s.empty() || endsWith("\n") || endsWith("\r") || endsWith("\xE2\x80\xA8")
        || endsWith("\xE2\x80\xA9"));
}

// The one font of a text whose single run covers it and sets nothing else pango would be told (a
// label's usual text), or none. Such a text is laid out with that font as the layout's own, as a
// kept layout of one font would be, rather than through an attribute list that pango filters and
// walks for every run; the fonts chosen are the same. A text ending in a line break is left out: the
// empty line after it takes its height from the layout's own font, not the run's.
const Font* wholeTextFont(const AttributedString& text)
{
    if (text.runs().size() != 1)
        return nullptr;
    const AttributedString::Run& run = text.runs().front();
    if (run.range.location != 0 || run.range.end() != text.length())
        return nullptr;
    const TextAttributes& a = run.attributes;
    if (!a.font || (a.backgroundColor && !a.backgroundColor->isClear())
        || (a.underlineStyle && *a.underlineStyle != UnderlineStyle::None)
        || (a.strikethroughStyle && *a.strikethroughStyle != UnderlineStyle::None) || (a.kern && *a.kern != 0)
        || (a.baselineOffset && *a.baselineOffset != 0)
        || (a.paragraphStyle && a.paragraphStyle->minimumLineHeight > 0))
        return nullptr;
    return wholeTextString(text.string()) ? &*a.font : nullptr;
}

// The paragraph style of the text's first character (as attributesAtIndex(0) gives it), read in
// place rather than from a copy of all its attributes.
const std::optional<ParagraphStyle>& firstParagraphStyle(const AttributedString& text)
{
    static const std::optional<ParagraphStyle> none;
    for (const AttributedString::Run& run : text.runs()) {
        if (run.range.location <= 0 && 0 < run.range.end())
            return run.attributes.paragraphStyle;
    }
    return none;
}

// Whether the text holds a character that ends a paragraph (a line feed, a carriage return, U+2028
// or U+2029), in one pass over its bytes.
bool breaksParagraphs(const std::string& s)
{
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c == '\n' || c == '\r')
            return true;
        if (c == '\xE2' && i + 2 < n && s[i + 1] == '\x80' && (s[i + 2] == '\xA8' || s[i + 2] == '\xA9'))
            return true;
    }
    return false;
}

// What decides a layout: the text with every attribute, and the limits and overrides.
struct LayoutKey {
    AttributedString text;
    double maxWidth = 0;
    double maxHeight = 0;
    std::optional<LineBreakMode> mode;
    std::optional<TextAlignment> alignment;
    long numberOfLines = 0;

    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};

// Of the text and its limits only: the layouts of one text at one width under other modes share a
// hash, so an unlimited one can be found for a narrower layout of the same text.
std::size_t hashOf(const AttributedString& text, double maxWidth, double maxHeight)
{
    // Enough to spread keys; equality compares everything else.
    std::size_t h = std::hash<std::string_view> {}(text.string());
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<double> {}(maxWidth));
    mix(std::hash<double> {}(maxHeight));
    mix(text.runs().size());
    for (const AttributedString::Run& run : text.runs()) {
        mix(static_cast<std::size_t>(run.range.location));
        if (run.attributes.font)
            mix(std::hash<double> {}(run.attributes.font->pointSize()));
    }
    return h;
}

// A laid-out text and what was measured of it, shared by every TextLayout of the same key.
struct LaidOut {
    PangoLayout* layout = nullptr;
    int visibleLines = 0;
    int visibleBottom = 0;
    int visibleWidth = 0;
    bool clipped = false;
    // Where the layout's lines are shown from, in pango units: a layout taken over from the same
    // text laid out without a width is shifted by the alignment the width would give it.
    int xOffset = 0;
    // An unlimited layout of one left-to-right line with no indent, which a layout of the same text
    // within any width it fits shows the same, shifted by its alignment.
    bool reusableAtWidth = false;
};

// The layouts made lately on this thread. A label measured for its size and then drawn, or a row
// whose height is asked before its cell is built, lays its text out once. Layouts are tied to the
// thread's text context, so a new context (a font registered) drops them all.
class LayoutCache {
public:
    static constexpr std::size_t kCapacity = 256;

    ~LayoutCache() { clear(); }

    const LaidOut* find(PangoContext* context, std::size_t hash, const AttributedString& text,
        double maxWidth, double maxHeight, std::optional<LineBreakMode> mode,
        std::optional<TextAlignment> alignment, long numberOfLines)
    {
        if (context != context_) {
            clear();
            context_ = context;
            return nullptr;
        }
        const auto [first, last] = byHash_.equal_range(hash);
        for (auto found = first; found != last; ++found) {
            const LayoutKey& key = found->second->key;
            if (key.maxWidth != maxWidth || key.maxHeight != maxHeight || key.mode != mode
                || key.alignment != alignment || key.numberOfLines != numberOfLines || !(key.text == text))
                continue;
            entries_.splice(entries_.begin(), entries_, found->second);
            return &found->second->laidOut;
        }
        return nullptr;
    }

    // An unlimited layout of the same text on one line, which a layout within a width can be shown
    // from (see LaidOut::reusableAtWidth).
    const LaidOut* findUnlimited(PangoContext* context, const AttributedString& text)
    {
        if (context != context_)
            return nullptr;
        const auto [first, last] = byHash_.equal_range(hashOf(text, 0, 0));
        for (auto found = first; found != last; ++found) {
            const Entry& entry = *found->second;
            if (entry.laidOut.reusableAtWidth && entry.key.maxWidth == 0 && entry.key.maxHeight == 0
                && entry.key.text == text)
                return &entry.laidOut;
        }
        return nullptr;
    }

    // Lets go of the entry of the key's hash that holds the layout; false when none does.
    bool erase(std::size_t hash, PangoLayout* layout)
    {
        const auto [first, last] = byHash_.equal_range(hash);
        for (auto held = first; held != last; ++held) {
            if (held->second->laidOut.layout != layout)
                continue;
            auto entry = held->second;
            byHash_.erase(held);
            release(*entry);
            entries_.erase(entry);
            return true;
        }
        return false;
    }

    // Takes a reference of its own to the layout.
    // Comes after a miss: no entry of the key is held.
    void insert(std::size_t hash, LayoutKey key, const LaidOut& laidOut)
    {
        if (entries_.size() >= kCapacity) {
            auto oldest = std::prev(entries_.end());
            const auto [first, last] = byHash_.equal_range(oldest->hash);
            for (auto held = first; held != last; ++held) {
                if (held->second == oldest) {
                    byHash_.erase(held);
                    break;
                }
            }
            release(*oldest);
            entries_.erase(oldest);
        }
        entries_.push_front({ hash, std::move(key), laidOut });
        g_object_ref(laidOut.layout);
        byHash_.emplace(hash, entries_.begin());
    }

private:
    struct Entry {
        std::size_t hash;
        LayoutKey key;
        LaidOut laidOut;
    };

    static void release(Entry& entry) { g_object_unref(entry.laidOut.layout); }

    void clear()
    {
        for (Entry& entry : entries_)
            release(entry);
        entries_.clear();
        byHash_.clear();
    }

    PangoContext* context_ = nullptr;
    std::list<Entry> entries_; // most recently used first
    std::unordered_multimap<std::size_t, std::list<Entry>::iterator> byHash_;
};

LayoutCache& layoutCache()
{
    thread_local LayoutCache cache;
    return cache;
}

thread_local long tLayoutsMade = 0;

} // namespace

struct TextLayout::Impl {
    AttributedString text;
    // Made when first needed: a layout shared from the cache may never ask for one.
    std::optional<TextIndex> textIndex;
    const TextIndex& index()
    {
        if (!textIndex)
            textIndex.emplace(text.string());
        return *textIndex;
    }
    double maxWidth = 0;
    double maxHeight = 0;
    std::optional<LineBreakMode> mode;
    std::optional<TextAlignment> alignment;
    long numberOfLines = 0;

    // Laid out lazily and again after any change.
    PangoLayout* layout = nullptr;
    bool dirty = true;
    int visibleLines = 0;
    int visibleBottom = 0; // pango units
    int visibleWidth = 0;
    bool clipped = false; // lines beyond the limits exist and are not shown
    int xOffset = 0; // pango units; see LaidOut
    bool reusableAtWidth = false;
    // The ink of the laid-out lines (pango units, from the layout's top-left), once asked for.
    std::optional<PangoRectangle> ink;
    // The layout was made for this text and these limits by layOut, and set up from them alone: by
    // the limits, the one font and paragraph of the text, and whether the text breaks paragraphs
    // (not cut to a height after measuring), so another text of the same setup can be set on it.
    bool ownSetup = false;
    // The next ensure sets the new text on the kept layout (see setText).
    bool retext = false;

    ~Impl()
    {
        if (layout)
            g_object_unref(layout);
    }

    void applyAttributes(const PangoFontDescription* base)
    {
        PangoAttrList* list = pango_attr_list_new();
        for (const AttributedString::Run& run : text.runs()) {
            long start = index().byteOffset(run.range.location);
            long end = index().byteOffset(run.range.end());
            const TextAttributes& a = run.attributes;
            const std::string_view runText = std::string_view(text.string()).substr(
                static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
            if (a.font) {
                PangoFontDescription* description = FontRegistry::newDescription(*a.font);
                TextLayoutAhead::note(description, runText);
                insert(list, pango_attr_font_desc_new(description), start, end);
                pango_font_description_free(description);
            } else {
                TextLayoutAhead::note(base, runText);
            }
            if (a.foregroundColor && !a.foregroundColor->isPattern() && !wholeTextColor(text)) {
                const Color& c = *a.foregroundColor;
                insert(list,
                    pango_attr_foreground_new(channel(c.red()), channel(c.green()), channel(c.blue())), start,
                    end);
                if (c.alpha() < 1)
                    insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.alpha()))),
                        start, end);
            }
            if (a.backgroundColor && !a.backgroundColor->isClear()) {
                const Color& c = *a.backgroundColor;
                insert(list,
                    pango_attr_background_new(channel(c.red()), channel(c.green()), channel(c.blue())), start,
                    end);
                if (c.alpha() < 1)
                    insert(list, pango_attr_background_alpha_new(std::max<guint16>(1, channel(c.alpha()))),
                        start, end);
            }
            if (a.underlineStyle && *a.underlineStyle != UnderlineStyle::None) {
                insert(list, pango_attr_underline_new(underlineFor(*a.underlineStyle)), start, end);
                if (a.underlineColor) {
                    const Color& c = *a.underlineColor;
                    insert(list,
                        pango_attr_underline_color_new(
                            channel(c.red()), channel(c.green()), channel(c.blue())),
                        start, end);
                }
            }
            if (a.strikethroughStyle && *a.strikethroughStyle != UnderlineStyle::None) {
                insert(list, pango_attr_strikethrough_new(TRUE), start, end);
                if (a.strikethroughColor) {
                    const Color& c = *a.strikethroughColor;
                    insert(list,
                        pango_attr_strikethrough_color_new(
                            channel(c.red()), channel(c.green()), channel(c.blue())),
                        start, end);
                }
            }
            if (a.kern && *a.kern != 0)
                insert(list, pango_attr_letter_spacing_new(toUnits(*a.kern)), start, end);
            if (a.baselineOffset && *a.baselineOffset != 0)
                insert(list, pango_attr_rise_new(toUnits(*a.baselineOffset)), start, end);
            if (a.paragraphStyle && a.paragraphStyle->minimumLineHeight > 0)
                insert(list,
                    pango_attr_line_height_new_absolute(toUnits(a.paragraphStyle->minimumLineHeight)), start,
                    end);
        }
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);
    }

    // Bottom of line i (0-based) in pango units.
    int lineBottom(int line) const
    {
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        int bottom = 0;
        int i = 0;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            bottom = logical.y + logical.height;
            if (i == line)
                break;
            ++i;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        return bottom;
    }

    void ensure()
    {
        if (!dirty)
            return;
        dirty = false;
        // Kept for the new text when nothing else lays it out (see setText).
        PangoLayout* kept = retext ? layout : nullptr;
        retext = false;
        if (layout && !kept)
            g_object_unref(layout);
        layout = nullptr;
        ownSetup = false;
        ink.reset();
        PangoContext* context = FontRegistry::threadContext();
        LayoutCache& cache = layoutCache();
        const std::size_t hash = hashOf(text, maxWidth, maxHeight);
        if (const LaidOut* known
            = cache.find(context, hash, text, maxWidth, maxHeight, mode, alignment, numberOfLines)) {
            if (kept)
                g_object_unref(kept);
            take(*known);
            return;
        }
        if (showFromUnlimited(cache.findUnlimited(context, text))) {
            if (kept)
                g_object_unref(kept);
        } else if (kept) {
            // The kept layout stays this one's own: another layout of the same text lays it out
            // itself, and the next new text needs no entry let go of first.
            layout = kept;
            ++tLayoutsMade;
            pango_layout_set_text(layout, text.string().c_str(), static_cast<int>(text.string().size()));
            ownSetup = true;
            measure();
            return;
        } else {
            layOut(context);
        }
        cache.insert(hash, LayoutKey { text, maxWidth, maxHeight, mode, alignment, numberOfLines },
            LaidOut { layout, visibleLines, visibleBottom, visibleWidth, clipped, xOffset, reusableAtWidth });
    }

    void take(const LaidOut& known)
    {
        layout = static_cast<PangoLayout*>(g_object_ref(known.layout));
        visibleLines = known.visibleLines;
        visibleBottom = known.visibleBottom;
        visibleWidth = known.visibleWidth;
        clipped = known.clipped;
        xOffset = known.xOffset;
        reusableAtWidth = known.reusableAtWidth;
    }

    // A label measured without a width and then drawn within its frame: when its one line fits the
    // width, the layout within the width would be the same line, placed by the alignment (as pango
    // places it), so the measured layout is shown instead of laying the text out again.
    bool showFromUnlimited(const LaidOut* unlimited)
    {
        if (!unlimited || maxWidth <= 0)
            return false;
        const int width = toUnits(maxWidth);
        if (unlimited->visibleWidth > width)
            return false;
        if (maxHeight > 0 && unlimited->visibleBottom > toUnits(maxHeight))
            return false;
        const ParagraphStyle paragraph = firstParagraphStyle(text).value_or(ParagraphStyle {});
        const TextAlignment align = alignment.value_or(paragraph.alignment);
        const int lineWidth = unlimited->visibleWidth;
        int offset = 0;
        if (align == TextAlignment::Right) {
            offset = width - lineWidth;
        } else if (align == TextAlignment::Center) {
            offset = (width - lineWidth) / 2;
            if (((width | lineWidth) & (PANGO_SCALE - 1)) == 0)
                offset = PANGO_UNITS_ROUND(offset);
        }
        take(*unlimited);
        xOffset = offset;
        reusableAtWidth = false;
        return true;
    }

    // A new layout of the text within the limits. Once made it is only read: layouts of the same key
    // are shared.
    void layOut(PangoContext* context)
    {
        ++tLayoutsMade;
        layout = pango_layout_new(context);
        pango_layout_set_text(layout, text.string().c_str(), static_cast<int>(text.string().size()));
        const Font* only = wholeTextFont(text);
        PangoFontDescription* base
            = FontRegistry::newDescription(only ? *only : Font::systemFontOfSize(kDefaultFontSize));
        pango_layout_set_font_description(layout, base);
        if (only)
            TextLayoutAhead::note(base, text.string());
        else
            applyAttributes(base);
        pango_font_description_free(base);

        ParagraphStyle paragraph
            = text.empty() ? ParagraphStyle {} : firstParagraphStyle(text).value_or(ParagraphStyle {});
        LineBreakMode breakMode = mode.value_or(paragraph.lineBreakMode);
        TextAlignment align = alignment.value_or(paragraph.alignment);
        pango_layout_set_alignment(layout,
            align == TextAlignment::Center      ? PANGO_ALIGN_CENTER
                : align == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                : PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout, align == TextAlignment::Justified);
        if (paragraph.lineSpacing > 0)
            pango_layout_set_spacing(layout, toUnits(paragraph.lineSpacing));
        if (paragraph.firstLineHeadIndent != 0)
            pango_layout_set_indent(layout, toUnits(paragraph.firstLineHeadIndent - paragraph.headIndent));
        pango_layout_set_width(layout, maxWidth > 0 ? toUnits(maxWidth) : -1);
        pango_layout_set_wrap(
            layout, breakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);

        bool truncates = breakMode == LineBreakMode::TruncateHead
            || breakMode == LineBreakMode::TruncateMiddle || breakMode == LineBreakMode::TruncateTail;
        const PangoEllipsizeMode ellipsis = breakMode == LineBreakMode::TruncateHead ? PANGO_ELLIPSIZE_START
            : breakMode == LineBreakMode::TruncateMiddle                             ? PANGO_ELLIPSIZE_MIDDLE
                                                                                     : PANGO_ELLIPSIZE_END;
        // One truncated line of one paragraph (a label's usual text): pango ellipsizes each paragraph
        // to one line when no height is set, which is what cutting to the first line and ellipsizing
        // gives, without first breaking the text into lines it will not show.
        if (truncates && numberOfLines == 1 && maxWidth > 0 && maxHeight <= 0
            && !breaksParagraphs(text.string()))
            pango_layout_set_ellipsize(layout, ellipsis);

        ownSetup = only != nullptr;
        measure();
    }

    // The lines the limits let show, measured on the set-up layout.
    void measure()
    {
        const ParagraphStyle paragraph
            = text.empty() ? ParagraphStyle {} : firstParagraphStyle(text).value_or(ParagraphStyle {});
        const LineBreakMode breakMode = mode.value_or(paragraph.lineBreakMode);
        const bool truncates = breakMode == LineBreakMode::TruncateHead
            || breakMode == LineBreakMode::TruncateMiddle || breakMode == LineBreakMode::TruncateTail;
        const PangoEllipsizeMode ellipsis = breakMode == LineBreakMode::TruncateHead ? PANGO_ELLIPSIZE_START
            : breakMode == LineBreakMode::TruncateMiddle                             ? PANGO_ELLIPSIZE_MIDDLE
                                                                                     : PANGO_ELLIPSIZE_END;
        // The limits, as a height in pango units (0 = none).
        int totalLines = pango_layout_get_line_count(layout);
        int limit = 0;
        if (numberOfLines > 0 && totalLines > numberOfLines)
            limit = lineBottom(static_cast<int>(numberOfLines) - 1);
        if (maxHeight > 0 && toUnits(maxHeight) < lineBottom(totalLines - 1))
            limit = limit > 0 ? std::min(limit, toUnits(maxHeight)) : toUnits(maxHeight);

        clipped = false;
        if (limit > 0 && truncates && maxWidth > 0) {
            // Cut to a height found by measuring this text: another text would be cut elsewhere.
            ownSetup = false;
            pango_layout_set_ellipsize(layout, ellipsis);
            // A little slack so the last wanted line is not lost to rounding.
            pango_layout_set_height(layout, limit + PANGO_SCALE / 4);
            totalLines = pango_layout_get_line_count(layout);
            limit = 0;
        }

        // Lines that fit within the limit; at least one is always shown.
        visibleLines = 0;
        visibleBottom = 0;
        visibleWidth = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            int bottom = logical.y + logical.height;
            if (limit > 0 && visibleLines > 0 && bottom > limit + PANGO_SCALE / 4)
                break;
            ++visibleLines;
            visibleBottom = bottom;
            visibleWidth = std::max(visibleWidth, logical.width);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        clipped = visibleLines < totalLines;
        if (text.empty())
            visibleWidth = 0;
        xOffset = 0;
        reusableAtWidth = false;
        if (maxWidth <= 0 && maxHeight <= 0 && !text.empty() && totalLines == 1 && !clipped
            && paragraph.firstLineHeadIndent == 0 && paragraph.headIndent == 0
            && !pango_layout_is_ellipsized(layout)) {
            PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
            reusableAtWidth = line && line->resolved_dir == PANGO_DIRECTION_LTR;
        }
    }

    // Laid out again at the next ensure; other limits are not those the kept layout was set up for,
    // so a new text waiting to be set on it is laid out anew instead.
    void setDirty()
    {
        dirty = true;
        retext = false;
    }

    // Whether the laid-out layout can take the new text in place: it was set up from its limits,
    // one font and paragraph alone, the new text asks for the same setup, and no other layout holds
    // it (the thread's recent layouts let go of it here).
    bool canRetext(const AttributedString& next)
    {
        if (!layout || dirty || retext || !ownSetup
            || pango_layout_get_context(layout) != FontRegistry::threadContext())
            return false;
        const Font* was = wholeTextFont(text);
        const Font* will = wholeTextFont(next);
        if (!was || !will || !(*was == *will) || firstParagraphStyle(text) != firstParagraphStyle(next)
            || breaksParagraphs(text.string()) != breaksParagraphs(next.string()))
            return false;
        return holdsAlone();
    }

    // The same for a new string under the text's own attributes (see setString): only the string
    // can make it laid out otherwise.
    bool canRetextString(const std::string& next)
    {
        if (!layout || dirty || retext || !ownSetup
            || pango_layout_get_context(layout) != FontRegistry::threadContext())
            return false;
        if (!wholeTextFont(text) || !wholeTextString(next)
            || breaksParagraphs(text.string()) != breaksParagraphs(next))
            return false;
        return holdsAlone();
    }

    // Whether no other layout holds the pango layout, once the thread's recent layouts let go of it.
    bool holdsAlone()
    {
        auto* object = reinterpret_cast<GObject*>(layout);
        if (object->ref_count == 2)
            layoutCache().erase(hashOf(text, maxWidth, maxHeight), layout);
        return object->ref_count == 1;
    }
};

TextLayout::TextLayout(const AttributedString& text)
    : impl_(std::make_unique<Impl>())
{
    impl_->text = text;
}

TextLayout::TextLayout(const std::string& text, const Font& font, Color color)
    : TextLayout(AttributedString(text, TextAttributes { .font = font, .foregroundColor = color }))
{
}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

const AttributedString& TextLayout::text() const
{
    return impl_->text;
}

void TextLayout::setText(const AttributedString& text)
{
    if (impl_->text == text)
        return;
    const bool keep = impl_->canRetext(text);
    impl_->text = text;
    impl_->textIndex.reset();
    impl_->setDirty();
    impl_->retext = keep;
}

void TextLayout::setString(const std::string& string)
{
    if (impl_->text.string() == string)
        return;
    const bool keep = impl_->canRetextString(string);
    impl_->text.setString(string);
    impl_->textIndex.reset();
    impl_->setDirty();
    impl_->retext = keep;
}

// Setting what is already set keeps the laid-out text.
void TextLayout::setMaxWidth(double width)
{
    width = width > 0 ? width : 0;
    if (impl_->maxWidth == width)
        return;
    impl_->maxWidth = width;
    impl_->setDirty();
}

void TextLayout::setMaxHeight(double height)
{
    height = height > 0 ? height : 0;
    if (impl_->maxHeight == height)
        return;
    impl_->maxHeight = height;
    impl_->setDirty();
}

void TextLayout::setLineBreakMode(LineBreakMode mode)
{
    if (impl_->mode == mode)
        return;
    impl_->mode = mode;
    impl_->setDirty();
}

void TextLayout::setAlignment(TextAlignment alignment)
{
    if (impl_->alignment == alignment)
        return;
    impl_->alignment = alignment;
    impl_->setDirty();
}

void TextLayout::setNumberOfLines(long lines)
{
    lines = std::max(0L, lines);
    if (impl_->numberOfLines == lines)
        return;
    impl_->numberOfLines = lines;
    impl_->setDirty();
}

Size TextLayout::size() const
{
    impl_->ensure();
    if (impl_->text.empty())
        return {};
    double width = std::ceil(toPoints(impl_->visibleWidth) - 1e-6);
    if (impl_->maxWidth > 0)
        width = std::min(width, std::ceil(impl_->maxWidth));
    return { std::max(0.0, width), std::max(0.0, std::ceil(toPoints(impl_->visibleBottom) - 1e-6)) };
}

long TextLayout::lineCount() const
{
    impl_->ensure();
    return impl_->text.empty() ? 0 : impl_->visibleLines;
}

bool TextLayout::isTruncated() const
{
    impl_->ensure();
    return impl_->clipped || pango_layout_is_ellipsized(impl_->layout);
}

double TextLayout::firstBaseline() const
{
    impl_->ensure();
    return toPoints(pango_layout_get_baseline(impl_->layout));
}

// What decides how the text is laid out and where: for a record of its drawing.
std::array<double, 9> TextLayout::limits(Point origin, const Rect& rect) const
{
    return { origin.x, origin.y, rect.width(), rect.height(), impl_->maxWidth, impl_->maxHeight,
        impl_->mode ? double(static_cast<int>(*impl_->mode)) : -1.0,
        impl_->alignment ? double(static_cast<int>(*impl_->alignment)) : -1.0, double(impl_->numberOfLines) };
}

void TextLayout::draw(DrawingContext& context, Point origin) const
{
    if (ImageBridge::record(context)) {
        impl_->ensure();
        if (impl_->text.empty())
            return;
        // Where the lines' ink and boxes reach, a little widened for overhanging glyphs.
        PangoRectangle ink {}, logical {};
        pango_layout_get_extents(impl_->layout, &ink, &logical);
        const double shift = toPoints(impl_->xOffset);
        const double left = std::min(ink.x, logical.x) / double(PANGO_SCALE) + shift;
        const double top = std::min(ink.y, logical.y) / double(PANGO_SCALE);
        const double right
            = std::max(ink.x + ink.width, logical.x + logical.width) / double(PANGO_SCALE) + shift;
        double bottom = std::max(ink.y + ink.height, logical.y + logical.height) / double(PANGO_SCALE);
        if (impl_->clipped)
            bottom = std::min(bottom, toPoints(impl_->visibleBottom));
        const Rect reach { origin.x + left - 2, origin.y + top - 2, right - left + 4, bottom - top + 4 };
        ImageBridge::recordText(context, 'D', impl_->text, limits(origin, Rect()), reach);
        return;
    }
    impl_->ensure();
    if (impl_->text.empty())
        return;
    cairo_t* cr = ImageBridge::cairo(context);
    double alpha = ImageBridge::alpha(context);
    cairo_save(cr);
    cairo_translate(cr, origin.x + toPoints(impl_->xOffset), origin.y);
    if (impl_->clipped) {
        cairo_rectangle(cr, -1e6, -1e6, 2e6, 1e6 + toPoints(impl_->visibleBottom));
        cairo_clip(cr);
    }
    if (alpha < 1)
        cairo_push_group(cr);
    if (const Color* c = wholeTextColor(impl_->text)) {
        constexpr double full = 65535;
        cairo_set_source_rgba(cr, channel(c->red()) / full, channel(c->green()) / full,
            channel(c->blue()) / full, c->alpha() < 1 ? std::max<guint16>(1, channel(c->alpha())) / full : 1);
    } else {
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
    pango_cairo_show_layout(cr, impl_->layout);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void TextLayout::drawInRect(DrawingContext& context, const Rect& rect) const
{
    Rect r = rect.standardized();
    if (ImageBridge::record(context) && r.height() > 0) {
        const double width = impl_->maxWidth > 0 ? impl_->maxWidth : r.width();
        // The transform is read only where the reach looks at the ink.
        const bool inked = impl_->maxWidth > 0 && !impl_->text.empty();
        ImageBridge::recordText(context, 'R', impl_->text, limits(r.origin, Rect(0, 0, width, r.height())),
            reach(r, inked ? deviceTransformOf(context) : AffineTransform()));
        return;
    }
    bool borrowedWidth = impl_->maxWidth <= 0 && r.width() > 0;
    if (borrowedWidth) {
        impl_->maxWidth = r.width();
        impl_->setDirty();
    }
    cairo_t* cr = ImageBridge::cairo(context);
    const Rect clip { r.minX() - 2, r.minY(), r.width() + 4, r.height() };
    // A clip that cuts nothing is left out: a clip off the pixel grid makes cairo draw the glyphs
    // through a mask.
    const bool clips = r.height() > 0 && !inkWithin(context, r.origin, clip);
    if (clips) {
        cairo_save(cr);
        cairo_rectangle(cr, clip.minX(), clip.minY(), clip.width(), clip.height());
        cairo_clip(cr);
    }
    draw(context, r.origin);
    if (clips)
        cairo_restore(cr);
    if (borrowedWidth) {
        impl_->maxWidth = 0;
        impl_->setDirty();
    }
}

bool TextLayout::prepareInRect(
    DrawingContext& context, const Rect& rect, const AffineTransform& toDevice, Prepared& prepared) const
{
    // As drawInRect and draw decide, without drawing.
    const Rect r = rect.standardized();
    if (ImageBridge::record(context) || impl_->maxWidth <= 0 || impl_->text.empty())
        return false;
    const Rect clip { r.minX() - 2, r.minY(), r.width() + 4, r.height() };
    if (r.height() > 0) {
        const std::optional<Rect> ink = userInk(toDevice, r.origin);
        if (!ink || !clip.contains(*ink))
            return false;
    }
    impl_->ensure();
    if (impl_->text.empty() || impl_->clipped || ImageBridge::alpha(context) < 1)
        return false;
    // The transform draw() sets, by cairo's own arithmetic.
    cairo_matrix_t m;
    cairo_matrix_init(&m, toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty);
    cairo_matrix_translate(&m, r.origin.x + toPoints(impl_->xOffset), r.origin.y);
    prepared.matrix = { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
    if (const Color* c = wholeTextColor(impl_->text)) {
        constexpr double full = 65535;
        prepared.red = channel(c->red()) / full;
        prepared.green = channel(c->green()) / full;
        prepared.blue = channel(c->blue()) / full;
        prepared.alpha = c->alpha() < 1 ? std::max<guint16>(1, channel(c->alpha())) / full : 1;
    } else {
        prepared.red = prepared.green = prepared.blue = 0;
        prepared.alpha = 1;
    }
    return true;
}

bool TextLayout::showPrepared(DrawingContext& context, const Prepared& prepared) const
{
    cairo_t* cr = ImageBridge::cairo(context);
    if (cairo_has_current_point(cr))
        return false;
    impl_->ensure();
    // Without a save: the context sets the source before each of its painting calls.
    const std::array<double, 6>& t = prepared.matrix;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t[0], t[1], t[2], t[3], t[4], t[5]);
    cairo_set_matrix(cr, &m);
    cairo_set_source_rgba(cr, prepared.red, prepared.green, prepared.blue, prepared.alpha);
    pango_cairo_show_layout(cr, impl_->layout);
    return true;
}

std::optional<Rect> TextLayout::reachInRect(const Rect& rect, const AffineTransform& toDevice) const
{
    const Rect r = rect.standardized();
    if (r.height() <= 0)
        return std::nullopt;
    return reach(r, toDevice);
}

// It shows only within the clip drawInRect sets, and where its ink is when its lines are known (a
// text laid out at its own width); a tighter reach lets the backgrounds around it be taken as they
// were.
Rect TextLayout::reach(const Rect& r, const AffineTransform& toDevice) const
{
    Rect reach(r.minX() - 2, r.minY(), r.width() + 4, r.height());
    if (impl_->maxWidth > 0 && !impl_->text.empty()) {
        if (const std::optional<Rect> ink = userInk(toDevice, r.origin)) {
            reach = reach.intersection(*ink);
            if (reach.isNull())
                reach = Rect(r.origin, Size(0, 0)); // all of it clipped away
        }
    }
    return reach;
}

AffineTransform TextLayout::deviceTransformOf(DrawingContext& context)
{
    cairo_matrix_t m;
    cairo_get_matrix(ImageBridge::cairo(context), &m);
    return { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
}

// Where the pixels of the text drawn at the origin can lie, in the user space the transform takes
// to device pixels: its ink, widened by what rasterising adds. None when that is not known (a run's
// background fills its line box, which its ink need not hold; a turned transform; lines cut off
// below).
std::optional<Rect> TextLayout::userInk(const AffineTransform& m, Point origin) const
{
    impl_->ensure();
    if (impl_->clipped)
        return std::nullopt;
    for (const AttributedString::Run& run : impl_->text.runs()) {
        if (run.attributes.backgroundColor && !run.attributes.backgroundColor->isClear())
            return std::nullopt;
    }
    if (m.c != 0 || m.b != 0 || m.a == 0 || m.d == 0)
        return std::nullopt;
    if (!impl_->ink) {
        PangoRectangle ink {};
        pango_layout_get_extents(impl_->layout, &ink, nullptr);
        impl_->ink = ink;
    }
    const PangoRectangle& ink = *impl_->ink;
    // Glyphs land on whole pixels (up to half a pixel from their place) and their pixels reach up
    // to one more beyond their outline: two device pixels all round.
    const double padX = 2 / std::fabs(m.a), padY = 2 / std::fabs(m.d);
    return Rect(origin.x + toPoints(ink.x + impl_->xOffset) - padX, origin.y + toPoints(ink.y) - padY,
        toPoints(ink.width) + 2 * padX, toPoints(ink.height) + 2 * padY);
}

// Whether every pixel the text drawn at the origin can touch lies wholly inside the rectangle (in
// the context's user space), so clipping to it would change no pixel.
bool TextLayout::inkWithin(DrawingContext& context, Point origin, const Rect& rect) const
{
    if (impl_->text.empty())
        return true;
    const std::optional<Rect> ink = userInk(deviceTransformOf(context), origin);
    return ink && rect.contains(*ink);
}

std::vector<TextLayout::Line> TextLayout::lines() const
{
    impl_->ensure();
    std::vector<Line> shown;
    if (impl_->text.empty())
        return shown;
    PangoLayoutIter* iter = pango_layout_get_iter(impl_->layout);
    do {
        if (static_cast<int>(shown.size()) >= impl_->visibleLines)
            break;
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const int baseline = pango_layout_iter_get_baseline(iter);
        const long start = impl_->index().utf16Offset(line->start_index);
        const long end = impl_->index().utf16Offset(line->start_index + line->length);
        Line item;
        item.range = { start, end - start };
        item.origin = { toPoints(logical.x + impl_->xOffset), toPoints(baseline) };
        item.ascent = toPoints(baseline - logical.y);
        item.descent = toPoints(logical.y + logical.height - baseline);
        item.width = toPoints(logical.width);
        shown.push_back(item);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return shown;
}

long TextLayout::characterIndexAtPoint(Point point) const
{
    impl_->ensure();
    if (impl_->text.empty())
        return 0;
    double y = std::clamp(point.y, 0.0, std::max(0.0, toPoints(impl_->visibleBottom) - 0.01));
    int byteIndex = 0;
    int trailing = 0;
    pango_layout_xy_to_index(
        impl_->layout, toUnits(point.x) - impl_->xOffset, toUnits(y), &byteIndex, &trailing);
    const char* text = impl_->text.string().c_str();
    const char* position = g_utf8_offset_to_pointer(text + byteIndex, trailing);
    return impl_->index().utf16Offset(static_cast<long>(position - text));
}

Rect TextLayout::caretRectForIndex(long index) const
{
    impl_->ensure();
    PangoRectangle strong;
    pango_layout_get_cursor_pos(
        impl_->layout, static_cast<int>(impl_->index().byteOffset(index)), &strong, nullptr);
    return { toPoints(strong.x + impl_->xOffset), toPoints(strong.y), toPoints(strong.width),
        toPoints(strong.height) };
}

std::optional<std::string> TextLayout::linkAtPoint(Point point) const
{
    impl_->ensure();
    int byteIndex = 0;
    int trailing = 0;
    if (!pango_layout_xy_to_index(
            impl_->layout, toUnits(point.x) - impl_->xOffset, toUnits(point.y), &byteIndex, &trailing))
        return std::nullopt;
    return impl_->text.attributesAtIndex(impl_->index().utf16Offset(byteIndex)).link;
}

long TextLayout::layoutsMadeOnThisThread()
{
    return tLayoutsMade;
}

Size TextLayout::sizeOfLine(const std::string& text, const Font& font)
{
    return TextLayout(text, font).size();
}

Size TextLayout::boundingSize(
    const AttributedString& text, Size limit, LineBreakMode mode, long numberOfLines)
{
    TextLayout layout(text);
    layout.setMaxWidth(limit.width);
    layout.setMaxHeight(limit.height);
    layout.setLineBreakMode(mode);
    layout.setNumberOfLines(numberOfLines);
    return layout.size();
}

} // namespace platform::gfx
