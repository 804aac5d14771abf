#pragma once

#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class SearchBar;
class SearchBarDelegate;
class View;
} // namespace platform::ui

// What the two address-book pickers (the top-up's "手机联系人" and the transfer's "选择联系人") show and
// do alike: the search bar "搜索联系人", a section's title band, the A-Z index and its jumps, and the
// search state a typed keyword or the bar's buttons move. Each picker keeps its own sections and its
// own filter (what a keyword finds). Main thread.
namespace PLMContactPicker {

using Records = std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>>;
using Filter = std::function<Records(const std::string& keyword)>;

// The bar under the navigation bar: 5 points in from each side of the screen, 40 high.
std::shared_ptr<platform::ui::SearchBar> makeSearchBar(
    std::weak_ptr<platform::ui::SearchBarDelegate> delegate);
// "  <key>" on the light grey band, 20 high, across the table.
std::shared_ptr<platform::ui::View> sectionHeaderView(const std::string& key);
// The list a picker shows: its sections, or while `searching` one section of the search's `results`.
long numberOfSections(const std::vector<PLMMobileInfoSection>& sections, bool searching);
long numberOfRows(
    const std::vector<PLMMobileInfoSection>& sections, const Records& results, bool searching, long section);
// The record of a row, nothing past the list's end.
std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> recordAt(const std::vector<PLMMobileInfoSection>& sections,
    const Records& results, bool searching, long section, long row);
// "A" to "Z".
std::vector<std::string> indexTitles();
// The section an index letter jumps to: the first whose key is the letter, which `last` then
// remembers; a letter without a section stays at `last`, and with no sections there is nowhere (-1).
long sectionForIndexTitle(const std::vector<std::string>& keys, const std::string& title, long& last);

// Whether the picker searches and what the search found.
class Search {
public:
    bool isInSearch() const { return inSearch_; }
    const Records& results() const { return results_; }
    // A change of the bar's text: a keyword searches; an empty text ends the search and the keyboard.
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text, const Filter& filter);
    // As a change of the text, but an empty text leaves the keyboard up.
    void research(const std::string& text, const Filter& filter);
    void end();

private:
    bool inSearch_ = false;
    Records results_;
};

} // namespace PLMContactPicker
