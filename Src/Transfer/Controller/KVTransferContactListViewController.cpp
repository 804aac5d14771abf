/*
 * Lets the user choose one contact from the phone's address book and hands it to the opener.
 * viewDidLoad reads the book and setMobileInfoArr sifts it into mobileInfoArr_ with its parallel
 * titlekeyArr_, from which the table callbacks draw. The search bar callbacks run
 * filterArrayWithKeyword through search_, and searchMode() then decides whether rows come from the
 * sections or from the flat results. The table reads this shared state live, so a change to it
 * must be followed by reloadData. A tap ends in pickContact, which stores the record, runs the
 * opener's block and then pops to the to-account form.
 */
#include "Src/Transfer/Controller/KVTransferContactListViewController.h"

#include "KVCommonLibs/KVShared/Contacts/PLMPhoneAddressBookCell.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"

#include <algorithm>
#include <mutex>

using namespace platform;

namespace {

// Folds letter case so that keyword and text can be compared byte by byte. The cast to unsigned
// char is required: UTF-8 bytes of Chinese names can be negative as char, and std::tolower is
// undefined for such values.
std::string contactListLowered(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Accepts exactly eleven ASCII digits starting with 1, so a number still carrying +86, spaces or
// hyphens is refused. The length test comes first and keeps number[0] from being judged on an
// empty string.
bool contactListIsMobile(const std::string& number)
{
    return number.size() == 11 && number[0] == '1'
        && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A-Z first, then the other keys in order, "#" last.
int contactListKeyRank(const std::string& key)
{
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
        return 0;
    return key == "#" ? 2 : 1;
}

} // namespace

std::shared_ptr<KVTransferContactListViewController> KVTransferContactListViewController::create()
{
    registerClass();
    // The constructor is protected, so make_shared cannot reach it; the object is built with new
    // and owned at once.
    return std::shared_ptr<KVTransferContactListViewController>(new KVTransferContactListViewController());
}

void KVTransferContactListViewController::registerClass()
{
    static std::once_flag once;
    // create() comes through here each time, so the flag limits registration to the first call,
    // also across threads. The factory itself calls create() and must not run inside this block,
    // since entering call_once again on the same flag would deadlock.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferContactListViewController>(
            kClassName, "", [] { return KVTransferContactListViewController::create(); });
    });
}

KVTransferContactListViewController::KVTransferContactListViewController()
    : mobileInfoDto_(std::make_shared<PLMMobilQueryNumPriceInfoDTO>())
{
    setTitle("选择联系人");
}

const std::shared_ptr<ui::SearchBar>& KVTransferContactListViewController::phoneNumberSeachBar()
{
    // Built on first use and not in the constructor, because the bar needs a shared pointer to
    // this page as its delegate and none owns the page until create() has wrapped it.
    if (!phoneNumberSeachBar_)
        phoneNumberSeachBar_
            = PLMContactPicker::makeSearchBar(std::static_pointer_cast<ui::SearchBarDelegate>(
                std::static_pointer_cast<KVTransferContactListViewController>(sharedController())));
    return phoneNumberSeachBar_;
}

void KVTransferContactListViewController::viewDidLoad()
{
    KVCustomRefreshTableViewController::viewDidLoad();
    auto bar = phoneNumberSeachBar();
    view()->addSubview(bar);
    auto table = tableView();
    const auto size = view()->bounds().size;
    // The table starts 10 below the bar, while its height is reduced by the bar's height and fixed
    // margins. With a view of 320 by 568 and a bar 44 high, the table is 310 wide and 568 - 44 -
    // 10 - 15 - 44 - 20 = 435 high.
    const double top = bar->frame().maxY() + 10;
    table->setFrame(
        { { 5, top }, { size.width - 10, size.height - bar->frame().size.height - 10 - 15 - 44 - 20 } });
    table->setBackgroundColor(gfx::Color::whiteColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->registerCellFactory(kCellIdentifier, [] { return PLMPhoneAddressBookCell::create(); });
    // Asks for access and waits for the answer; without it the list stays empty, with no message.
    setMobileInfoArr(PLMChineseToPinyin::getMobileInfoArr());
    view()->addSubview(table);
    table->reloadData();
}

// Replaces the whole book. Null records and numbers that fail contactListIsMobile are dropped
// here, so later code may dereference each stored record without a check.
void KVTransferContactListViewController::setMobileInfoArr(std::vector<PLMMobileInfoSection> sections)
{
    mobileInfoArr_.clear();
    for (auto& section : sections) {
        PLMMobileInfoSection kept { section.key, {} };
        for (auto& record : section.records)
            if (record && contactListIsMobile(record->mobileNum()))
                kept.records.push_back(std::move(record));
        // A section whose records were all refused is left out, so no header stands above zero
        // rows.
        if (!kept.records.empty())
            mobileInfoArr_.push_back(std::move(kept));
    }
    // The sort compares ranks alone and must be stable, since keys of equal rank keep the order in
    // which they came: A, #, C, 1 becomes A, C, 1, #.
    std::stable_sort(mobileInfoArr_.begin(), mobileInfoArr_.end(),
        [](const PLMMobileInfoSection& a, const PLMMobileInfoSection& b) {
            return contactListKeyRank(a.key) < contactListKeyRank(b.key);
        });
    // Rebuilt after the sort so that entry i names section i; headers and index lookups rely on
    // that match.
    titlekeyArr_.clear();
    for (const auto& section : mobileInfoArr_)
        titlekeyArr_.push_back(section.key);
    // Sections may be set before the view is loaded, when there is no table to refresh yet;
    // viewDidLoad then replaces them with the phone's book.
    if (isViewLoaded())
        tableView()->reloadData();
}

std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>>
KVTransferContactListViewController::filterArrayWithKeyword(const std::string& keyword) const
{
    std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>> found;
    // An empty string is found in any text, so without this return a blank keyword would match the
    // whole book.
    if (keyword.empty())
        return found;
    const std::string lowered = contactListLowered(keyword);
    for (const auto& section : mobileInfoArr_)
        for (const auto& record : section.records) {
            // Names as written (a Chinese name is not found by its pinyin); digits anywhere in a number.
            const bool byName = contactListLowered(record->remark()).find(lowered) != std::string::npos;
            // A number for which the conversion yields nothing becomes empty text and cannot
            // match, as the keyword is not empty here. Keyword 138 finds numbers with these digits
            // at the start, middle or end.
            const std::string number = contactListLowered(
                PLMChineseToPinyin::pinyinFromChineseString(record->mobileNum()).value_or(""));
            if (byName || number.find(lowered) != std::string::npos)
                found.push_back(record);
        }
    return found;
}

gfx::Rect KVTransferContactListViewController::getFrameByLabel(const ui::Label& label)
{
    // The label is as wide as its text, up to 120: a fitted width of 64 stays 64, 180 becomes 120,
    // and empty text gives 0 without measuring.
    const double width = label.text().empty() ? 0 : label.sizeThatFits({ 120, 25 }).width;
    return { 10, 5, std::min(width, 120.0), 25 };
}

// Walks the whole tree below the given view, depth first, and makes text fields and text views
// give up the keyboard. The given view itself is not tested, just its descendants.
void KVTransferContactListViewController::resignKeyBoardInView(ui::View& view)
{
    for (const auto& child : view.subviews()) {
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(child))
            field->resignFirstResponder();
        else if (auto text = std::dynamic_pointer_cast<ui::TextView>(child))
            text->resignFirstResponder();
        resignKeyBoardInView(*child);
    }
}

std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> KVTransferContactListViewController::recordAt(
    const ui::IndexPath& indexPath) const
{
    // The one place where a row is turned into a record, for drawing as well as picking, so both
    // agree on what a row means in either mode. Callers must handle a null result.
    return PLMContactPicker::recordAt(
        mobileInfoArr_, search_.results(), searchMode(), indexPath.section, indexPath.row);
}

long KVTransferContactListViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return PLMContactPicker::numberOfSections(mobileInfoArr_, searchMode());
}

long KVTransferContactListViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return PLMContactPicker::numberOfRows(mobileInfoArr_, search_.results(), searchMode(), section);
}

std::shared_ptr<ui::TableViewCell> KVTransferContactListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PLMPhoneAddressBookCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    if (!cell)
        cell = PLMPhoneAddressBookCell::create();
    if (auto record = recordAt(indexPath)) {
        // The contact goes in before the frame is set, because getFrameByLabel measures the text
        // the label holds at that moment.
        cell->setContact(record->remark(), record->mobileNum());
        cell->personNameLable()->setFrame(getFrameByLabel(*cell->personNameLable()));
        // Outside a search this follows the row built last, so mobileInfoDto() names the user's
        // choice only once pickContact has stored it.
        if (!searchMode())
            mobileInfoDto_ = record;
    }
    return cell;
}

std::optional<double> KVTransferContactListViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return searchMode() ? 0.0 : 20.0;
}

std::optional<std::string> KVTransferContactListViewController::titleForHeaderInSection(
    ui::TableView&, long section)
{
    // Search results form a flat list without headers, and the section is checked against the keys
    // before it is used as an index.
    if (searchMode() || section < 0 || static_cast<std::size_t>(section) >= titlekeyArr_.size())
        return std::nullopt;
    return titlekeyArr_[static_cast<std::size_t>(section)];
}

std::shared_ptr<ui::View> KVTransferContactListViewController::viewForHeaderInSection(
    ui::TableView&, long section)
{
    if (searchMode() || section < 0 || static_cast<std::size_t>(section) >= titlekeyArr_.size())
        return nullptr;
    return PLMContactPicker::sectionHeaderView(titlekeyArr_[static_cast<std::size_t>(section)]);
}

std::vector<std::string> KVTransferContactListViewController::sectionIndexTitlesForTableView(ui::TableView&)
{
    if (searchMode())
        return {};
    // These titles are fetched without regard to this book's keys, so a tapped title need not
    // equal a section number; sectionForSectionIndexTitle does the mapping from titlekeyArr_.
    return PLMContactPicker::indexTitles();
}

long KVTransferContactListViewController::sectionForSectionIndexTitle(
    ui::TableView&, const std::string& title, long)
{
    return PLMContactPicker::sectionForIndexTitle(titlekeyArr_, title, sectionIndex_);
}

void KVTransferContactListViewController::didSelectRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    pickContact(indexPath);
}

void KVTransferContactListViewController::pickContact(const ui::IndexPath& indexPath)
{
    auto record = recordAt(indexPath);
    if (!record)
        return;
    mobileInfoDto_ = record;
    // Holds the page alive to the end of the method, even if the block or the pop releases the
    // last other reference to it.
    auto keep = sharedController();
    if (block_) {
        // Runs a copy, so the block may replace block_ through receiveObject without destroying
        // the function being executed.
        auto block = block_;
        block(*record);
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Pops to the first to-account form in the stack, taking pages in between along: with form,
    // history, picker, both upper pages go. With no such form the page stays open. The return ends
    // the loop once the stack has changed.
    for (const auto& page : navigation->viewControllers())
        if (std::dynamic_pointer_cast<KVTransferToAccountWriteInfoViewController>(page)) {
            navigation->popToViewController(page, true);
            return;
        }
}

void KVTransferContactListViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView)
{
    KVCustomRefreshTableViewController::scrollViewWillBeginDragging(scrollView);
    // Uses the field and not the accessor, so that a drag does not create a bar as a side effect.
    if (phoneNumberSeachBar_)
        phoneNumberSeachBar_->resignFirstResponder();
}

void KVTransferContactListViewController::textDidChange(ui::SearchBar& bar, const std::string& searchText)
{
    // The results must be updated before the reload, because row counts and cells are read from
    // search_ during it.
    search_.textDidChange(
        bar, searchText, [this](const std::string& keyword) { return filterArrayWithKeyword(keyword); });
    tableView()->reloadData();
}

void KVTransferContactListViewController::searchBarBookmarkButtonClicked(ui::SearchBar& bar)
{
    // Runs the search again on the text already in the bar, with the same filter as typing.
    search_.research(
        bar.text(), [this](const std::string& keyword) { return filterArrayWithKeyword(keyword); });
    tableView()->reloadData();
}

void KVTransferContactListViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    bar.resignFirstResponder();
}

void KVTransferContactListViewController::searchBarTextDidEndEditing(ui::SearchBar& bar)
{
    bar.resignFirstResponder();
}

void KVTransferContactListViewController::searchBarCancelButtonClicked(ui::SearchBar& bar)
{
    // The search is ended before the reload, which asks searchMode() whether to show sections or
    // results.
    search_.end();
    resignKeyBoardInView(*tableView());
    bar.setText("");
    tableView()->reloadData();
    bar.resignFirstResponder();
}
