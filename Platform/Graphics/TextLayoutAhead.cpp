#include "Platform/Graphics/TextLayoutAhead.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/FontRegistry.h"

#include <pango/pangocairo.h>

#include <fstream>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace platform::gfx {

namespace {

struct Notes {
    std::vector<TextLayoutAhead::Entry> entries;
    std::unordered_map<std::string, std::size_t> byFont;
    std::vector<std::unordered_set<gunichar>> seen;
};

// Only the thread that started notes, and only until it finishes.
thread_local std::unique_ptr<Notes> tNotes;

// Each font's characters laid out once, which finds the font's fonts and measures their glyphs, in the
// order the last run first asked for them, until the thread asks for its context: what is left is laid
// out when the thread comes to it.
void layOutAhead(PangoContext* context, const std::vector<TextLayoutAhead::Entry>& entries,
    const std::function<bool()>& wanted)
{
    if (entries.empty())
        return;
    PangoLayout* layout = pango_layout_new(context);
    for (const auto& entry : entries) {
        if (wanted())
            break;
        PangoFontDescription* font = pango_font_description_from_string(entry.font.c_str());
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, entry.characters.data(), static_cast<int>(entry.characters.size()));
        int width = 0;
        int height = 0;
        pango_layout_get_size(layout, &width, &height);
    }
    g_object_unref(layout);
}

} // namespace

void TextLayoutAhead::start(std::vector<Entry> entries)
{
    if (tNotes)
        return;
    tNotes = std::make_unique<Notes>();
    auto shared = std::make_shared<const std::vector<Entry>>(std::move(entries));
    FontRegistry::prepareThreadContextAhead(
        [shared](PangoContext* context, const std::function<bool()>& wanted) {
            layOutAhead(context, *shared, wanted);
        });
    // The first context goes to the caller at its first text, with the fonts laid out by then; the
    // second, with all of them, replaces it when ready.
    if (shared->size() > 1)
        FontRegistry::prepareReplacementContext(
            [shared](PangoContext* context) { layOutAhead(context, *shared, [] { return false; }); });
}

std::vector<TextLayoutAhead::Entry> TextLayoutAhead::finish()
{
    if (!tNotes)
        return {};
    std::vector<Entry> entries = std::move(tNotes->entries);
    tNotes.reset();
    return entries;
}

void TextLayoutAhead::note(const PangoFontDescription* font, std::string_view text)
{
    Notes* notes = tNotes.get();
    if (!notes || !font || text.empty())
        return;
    char* described = pango_font_description_to_string(font);
    std::string key(described ? described : "");
    g_free(described);
    auto found = notes->byFont.find(key);
    if (found == notes->byFont.end()) {
        if (notes->entries.size() >= kMaximumFonts)
            return;
        found = notes->byFont.emplace(key, notes->entries.size()).first;
        notes->entries.push_back({ key, {} });
        notes->seen.emplace_back();
    }
    Entry& entry = notes->entries[found->second];
    auto& seen = notes->seen[found->second];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end && seen.size() < kMaximumCharacters) {
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2))
            break;
        const char* next = g_utf8_next_char(at);
        // Line ends and other controls would break the list's lines; they have no glyphs to measure.
        if (c >= 0x20 && c != 0x7f && seen.insert(c).second)
            entry.characters.append(at, next);
        at = next;
    }
}

std::string TextLayoutAhead::fontText(const Font& font)
{
    PangoFontDescription* description = FontRegistry::newDescription(font);
    char* text = pango_font_description_to_string(description);
    std::string described(text ? text : "");
    g_free(text);
    pango_font_description_free(description);
    return described;
}

std::vector<TextLayoutAhead::Entry> TextLayoutAhead::readList(const std::string& path)
{
    std::vector<Entry> entries;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line) && entries.size() < kMaximumFonts;) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            continue;
        Entry entry { line.substr(0, tab), line.substr(tab + 1) };
        // A line cut short or written by hand is left out rather than laid out as something else.
        if (!g_utf8_validate(entry.characters.data(), static_cast<gssize>(entry.characters.size()), nullptr))
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool TextLayoutAhead::writeList(const std::string& path, const std::vector<Entry>& entries)
{
    if (readList(path) == entries)
        return true;
    std::string text;
    for (const Entry& entry : entries)
        if (!entry.font.empty() && !entry.characters.empty())
            text += entry.font + "\t" + entry.characters + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace platform::gfx
