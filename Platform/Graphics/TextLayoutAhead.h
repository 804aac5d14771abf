#pragma once

#include <string>
#include <string_view>
#include <vector>

struct _PangoFontDescription;

namespace platform::gfx {

class Font;

// The fonts and characters a run is expected to lay out (those the last run laid out on the same
// thread), laid out ahead on threads of their own while the caller does other work: into the caller's
// own text context until the caller first asks for it (FontRegistry::prepareThreadContextAhead), and,
// all of them, into a second one that the caller takes in its place once it is ready
// (FontRegistry::prepareReplacementContext): the fonts are found and their glyphs measured by the time
// the caller lays its texts out. Only the contexts' caches are filled, so what a layout gives never
// depends on it.
//
// Meanwhile it notes, of the caller's layouts, each font asked for and the characters asked of it (each
// character once: no text is kept), for the next run's list.
class TextLayoutAhead {
public:
    struct Entry {
        std::string font; // the text of a font description
        std::string characters; // UTF-8, each once, in the order first met
        bool operator==(const Entry&) const = default;
    };
    // So many fonts, and characters of each, are noted at most.
    static constexpr std::size_t kMaximumFonts = 64;
    static constexpr std::size_t kMaximumCharacters = 1024;

    // On the thread whose texts these are: lays the entries out ahead, and notes this thread's
    // layouts from now on. A second start before finish() does nothing.
    static void start(std::vector<Entry> entries);
    // Stops noting; what was noted since start(), the fonts in the order first asked for.
    static std::vector<Entry> finish();
    // A layout asks the font for the characters of the text (noted only between start and finish, on
    // the thread that started).
    static void note(const _PangoFontDescription* font, std::string_view text);

    // The text a font is noted by.
    static std::string fontText(const Font& font);

    // The list of a file, a font and its characters a line, and back; an absent or unreadable file is
    // an empty list.
    static std::vector<Entry> readList(const std::string& path);
    // Writes the list unless the file already holds exactly it; false when it cannot be written.
    static bool writeList(const std::string& path, const std::vector<Entry>& entries);
};

} // namespace platform::gfx
