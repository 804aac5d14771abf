/*
 * Shows contacts as a sectioned table with a search bar and hands the tapped record to whoever
 * opened the page. Loading fills mobileInfoArr_, and from it titlekeyArr_ and searchKeys_, which
 * share its positions and have to be rebuilt together. Typing runs filterArrayWithKeyword through
 * search_, which holds the results and the search state. The table callbacks pick between sections
 * and results by isInSearch(), so each change of that state is followed by a reload. A tap
 * resolves through recordAt, is delivered by sendObject, and then the page pops.
 */
#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"

#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

// Works byte by byte, so in the "C" locale only A-Z change and the bytes of Chinese characters
// pass through unaltered.
std::string pickerLowered(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // UTF-8 bytes become where char is signed.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::shared_ptr<PLMPhoneAddressBookViewController> PLMPhoneAddressBookViewController::create()
{
    // The constructor is protected, so std::make_shared could not reach it; the pointer is built
    // from new instead.
    return std::shared_ptr<PLMPhoneAddressBookViewController>(new PLMPhoneAddressBookViewController());
}

PLMPhoneAddressBookViewController::PLMPhoneAddressBookViewController()
    : mobileInfoDto_(std::make_shared<PLMMobilQueryNumPriceInfoDTO>())
{
    setTitle(kTitle);
}

const std::shared_ptr<ui::SearchBar>& PLMPhoneAddressBookViewController::phoneNumberSeachBar()
{
    // Made on first use, not in the constructor: the delegate is a shared pointer to this page,
    // and none exists until create() has finished constructing it.
    if (!phoneNumberSeachBar_)
        phoneNumberSeachBar_
            = PLMContactPicker::makeSearchBar(std::static_pointer_cast<ui::SearchBarDelegate>(
                std::static_pointer_cast<PLMPhoneAddressBookViewController>(sharedController())));
    return phoneNumberSeachBar_;
}

void PLMPhoneAddressBookViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto bar = phoneNumberSeachBar();
    view()->addSubview(bar);
    auto table = tableView();
    // The table starts 10 below the bar, so the bar has to have its frame by now.
    const double top = bar->frame().origin.y + bar->frame().size.height + 10;
    // On a 375 by 667 screen this gives a width of 365 and a height of 667 - 129 = 538.
    table->setFrame({ { 5, top }, { screen.size.width - 10, screen.size.height - 40 - 10 - 15 - 44 - 20 } });
    table->setBackgroundColor(gfx::Color::whiteColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->registerCellFactory(
        PLMPhoneAddressBookCell::kReuseIdentifier, [] { return PLMPhoneAddressBookCell::create(); });
    // The list asks for access and waits for the answer; without it the list is empty.
    setMobileInfoArr(PLMChineseToPinyin::getMobileInfoArr());
    view()->addSubview(table);
    table->reloadData();
}

void PLMPhoneAddressBookViewController::setMobileInfoArr(std::vector<PLMMobileInfoSection> sections)
{
    // The argument is moved from here, so the loop below has to read the member.
    mobileInfoArr_ = std::move(sections);
    titlekeyArr_.clear();
    searchKeys_.clear();
    for (const auto& section : mobileInfoArr_) {
        titlekeyArr_.push_back(section.key);
        auto& keys = searchKeys_.emplace_back();
        for (const auto& record : section.records) {
            // A null record still gets a key pair, of empty texts; skipping it would shift later
            // keys against their records.
            const std::string name = record ? record->remark() : std::string();
            keys.push_back({ pickerLowered(name),
                pickerLowered(PLMChineseToPinyin::pinyinFromChineseString(name).value_or("")) });
        }
    }
    // Before the view is loaded the lists are only stored; viewDidLoad does its own reload.
    if (isViewLoaded())
        tableView()->reloadData();
}

void PLMPhoneAddressBookViewController::sendObject(const PLMMobilQueryNumPriceInfoDTO& record)
{
    if (receiver_)
        receiver_(record);
    KVObjectReceiver::sendObject(platform::Value::dictionary({ { "mobileNum", record.mobileNum() } }));
}

std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>>
PLMPhoneAddressBookViewController::filterArrayWithKeyword(const std::string& keyword) const
{
    std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>> found;
    // An empty text is found at position 0 of every string, so without this return an empty
    // keyword would match every record.
    if (keyword.empty())
        return found;
    const std::string lowered = pickerLowered(keyword);
    for (std::size_t s = 0; s < mobileInfoArr_.size(); ++s) {
        const auto& records = mobileInfoArr_[s].records;
        for (std::size_t r = 0; r < records.size(); ++r) {
            const auto& record = records[r];
            if (!record)
                continue;
            // Safe to index without a check only while setMobileInfoArr is the one place that
            // changes either list.
            const auto& key = searchKeys_[s][r];
            const bool byName = key.name.find(lowered) != std::string::npos;
            const bool byPinyin = !key.pinyin.empty() && key.pinyin.find(lowered) != std::string::npos;
            // Only a leading match counts: "138" finds "13812" but not "21381". A number shorter
            // than the keyword compares unequal.
            const bool byNumber = record->mobileNum().compare(0, keyword.size(), keyword) == 0;
            // One test for all three ways of matching, so a record that fits by name and by number
            // is still added once.
            if (byName || byPinyin || byNumber)
                found.push_back(record);
        }
    }
    return found;
}

std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> PLMPhoneAddressBookViewController::recordAt(
    const ui::IndexPath& indexPath) const
{
    // Drawing and selection both resolve rows here, so a tap yields the record its cell was filled
    // from, in either state.
    return PLMContactPicker::recordAt(
        mobileInfoArr_, search_.results(), isInSearch(), indexPath.section, indexPath.row);
}

long PLMPhoneAddressBookViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return PLMContactPicker::numberOfSections(mobileInfoArr_, isInSearch());
}

long PLMPhoneAddressBookViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return PLMContactPicker::numberOfRows(mobileInfoArr_, search_.results(), isInSearch(), section);
}

std::shared_ptr<ui::TableViewCell> PLMPhoneAddressBookViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The cast gives null for a missing cell or one of another class, and a new cell then takes
    // its place.
    auto cell = std::dynamic_pointer_cast<PLMPhoneAddressBookCell>(
        tableView.dequeueReusableCellWithIdentifier(PLMPhoneAddressBookCell::kReuseIdentifier, indexPath));
    if (!cell)
        cell = PLMPhoneAddressBookCell::create();
    if (auto record = recordAt(indexPath))
        cell->setContact(record->remark(), record->mobileNum());
    return cell;
}

std::optional<double> PLMPhoneAddressBookViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return isInSearch() ? 0.1 : 20.0;
}

std::shared_ptr<ui::View> PLMPhoneAddressBookViewController::viewForHeaderInSection(
    ui::TableView&, long section)
{
    // Search results have no titled section. Otherwise the range check guards the lookup in
    // titlekeyArr_.
    if (isInSearch() || section < 0 || static_cast<std::size_t>(section) >= titlekeyArr_.size())
        return nullptr;
    return PLMContactPicker::sectionHeaderView(titlekeyArr_[static_cast<std::size_t>(section)]);
}

std::vector<std::string> PLMPhoneAddressBookViewController::sectionIndexTitlesForTableView(ui::TableView&)
{
    // The index letters lead to sections, which are not on screen during a search.
    if (isInSearch())
        return {};
    return PLMContactPicker::indexTitles();
}

long PLMPhoneAddressBookViewController::sectionForSectionIndexTitle(
    ui::TableView&, const std::string& title, long)
{
    // The index titles are not built from the loaded sections, so a position in the index is no
    // section number. The lookup goes by title and ignores the position.
    return PLMContactPicker::sectionForIndexTitle(titlekeyArr_, title, lastIndexSection_);
}

void PLMPhoneAddressBookViewController::didSelectRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // This shared pointer keeps the record alive while the receivers run, even if one of them
    // replaces the list.
    auto record = recordAt(indexPath);
    if (!record)
        return;
    mobileInfoDto_ = record;
    // Delivery comes before the pop, so the receivers have run by the time the page starts to
    // leave.
    sendObject(*record);
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void PLMPhoneAddressBookViewController::textDidChange(ui::SearchBar& bar, const std::string& searchText)
{
    // The search may alter both the results and isInSearch(), which the table callbacks read,
    // hence the reload after it.
    search_.textDidChange(
        bar, searchText, [this](const std::string& keyword) { return filterArrayWithKeyword(keyword); });
    tableView()->reloadData();
}

void PLMPhoneAddressBookViewController::searchBarBookmarkButtonClicked(ui::SearchBar& bar)
{
    search_.research(
        bar.text(), [this](const std::string& keyword) { return filterArrayWithKeyword(keyword); });
    tableView()->reloadData();
}

void PLMPhoneAddressBookViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    // Filtering already happened as the text changed, so this button only gives up the keyboard.
    bar.resignFirstResponder();
}

void PLMPhoneAddressBookViewController::searchBarCancelButtonClicked(ui::SearchBar& bar)
{
    // The search has to end before the reload, or the callbacks would still answer from the
    // results instead of the sections.
    search_.end();
    bar.setText("");
    tableView()->reloadData();
    bar.resignFirstResponder();
}
