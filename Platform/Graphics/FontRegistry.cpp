/*
 * Keeps a Pango context for each thread and a process-wide map of the names that registered font
 * files answer to. Registering a file raises a generation number; threadContext() compares it with
 * the number its context was made under and builds a new one when they differ. A context can also
 * be made and warmed on a worker thread, and is handed over only after that worker has been
 * joined.
 */
#include "Platform/Graphics/FontRegistry.h"

#include "Platform/Foundation/Thread.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::gfx {

namespace {

// Counts successful registrations. Contexts stamped with another number are out of date.
std::atomic<int> generation { 0 };
// Must be held for each use of registeredNames(), which threads share.
std::mutex namesMutex;
std::map<std::string, std::string>& registeredNames()
{
    static std::map<std::string, std::string> names;
    return names;
}

// Owns one reference to the font map and one to the context, both dropped by reset().
struct ThreadContext {
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    // The counter starts at 0 and counts up, so -1 marks a state that has no context yet.
    int generation = -1;

    ~ThreadContext() { reset(); }
    void reset()
    {
        if (context)
            g_object_unref(context);
        if (fontMap)
            g_object_unref(fontMap);
        // Cleared so that a later reset(), such as the destructor's, does not release them twice.
        context = nullptr;
        fontMap = nullptr;
    }
};

void makeContext(ThreadContext& state)
{
    state.reset();
    // Read before the font map is made. A font registered in between then leaves an older number
    // here and causes a rebuild; read afterwards, the new number could be put on a map lacking
    // that font.
    state.generation = generation.load();
    state.fontMap = pango_cairo_font_map_new();
    state.context = pango_font_map_create_context(state.fontMap);
    pango_cairo_context_set_resolution(state.context, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(state.context, options);
    cairo_font_options_destroy(options);
    // Pango otherwise rounds glyph positions to whole units, so an advance of 6.4 would not stay
    // 6.4.
    pango_context_set_round_glyph_positions(state.context, FALSE);
}

// A thread's context being made and warmed on another thread; the worker alone touches `made` until it
// is joined.
struct ContextAhead {
    ThreadContext made;
    std::atomic<bool> wanted { false };
    // A replacement's worker is done with it.
    std::atomic<bool> ready { false };
    std::thread worker;

    ~ContextAhead()
    {
        // The worker uses the other members, so it has to end before they are destroyed;
        // destroying a joinable std::thread would also terminate the process.
        if (worker.joinable())
            worker.join();
    }
};
// Set from prepareThreadContextAhead() until this thread's next threadContext().
thread_local std::unique_ptr<ContextAhead> tAhead;
// A second context being made and warmed to its end, taken in place of the thread's own once `ready`.
thread_local std::unique_ptr<ContextAhead> tReplacement;

// A context made on a thread of its own, which then does the work with it.
std::unique_ptr<ContextAhead> contextMadeAhead(std::function<void(ContextAhead&)> work)
{
    auto ahead = std::make_unique<ContextAhead>();
    // The worker keeps this plain pointer. It stays valid when the unique_ptr is moved, because
    // the object on the heap does not move.
    ContextAhead* made = ahead.get();
    ahead->worker = platform::startThread("text-ahead", [made, work = std::move(work)] {
        makeContext(made->made);
        work(*made);
    });
    return ahead;
}

// Waits for the thread that made a context and takes it in place of the thread's own.
void takeContext(ThreadContext& state, std::unique_ptr<ContextAhead> from)
{
    from->worker.join();
    // Swapping puts the thread's former context into `from`, whose destruction releases it.
    std::swap(state.fontMap, from->made.fontMap);
    std::swap(state.context, from->made.context);
    std::swap(state.generation, from->made.generation);
}

// Takes the first value of the property. The text belongs to the pattern, so it is copied out; a
// missing property gives an empty string.
std::string stringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value)
        return reinterpret_cast<const char*>(value);
    return {};
}

} // namespace

std::vector<std::string> FontRegistry::registerFile(const std::string& path)
{
    std::vector<std::string> families;
    FcFontSet* set = FcFontSetCreate();
    // The index -1 asks for all faces in the file. This only reads the file and does not yet add
    // it to the configuration.
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path.c_str()), -1, nullptr, nullptr, set);
    for (int i = 0; i < set->nfont; ++i) {
        std::string family = stringOf(set->fonts[i], FC_FAMILY);
        if (family.empty())
            continue;
        // Regular and bold faces of one family in the same file yield its name once.
        if (std::find(families.begin(), families.end(), family) == families.end())
            families.push_back(family);
    }
    // A file without a family name is turned away before fontconfig's configuration is changed,
    // and the generation stays as it was.
    if (families.empty()
        || !FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) {
        FcFontSetDestroy(set);
        return {};
    }
    {
        std::lock_guard lock(namesMutex);
        for (int i = 0; i < set->nfont; ++i) {
            std::string family = stringOf(set->fonts[i], FC_FAMILY);
            if (family.empty())
                continue;
            for (const char* object : { FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME }) {
                std::string name = stringOf(set->fonts[i], object);
                // emplace keeps an existing entry, so a name registered twice keeps leading to its
                // first family.
                if (!name.empty())
                    registeredNames().emplace(name, family);
            }
        }
    }
    FcFontSetDestroy(set);
    // Raised last, so a thread that sees the new number and rebuilds finds the font already added
    // and its names stored.
    ++generation;
    return families;
}

std::optional<std::string> FontRegistry::installedFamily(std::string_view name)
{
    std::string key(name);
    {
        // Held for the map lookup only; the slower fontconfig queries below run without it.
        std::lock_guard lock(namesMutex);
        auto it = registeredNames().find(key);
        if (it != registeredNames().end())
            return it->second;
    }
    std::optional<std::string> found;
    // The kinds of name are tried in turn, and a match without a family name moves on to the next
    // kind.
    for (const char* object : { FC_FAMILY, FC_POSTSCRIPT_NAME, FC_FULLNAME }) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(key.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(FcConfigGetCurrent(), pattern, objects);
        if (set && set->nfont > 0)
            found = stringOf(set->fonts[0], FC_FAMILY);
        if (set)
            FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (found && !found->empty())
            return found;
    }
    return std::nullopt;
}

// The pointer is borrowed: a later call on this thread may replace the context and release this
// one.
PangoContext* FontRegistry::threadContext()
{
    thread_local ThreadContext state;
    if (tAhead) [[unlikely]] {
        // Set before joining, so a warm function that checks it can stop early and shorten the
        // wait.
        tAhead->wanted = true;
        takeContext(state, std::move(tAhead));
    }
    // Unlike the context made ahead, a replacement is not waited for; the thread keeps its present
    // context until the worker is done.
    if (tReplacement && tReplacement->ready.load(std::memory_order_acquire)) [[unlikely]]
        takeContext(state, std::move(tReplacement));
    // This also checks a context just taken over. If it was made under generation 2 and a font has
    // since raised the counter to 3, it is dropped and made again.
    if (state.context && state.generation == generation.load())
        return state.context;
    makeContext(state);
    return state.context;
}

void FontRegistry::prepareReplacementContext(std::function<void(PangoContext*)> warm)
{
    if (!tReplacement)
        tReplacement = contextMadeAhead([warm = std::move(warm)](ContextAhead& made) {
            if (warm)
                warm(made.made.context);
            // Stored after warming, with release order matching the acquire load in
            // threadContext(), so a context still being warmed is not taken.
            made.ready.store(true, std::memory_order_release);
        });
}

void FontRegistry::prepareThreadContextAhead(Warming warm)
{
    if (!tAhead)
        tAhead = contextMadeAhead([warm = std::move(warm)](ContextAhead& made) {
            if (warm)
                warm(made.made.context, [&made] { return made.wanted.load(); });
        });
}

PangoFontDescription* FontRegistry::newDescription(const Font& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family().c_str());
    // An absolute size is in device units, so the resolution does not scale it: 17 points become
    // 17408 Pango units.
    pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
    // The enum's numbers are on Pango's own weight scale, where 400 is normal and 700 is bold, so
    // a cast is enough.
    pango_font_description_set_weight(description, static_cast<PangoWeight>(static_cast<int>(font.weight())));
    pango_font_description_set_style(description, font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

} // namespace platform::gfx
