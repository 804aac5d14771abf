#pragma once

#include "Platform/Graphics/Font.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _PangoContext;
struct _PangoFontDescription;

namespace platform::gfx {

// The text engine's view of fonts, shared by fonts and text layouts: custom font files registered
// for the process, the names they answer to, and each thread's text context (rebuilt when a font
// is registered, so every thread sees new fonts).
class FontRegistry {
public:
    static std::vector<std::string> registerFile(const std::string& path);
    // The family of an installed or registered font known by this family, full or PostScript name.
    static std::optional<std::string> installedFamily(std::string_view name);
    // This thread's context: 72 dpi so one point is one unit, no hinting of metrics, so sizes
    // scale exactly with the drawing scale. Owned by the thread.
    static _PangoContext* threadContext();
    // Makes the calling thread's context on a thread of its own and runs `warm` with it there (to lay
    // out what the caller is expected to lay out, so the font map has found its fonts and measured
    // their glyphs), while the caller goes on. The caller's next threadContext() asks for it (`wanted`
    // answers true from then on, and warm should end at its next step), waits for that thread and takes
    // the context; nothing else uses it meanwhile. A second call before then does nothing.
    using Warming = std::function<void(_PangoContext*, const std::function<bool()>& wanted)>;
    static void prepareThreadContextAhead(Warming warm);
    // Makes another context for the calling thread on a thread of its own and runs `warm` with it there
    // to its end; the caller's first threadContext() after that takes it in place of the one it has (a
    // layout of the old one is laid out again with it when next asked). A second call before then does
    // nothing.
    static void prepareReplacementContext(std::function<void(_PangoContext*)> warm);
    // A new description of the font; the caller frees it.
    static _PangoFontDescription* newDescription(const Font& font);
};

} // namespace platform::gfx
