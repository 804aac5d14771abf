/*
 * Supplies the parts of a searchable contact list: its search bar and section headers, the answers
 * to a table's count and row questions, and the search state. While searching, the list is one
 * section backed by the results; otherwise the grouped sections are used. The count and lookup
 * functions hold no state, so they agree only when given the same sections, results and searching
 * flag.
 */
#include "KVCommonLibs/KVShared/Contacts/PLMContactPicker.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SearchBar.h"

using namespace platform;

namespace PLMContactPicker {

std::shared_ptr<ui::SearchBar> makeSearchBar(std::weak_ptr<ui::SearchBarDelegate> delegate)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // Starting at 5 and 10 narrower than the screen, the bar keeps a margin of 5 on both sides:
    // 310 wide on a 320 screen.
    auto bar = ui::SearchBar::create({ { 5, 79 }, { width - 10, 40 } });
    bar->setDelegate(std::move(delegate));
    bar->setPlaceholder("搜索联系人");
    bar->setBackgroundColor(gfx::Color::clearColor());
    if (auto image = gfx::Image::imageNamed("sousuokuang_edit.png")) {
        const auto size = image->size();
        // Caps of half the image's size keep its corners unstretched; a 40 by 30 image gets caps
        // of 20 and 15. Without the image the bar keeps its own background.
        bar->setBackgroundImage(image->stretchableImageWithLeftCapWidth(
            static_cast<long>(size.width / 2), static_cast<long>(size.height / 2)));
    }
    return bar;
}

std::shared_ptr<ui::View> sectionHeaderView(const std::string& key)
{
    const double width = ui::Screen::mainScreen().bounds().size.width - 20;
    auto header = ui::View::create({ { 0, 0 }, { width, 20 } });
    auto label = ui::Label::create({ { 0, 0 }, { width, 20 } });
    // The label starts at the header's left edge, so the two spaces serve as the text's indent.
    label->setText("  " + key);
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setTextColor(gfx::Color::colorWithRed(17 / 255.0, 17 / 255.0, 17 / 255.0));
    label->setBackgroundColor(gfx::Color::colorWithRed(246 / 255.0, 246 / 255.0, 246 / 255.0));
    header->addSubview(label);
    return header;
}

long numberOfSections(const std::vector<PLMMobileInfoSection>& sections, bool searching)
{
    return searching ? 1 : static_cast<long>(sections.size());
}

long numberOfRows(
    const std::vector<PLMMobileInfoSection>& sections, const Records& results, bool searching, long section)
{
    if (searching)
        return static_cast<long>(results.size());
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size())
        return 0;
    return static_cast<long>(sections[static_cast<std::size_t>(section)].records.size());
}

std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> recordAt(const std::vector<PLMMobileInfoSection>& sections,
    const Records& results, bool searching, long section, long row)
{
    // A negative row or section becomes a huge unsigned value here, fails the bounds test and
    // gives null. The section is ignored while searching.
    const auto r = static_cast<std::size_t>(row);
    if (searching)
        return r < results.size() ? results[r] : nullptr;
    const auto s = static_cast<std::size_t>(section);
    if (s >= sections.size() || r >= sections[s].records.size())
        return nullptr;
    return sections[s].records[r];
}

std::vector<std::string> indexTitles()
{
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.emplace_back(1, c);
    return letters;
}

// A letter without a section falls back to the last match, which the caller keeps in last. With
// keys A and C, "A" gives 0, "B" stays at 0 and "C" gives 1. Empty keys give -1 and leave last
// alone.
long sectionForIndexTitle(const std::vector<std::string>& keys, const std::string& title, long& last)
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == title) {
            last = static_cast<long>(i);
            return last;
        }
    return keys.empty() ? -1 : last;
}

void Search::textDidChange(ui::SearchBar& bar, const std::string& text, const Filter& filter)
{
    if (!text.empty()) {
        inSearch_ = true;
        results_ = filter(text);
        return;
    }
    // Emptied text ends the search without calling the filter, and giving up first responder puts
    // the keyboard away.
    end();
    bar.resignFirstResponder();
}

void Search::research(const std::string& text, const Filter& filter)
{
    // Unlike textDidChange, this runs the filter for empty text too and leaves the keyboard as it
    // is.
    inSearch_ = !text.empty();
    results_ = filter(text);
}

void Search::end()
{
    inSearch_ = false;
    results_.clear();
}

} // namespace PLMContactPicker
