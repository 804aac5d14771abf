#include "Platform/Graphics/TextLayoutAhead.h"

#include "GraphicsTestSupport.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/Graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using platform::gfx::AttributedString;
using platform::gfx::Font;
using platform::gfx::FontRegistry;
using platform::gfx::Size;
using platform::gfx::TextAttributes;
using platform::gfx::TextLayout;
using platform::gfx::TextLayoutAhead;

namespace {

// A text of two fonts, as a label with a bold amount shows it.
AttributedString twoFonts()
{
    AttributedString text("余额 ", TextAttributes { .font = Font::systemFontOfSize(14) });
    text.append(AttributedString("¥12.50", TextAttributes { .font = Font::boldSystemFontOfSize(18) }));
    return text;
}

} // namespace

// The context made ahead is the one the thread then lays out with, made and warmed on another thread;
// what the thread lays out comes out as on a thread that laid nothing out ahead.
TEST(TextLayoutAheadTest, TheThreadTakesTheContextMadeAheadAndLaysOutAsWithout)
{
    const std::vector<TextLayoutAhead::Entry> entries {
        { TextLayoutAhead::fontText(Font::systemFontOfSize(14)), "余额 " },
        { TextLayoutAhead::fontText(Font::boldSystemFontOfSize(18)), "¥12.50" },
    };
    Size alone;
    long aloneLines = 0;
    std::thread([&] {
        TextLayout layout(twoFonts());
        layout.setMaxWidth(60);
        alone = layout.size();
        aloneLines = layout.lineCount();
    }).join();

    std::thread([&] {
        _PangoContext* warmed = nullptr;
        std::thread::id warmedOn;
        std::atomic<bool> asked { false };
        std::atomic<bool> wantedSeen { false };
        FontRegistry::prepareThreadContextAhead(
            [&](_PangoContext* context, const std::function<bool()>& wanted) {
                warmed = context;
                warmedOn = std::this_thread::get_id();
                EXPECT_FALSE(wanted());
                asked = true;
                // Warming goes on until the thread asks for its context.
                while (!wanted())
                    std::this_thread::yield();
                wantedSeen = true;
            });
        // A second call before the context is taken changes nothing.
        FontRegistry::prepareThreadContextAhead(
            [](_PangoContext*, const std::function<bool()>&) { ADD_FAILURE() << "warmed twice"; });
        while (!asked)
            std::this_thread::yield();
        _PangoContext* mine = FontRegistry::threadContext();
        EXPECT_TRUE(wantedSeen);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine, warmed);
        EXPECT_NE(warmedOn, std::this_thread::get_id());
        EXPECT_EQ(FontRegistry::threadContext(), mine);
    }).join();

    std::thread([&] {
        TextLayoutAhead::start(entries);
        TextLayout layout(twoFonts());
        layout.setMaxWidth(60);
        EXPECT_EQ(layout.size(), alone);
        EXPECT_EQ(layout.lineCount(), aloneLines);
        (void)TextLayoutAhead::finish();
    }).join();
}

// A replacement context made on another thread is taken at the thread's first use of text once it is
// ready, not before; what the thread lays out after comes out as with the context it had, laid out anew
// with the replacement rather than taken from the old context's layouts.
TEST(TextLayoutAheadTest, AReplacementContextIsTakenOnceReadyAndLaysOutAsTheOldOne)
{
    std::thread([] {
        _PangoContext* own = FontRegistry::threadContext();
        TextLayout first(twoFonts());
        first.setMaxWidth(60);
        const Size size = first.size();
        const long lines = first.lineCount();

        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<_PangoContext*> made { nullptr };
        FontRegistry::prepareReplacementContext([&](_PangoContext* context) {
            made = context;
            released.wait();
        });
        while (!made)
            std::this_thread::yield();
        // Still warming: the thread keeps its own.
        EXPECT_EQ(FontRegistry::threadContext(), own);
        release.set_value();
        _PangoContext* now = own;
        for (int i = 0; i < 1000000 && now == own; ++i) {
            std::this_thread::yield();
            now = FontRegistry::threadContext();
        }
        ASSERT_EQ(now, made.load());
        EXPECT_EQ(FontRegistry::threadContext(), now);

        const long before = TextLayout::layoutsMadeOnThisThread();
        TextLayout again(twoFonts());
        again.setMaxWidth(60);
        EXPECT_EQ(again.size(), size);
        EXPECT_EQ(again.lineCount(), lines);
        EXPECT_EQ(TextLayout::layoutsMadeOnThisThread(), before + 1);
    }).join();
}

// Between start and finish the thread's layouts are noted: each font asked for once, in the order first
// asked for, with each of its characters once in the order met and no line ends; other threads' layouts
// and those after finish are not.
TEST(TextLayoutAheadTest, EachFontIsNotedOnceWithEachOfItsCharactersOnce)
{
    std::thread([] {
        TextLayoutAhead::start({});
        (void)TextLayout(twoFonts()).size();
        (void)TextLayout("首页\n首页 ok", Font::systemFontOfSize(14)).size();
        std::thread([] { (void)TextLayout("别的线程", Font::systemFontOfSize(30)).size(); }).join();
        const auto noted = TextLayoutAhead::finish();
        const std::vector<TextLayoutAhead::Entry> expected {
            { TextLayoutAhead::fontText(Font::systemFontOfSize(14)), "余额 首页ok" },
            { TextLayoutAhead::fontText(Font::boldSystemFontOfSize(18)), "¥12.50" },
        };
        EXPECT_EQ(noted, expected);
        (void)TextLayout("之后", Font::systemFontOfSize(15)).size();
        EXPECT_TRUE(TextLayoutAhead::finish().empty());
    }).join();
}

// The list keeps a font and its characters a line; lines cut short or not of that form are left out,
// and a write of the list the file already holds leaves the file as it is.
TEST(TextLayoutAheadTest, TheListIsKeptInAFileAndRewrittenOnlyWhenItChanges)
{
    const std::string folder = graphics_test::freshFolder("text-ahead-list");
    const std::string list = folder + "/fonts.list";
    EXPECT_TRUE(TextLayoutAhead::readList(list).empty());
    const std::vector<TextLayoutAhead::Entry> entries { { "Noto Sans CJK SC 14px", "首页 理财" },
        { "Noto Sans CJK SC Bold 18px", "¥12.50" } };
    ASSERT_TRUE(TextLayoutAhead::writeList(list, entries));
    EXPECT_EQ(TextLayoutAhead::readList(list), entries);

    ASSERT_TRUE(graphics_test::setModifiedSeconds(list, 1000));
    ASSERT_TRUE(TextLayoutAhead::writeList(list, entries));
    EXPECT_EQ(graphics_test::modifiedSeconds(list), 1000);

    std::ofstream(list, std::ios::binary)
        << "no tab here\n\tno font\nSans 12\t\nSans 12\t\xe9\xa6\nSans 13\tab\n";
    const std::vector<TextLayoutAhead::Entry> kept { { "Sans 13", "ab" } };
    EXPECT_EQ(TextLayoutAhead::readList(list), kept);
    std::filesystem::remove_all(folder);
}
