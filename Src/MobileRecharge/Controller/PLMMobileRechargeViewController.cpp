/*
 * Runs the phone top-up screen, where a number is entered, credit or data offers are priced for
 * it, and an order is created and paid. Numbers from typing, history, similar contacts or the
 * address book end in showTipAndnumPriceInfoRequest, which gets the offers and updates the tip and
 * the grid. viewShowType_ picks credit (0) or data (1) throughout, and lastPhoneNum_ keeps the
 * number last asked about, so an order is held back while the field differs from it. Views and
 * their helper delegates are built on first use, and asynchronous callbacks hold the page weakly.
 */
#include "Src/MobileRecharge/Controller/PLMMobileRechargeViewController.h"

#include "KVCommonLibs/KVBase/Controller/KVUIBarButtonItem.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMPhonenumberToleranceDTO.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationViewDTO.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CollectionViewFlowLayout.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SegmentedControl.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/MobileRecharge/Controller/ChongZhiSuccessViewController.h"
#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/MobileRecharge/Model/PLMMobileHistoryList.h"
#include "Src/MobileRecharge/Model/PLMMobileRechargeService.h"
#include "Src/MobileRecharge/Model/PLMParDTO.h"
#include "Src/MobileRecharge/View/PLMMobileRechargeViews.h"
#include "Src/MobileRecharge/View/PLMParGridLayout.h"
#include "Src/MobileRecharge/View/PLMNumberEntryViews.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

using namespace platform;

namespace {

// Shared by the header's frame, its reference size and the start of the drop-down, so the three
// stay in line.
constexpr double kRechargeHeaderHeight = 70;
// The bill list's kind of the top-ups.
constexpr std::int64_t kTopUpBillKind = 1;
constexpr double kRechargeCellHeight = 80;

// Holds an override for the success page's base address for the whole process; it is empty until
// setSuccessBaseURL gives it a value. As a function-local static it is built on first use and does
// not depend on the start-up order of other files.
std::string& rechargeSuccessBase()
{
    static std::string base;
    return base;
}

// Reduces the grouped field text to a form that can be compared: "138 1234 5678" and "13812345678"
// give the same result. Number comparisons on this page go through it, because the field keeps its
// spaces while history and contacts are looked up without them.
std::string rechargeDigits(const std::string& text)
{
    return InsureValidate::deleteWhiteSpaceInStr(text);
}

// The click code of an offer tapped with its offers on screen; empty for other face values.
std::string rechargeOfferClickCode(const std::string& facePrice, long viewShowType)
{
    // The tables are kept apart by mode, so "1000" gives "140002" for type 0 and finds nothing for
    // the data type.
    static const std::vector<std::pair<std::string, std::string>> credit
        = { { "1000", "140002" }, { "2000", "140003" }, { "3000", "140004" }, { "5000", "140005" },
              { "10000", "140006" }, { "20000", "140007" }, { "30000", "140008" }, { "50000", "140009" } };
    static const std::vector<std::pair<std::string, std::string>> data = { { "50", "140101" },
        { "100", "140102" }, { "200", "140103" }, { "500", "140104" }, { "1024", "140105" } };
    for (const auto& [face, code] : viewShowType == 0 ? credit : data)
        if (face == facePrice)
            return code;
    // Values missing from the table, such as the local data value "30", end here, and the caller
    // then reports no click.
    return {};
}

// Case- and diacritic-insensitive prefix match of digits: digits have neither, so a plain prefix.
bool rechargeHasPrefix(const std::string& number, const std::string& prefix)
{
    // An empty prefix counts as no match, so an empty field does not offer the whole history. A
    // number shorter than the prefix also fails, because compare then sees strings of different
    // lengths.
    return !prefix.empty() && number.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// Set-up.

std::shared_ptr<PLMMobileRechargeViewController> PLMMobileRechargeViewController::create()
{
    return std::shared_ptr<PLMMobileRechargeViewController>(new PLMMobileRechargeViewController());
}

// Sets the title and leaves the views to viewDidLoad and the lazy getters. Those need self(), and
// no shared pointer owns the page yet while its constructor runs.
PLMMobileRechargeViewController::PLMMobileRechargeViewController()
{
    setTitle(kTitle);
}

PLMMobileRechargeViewController::~PLMMobileRechargeViewController()
{
    // The collection view may be held elsewhere for longer than the page, so it is detached from
    // the page in both roles. The pointer is null when the view was never loaded.
    if (collectionView_) {
        collectionView_->setDataSource({});
        collectionView_->setDelegate({});
    }
}

// Gives delegates and weak captures a typed handle to the page. The static cast holds because the
// object behind the base pointer is this page.
std::shared_ptr<PLMMobileRechargeViewController> PLMMobileRechargeViewController::self()
{
    return std::static_pointer_cast<PLMMobileRechargeViewController>(sharedController());
}

std::string PLMMobileRechargeViewController::successBaseURL()
{
    // The override wins when it is set. Otherwise the static base is used and gets a closing slash
    // if it lacks one, so the success path can be appended directly; an empty base becomes "/".
    if (!rechargeSuccessBase().empty())
        return rechargeSuccessBase();
    std::string base = KVNetworkSettings::staticBaseURL();
    if (base.empty() || base.back() != '/')
        base += "/";
    return base;
}

void PLMMobileRechargeViewController::setSuccessBaseURL(std::string url)
{
    // An empty string is stored as it is, which switches successBaseURL back to the static base.
    // Other values get a closing slash here, so the getter can return them unchanged.
    if (!url.empty() && url.back() != '/')
        url += "/";
    rechargeSuccessBase() = std::move(url);
}

std::string PLMMobileRechargeViewController::helpURL(long viewShowType)
{
    // The path below begins with a slash, so closing slashes are stripped from the base first,
    // however many there are. The fragment is "1" for data and "0" for other types.
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp/html/help/index.html?helpType=8#" + (viewShowType == 1 ? "1" : "0");
}

std::string PLMMobileRechargeViewController::composedTip(
    const std::string& name, const PLMMobilQueryNumPriceInfoDTO& info)
{
    // The brackets depend on the carrier being known. With the name "Home", province "Jiangsu" and
    // carrier "Mobile" the tip is "Home[JiangsuMobile]"; without a carrier it is "HomeJiangsu".
    if (!info.ispName.empty())
        return name + "[" + info.provinceName + info.ispName + "]";
    return name + info.provinceName;
}

PLMMobilQueryNumPriceInfoDTO& PLMMobileRechargeViewController::mobilQueryNumPriceInfoDTO()
{
    // Created on first use, so callers can take a reference without a null check.
    if (!mobilQueryNumPriceInfoDTO_)
        mobilQueryNumPriceInfoDTO_ = std::make_shared<PLMMobilQueryNumPriceInfoDTO>();
    return *mobilQueryNumPriceInfoDTO_;
}

// Creates the list on first use. The lookups test mobileHistoryList_ directly instead, so they can
// tell that no history has been taken in and do not create an empty list by reading.
PLMMobileHistoryList& PLMMobileRechargeViewController::mobileHistoryList()
{
    if (!mobileHistoryList_)
        mobileHistoryList_ = std::make_shared<PLMMobileHistoryList>();
    return *mobileHistoryList_;
}

// Builds the number header once and wires its button, keyboard bar and editing events to the page.
// Later calls return the same view, which is what lets the typed number outlive a grid reload. It
// calls self(), so a shared pointer must already own the page.
const std::shared_ptr<PLMInputPhoneNumberView>& PLMMobileRechargeViewController::inputPhoneNumberView()
{
    if (!inputPhoneNumberView_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        inputPhoneNumberView_
            = PLMInputPhoneNumberView::create({ { 0, 0 }, { width, kRechargeHeaderHeight } });
        // The page owns this header and the header's controls hold the blocks below, so a strong
        // capture would form a cycle and the page would not be released.
        std::weak_ptr<PLMMobileRechargeViewController> weak = self();
        inputPhoneNumberView_->addressBookBtn()->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->addressBookBtnAction();
            },
            ui::ControlEventTouchUpInside);
        auto field = inputPhoneNumberView_->phoneNumber();
        field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
        displayDoneItem(*field, "完成", self(), [weak](ui::BarButtonItem&) {
            if (auto page = weak.lock())
                page->hidenKeyBoard();
        });
        // Registered after the field's own formatting, so the page sees the grouped text.
        field->addAction(
            [weak](ui::Control& sender) {
                auto page = weak.lock();
                if (!page)
                    return;
                // The pattern regroups the text on the next turn of the run loop.
                std::weak_ptr<ui::Control> control = sender.sharedView()
                    ? std::static_pointer_cast<ui::Control>(sender.sharedView())
                    : nullptr;
                // Page and field are both held weakly, because either may be gone by the time the
                // queued block runs. The text is read inside the block, so the handler gets the
                // regrouped form that its length checks count on.
                DispatchQueue::main().async([weak, control] {
                    auto current = weak.lock();
                    auto typed = std::dynamic_pointer_cast<ui::TextField>(control.lock());
                    if (current && typed)
                        current->textFieldDidChange(*typed);
                });
            },
            ui::ControlEventEditingChanged);
    }
    return inputPhoneNumberView_;
}

// Builds the credit footer once. Its height of 72 matches the footer size reported to the layout
// for credit mode, so the two must change together.
const std::shared_ptr<PLMPhonefarRechargeFooterView>& PLMMobileRechargeViewController::rechargeFooterView()
{
    if (!rechargeFooterView_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        rechargeFooterView_ = PLMPhonefarRechargeFooterView::create({ { 0, 0 }, { width, 72 } });
        std::weak_ptr<PLMMobileRechargeViewController> weak = self();
        rechargeFooterView_->rechargeBtn()->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->rechargeBtnAction();
            },
            ui::ControlEventTouchUpInside);
    }
    return rechargeFooterView_;
}

const std::shared_ptr<PLMFlowBuyFooterView>& PLMMobileRechargeViewController::flowBuyFooterView()
{
    // The height of 140 is repeated in the footer size for data mode with loaded offers; change
    // both together.
    if (!flowBuyFooterView_)
        flowBuyFooterView_ = PLMFlowBuyFooterView::create(
            { { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 140 } });
    return flowBuyFooterView_;
}

// Builds the history menu on first use and places it under the number header. The collection view
// is its parent, so viewDidLoad must have run before the first call. Code that only closes the
// menu or asks about it uses dropVirwCtl_, which avoids building one for nothing.
const std::shared_ptr<PLMDropDownMenuViewController>& PLMMobileRechargeViewController::dropVirwCtl()
{
    if (!dropVirwCtl_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        // The height of 150 gives room for three rows of 50, and scrolling is turned off below.
        dropVirwCtl_ = PLMDropDownMenuViewController::initWithSuperView(
            collectionView_, { { 0, kRechargeHeaderHeight }, { width, 150 } });
        dropVirwCtl_->view()->setBackgroundColor(gfx::Color::clearColor());
        auto table = dropVirwCtl_->dropDownMenuView();
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        table->setScrollEnabled(false);
        table->registerCellFactory(
            PLMMobileDropCell::kReuseIdentifier, [] { return PLMMobileDropCell::create(); });
        // One helper serves both the menu and the delete buttons in its cells. Being local to a
        // member function, it may reach the page's private members, and it keeps the page weakly
        // because the page owns the helper.
        struct Rows : PLMDropDownMenuDelegate, deletePhoNumberDelegate {
            std::weak_ptr<PLMMobileRechargeViewController> page;
            std::optional<double> dropDownMenuHeghtForRowAtIndextPath(
                ui::TableView&, const ui::IndexPath&) override
            {
                return 50.0;
            }
            std::shared_ptr<ui::TableViewCell> dropDownMenuCellForRowAtIndextPath(
                ui::TableView& table, const ui::IndexPath& indexPath) override
            {
                auto owner = page.lock();
                auto cell = std::dynamic_pointer_cast<PLMMobileDropCell>(
                    table.dequeueReusableCellWithIdentifier(PLMMobileDropCell::kReuseIdentifier, indexPath));
                if (!owner || !cell)
                    return cell;
                const auto row = static_cast<std::size_t>(indexPath.row);
                // The list can shrink between a reload and a request for a cell, so the row is
                // checked before it is used as an index.
                if (row < owner->phonenumArr_.size()) {
                    const std::string& number = owner->phonenumArr_[row];
                    cell->setCellPhoneNum(number, owner->remarkOfHistoryNumber(number));
                }
                cell->setDelegate(std::static_pointer_cast<deletePhoNumberDelegate>(self.lock()));
                return cell;
            }
            void dropDownMenuDidSelectRowAtIndextPath(ui::TableView&, const ui::IndexPath& indexPath) override
            {
                if (auto owner = page.lock())
                    owner->dropDownRowSelected(indexPath.row);
            }
            void deletePhoneNumberAtIndex(PLMMobileDropCell& cell) override
            {
                auto owner = page.lock();
                if (!owner)
                    return;
                // The row is looked up from the cell at the moment of the tap. An index stored in
                // the cell would go stale once an earlier row had been deleted.
                if (auto path = owner->dropVirwCtl()->dropDownMenuView()->indexPathForCell(cell))
                    owner->deletePhoneNumberAtRow(path->row);
            }
            // Lets the helper hand itself to cells as a shared pointer. It must stay weak, since a
            // strong pointer to itself would keep the helper alive for good.
            std::weak_ptr<Rows> self;
        };
        auto rows = std::make_shared<Rows>();
        rows->page = self();
        rows->self = rows;
        // The page holds the helper here, so its lifetime does not rest on how the menu or the
        // cells keep their delegates.
        dropDownRows_ = rows;
        dropVirwCtl_->setDelegate(std::static_pointer_cast<PLMDropDownMenuDelegate>(rows));
    }
    return dropVirwCtl_;
}

bool PLMMobileRechargeViewController::isDropDownShown() const
{
    // A menu that was not built counts as not shown, and asking does not build it.
    return dropVirwCtl_ && dropVirwCtl_->isShown();
}

// Lays out the page, resets its state and starts the two background jobs, contacts and history.
// The offer lists are still empty at this point, so the grid starts with the local face values.
void PLMMobileRechargeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    readContacts();
    const auto screen = ui::Screen::mainScreen().bounds();
    const double width = screen.size.width;
    view()->setBackgroundColor(gfx::Color::whiteColor());

    segment_ = ui::SegmentedControl::create(std::vector<std::string> { "话费充值", "流量充值" });
    segment_->setFrame({ { 14, 64 + 10 }, { width - 28, 30 } });
    segment_->setTintColor(gfx::Color::fromHex(0x3399FF));
    segment_->setSelectedSegmentIndex(0);
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    segment_->addAction(
        [weak](ui::Control& sender) {
            if (auto page = weak.lock())
                page->didClicksegmentedControlAction(
                    static_cast<ui::SegmentedControl&>(sender).selectedSegmentIndex());
        },
        ui::ControlEventValueChanged);
    view()->addSubview(segment_);

    auto layout = PLMParGridLayout::create();
    layout->setMinimumLineSpacing(14);
    layout->setMinimumInteritemSpacing(14);
    // The switch starts at 74 and is 30 high, and 10 points of space follow, so the grid begins at
    // 114 and takes the rest of the screen.
    const double top = 64 + 10 + 30 + 10;
    collectionView_ = ui::CollectionView::create({ { 0, top }, { width, screen.size.height - top } }, layout);
    collectionView_->setBounces(false);
    collectionView_->setBackgroundColor(gfx::Color::whiteColor());
    collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self()));
    collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self()));
    collectionView_->registerCellFactory(
        PLMParCollectionViewCell::kReuseIdentifier, [] { return PLMParCollectionViewCell::create(); });
    view()->addSubview(collectionView_);

    // Cell widths: two columns of a third of the whole width, the third takes the rest.
    const long usable = static_cast<long>(width - 56);
    cellWidth_ = static_cast<double>(usable / 3);
    lastCellWidth_ = static_cast<double>(usable) - 2 * cellWidth_;

    billValueArray_ = { "1000", "2000", "3000", "5000", "10000", "20000", "30000", "50000" };
    flowValueArray_ = { "30", "50", "100", "300", "500", "1024" };
    viewShowType_ = 0;
    // -1 means that nothing is chosen, so an order attempt stops with the request to pick a face
    // value. Data mode also knows -2, which swaps the grid for a separate footer.
    lastBillSelectedItem_ = -1;
    lastFlowSelectedItem_ = -1;
    nameFromAddressBook_.clear();
    orderNo_.clear();
    phonenumArr_.clear();

    // Comes after the resets above, because a history reply fills in the number, its name and the
    // offers, which a later reset would wipe out.
    fetchHistory();
    navigationItem()->setRightBarButtonItem(
        KVUIBarButtonItem::initWebRightItem([weak](const std::vector<std::shared_ptr<ui::Button>>& buttons) {
            for (const auto& button : buttons) {
                button->setAccessibilityIdentifier("mobileRecharge.more");
                button->addAction(
                    [weak](ui::Control&) {
                        if (auto page = weak.lock())
                            page->moreBtnClick();
                    },
                    ui::ControlEventTouchUpInside);
            }
        }));
}

void PLMMobileRechargeViewController::viewDidAppear(bool animated)
{
    setPageTitle(kCreditPageName);
    CommonViewController::viewDidAppear(animated);
    auto& config = Config::currentConfig();
    // A flag that was not set counts as false, so the guide stays away. Once shown, the flag is
    // turned off both in the running configuration and in the stored defaults; the first stops a
    // repeat on the next appearance in this run.
    if (config.isShowMobileRechargeNewGuide().value_or(false)) {
        view()->addSubview(KVMobileRechargeGuideView::create());
        config.setIsShowMobileRechargeNewGuide(false);
        UserDefaults::standard().setBool(false, kGuideKey);
        UserDefaults::standard().synchronize();
    }
    KVFunctionNotice::showFunctionNotice(
        std::static_pointer_cast<ui::ViewController>(shared_from_this()), "phoneCharge");
}

void PLMMobileRechargeViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // Reads the member and not the getter, so leaving the page does not build a header.
    if (inputPhoneNumberView_ && inputPhoneNumberView_->phoneNumber()->isFirstResponder())
        inputPhoneNumberView_->phoneNumber()->resignFirstResponder();
}

void PLMMobileRechargeViewController::readContacts()
{
    // The contact map is built off the main thread when access was granted before; the page gets it
    // on the main queue. Nothing of it is logged.
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    // Without an earlier grant this ends at once and shows no prompt; access is asked for when the
    // address book button is tapped. contactAccess_ stays false in that case, which keeps the "not
    // in contacts" label off the tip.
    if (device::AddressBook::authorizationStatus() != device::AddressBook::AuthorizationStatus::Authorized) {
        contactsRead_ = true;
        return;
    }
    DispatchQueue::global().async([weak] {
        // This part runs on a background queue and works on local values alone. The page's own
        // members are touched in the main queue block below.
        auto sections = PLMChineseToPinyin::getMobileInfoArr();
        std::vector<std::pair<std::string, std::string>> contacts;
        for (const auto& section : sections)
            for (const auto& record : section.records)
                if (record && !record->mobileNum().empty() && !record->remark().empty())
                    contacts.emplace_back(record->mobileNum(), record->remark());
        DispatchQueue::main().async([weak, contacts = std::move(contacts)] {
            auto page = weak.lock();
            if (!page)
                return;
            page->contactAccess_ = true;
            page->contactOrder_.clear();
            page->mobileInfoDic_.clear();
            // emplace fails for a number that is already present, so the first name wins and the
            // ordered list gets the number once. If one number is listed as "Home" and again as
            // "Office", both containers keep "Home".
            for (const auto& [number, name] : contacts)
                if (page->mobileInfoDic_.emplace(number, name).second)
                    page->contactOrder_.emplace_back(number, name);
            page->contactsRead_ = true;
        });
    });
}

// Loads earlier top-up numbers and starts the page on the first of them. A failure shows the
// reply's text and leaves the field alone, and an empty list leaves the page waiting for input.
void PLMMobileRechargeViewController::fetchHistory()
{
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    PLMMobileRechargeService::mobileHistoryListWithResult([weak](bool success, const Value& payload) {
        auto page = weak.lock();
        if (!page)
            return;
        if (!success) {
            presentSheet(page, payload.isString() ? payload.string() : std::string());
            return;
        }
        page->mobileHistoryList().encodeFromDictionary(payload);
        const auto& numbers = page->mobileHistoryList().mobileList;
        if (numbers.empty())
            return;
        // The field has to be filled first, because the price request compares the field with the
        // last number. The name must also be set before the request, since the tip is composed
        // from it.
        page->setFieldText(InsureValidate::addWhiteSpaceInStrForPhoneNumber(numbers.front()));
        page->nameFromAddressBook_ = page->nameForHistoryNumber(numbers.front());
        page->showTipAndnumPriceInfoRequest(page->fieldText());
    });
}

// Field helpers.

std::string PLMMobileRechargeViewController::fieldText() const
{
    // Before the header exists this reads as empty text instead of building the view from a const
    // method.
    return inputPhoneNumberView_ ? inputPhoneNumberView_->phoneNumber()->text() : std::string();
}

std::string PLMMobileRechargeViewController::fieldDigits() const
{
    return rechargeDigits(fieldText());
}

void PLMMobileRechargeViewController::setFieldText(const std::string& text)
{
    inputPhoneNumberView()->phoneNumber()->setText(text);
}

void PLMMobileRechargeViewController::setTip(const std::string& tip)
{
    inputPhoneNumberView()->phoneTip()->setText(tip);
}

std::string PLMMobileRechargeViewController::tipText() const
{
    return inputPhoneNumberView_ ? inputPhoneNumberView_->phoneTip()->text() : std::string();
}

std::string PLMMobileRechargeViewController::outOfContactsText() const
{
    // The label needs the contact map: until contacts have been read, a missing entry says nothing
    // about the number, so the name stays empty.
    return contactAccess_ ? Bundle::main().localizedString("phoneNum_out_addressbook", "非通讯录号码")
                          : std::string();
}

std::string PLMMobileRechargeViewController::remarkOfHistoryNumber(const std::string& digits) const
{
    // The remark sits at the same index as its number in a parallel list. The first match decides,
    // and a remark list that is too short gives an empty text instead of reading past its end.
    if (!mobileHistoryList_)
        return {};
    const auto& list = mobileHistoryList_->mobileList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == digits)
            return i < mobileHistoryList_->remarkList.size() ? mobileHistoryList_->remarkList[i]
                                                             : std::string();
    return {};
}

std::string PLMMobileRechargeViewController::historyIdOfNumber(const std::string& digits) const
{
    // Works like the remark lookup, on the list of ids. An empty result means that there is no
    // history, no such number or no id at its index.
    if (!mobileHistoryList_)
        return {};
    const auto& list = mobileHistoryList_->mobileList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == digits)
            return i < mobileHistoryList_->historyId.size() ? mobileHistoryList_->historyId[i]
                                                            : std::string();
    return {};
}

std::string PLMMobileRechargeViewController::nameForHistoryNumber(const std::string& digits) const
{
    // The contact name comes first, then the remark kept with the history, then the "not in
    // contacts" label. The last can itself be empty when contacts were not read.
    if (auto found = mobileInfoDic_.find(digits); found != mobileInfoDic_.end())
        return found->second;
    if (auto remark = remarkOfHistoryNumber(digits); !remark.empty())
        return remark;
    return outOfContactsText();
}

bool PLMMobileRechargeViewController::isAddressBookContaintsPhone(const std::string& number) const
{
    const std::string digits = rechargeDigits(number);
    // The length is tested after the spaces are removed, so a grouped number of 13 characters
    // counts as 11 digits.
    return Text::length(digits) == 11 && mobileInfoDic_.count(digits) > 0;
}

void PLMMobileRechargeViewController::reportClick(const std::string& code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ "clickno" }), Value::array({ code }));
}

void PLMMobileRechargeViewController::reload()
{
    // Callers may run before viewDidLoad has made the grid; the call then does nothing.
    if (collectionView_)
        collectionView_->reloadData();
}

// Validation and pricing.

bool PLMMobileRechargeViewController::validateMobileNum()
{
    const std::string text = fieldText();
    if (text.empty()) {
        presentSheet(self(), kEmptyNumber, 170);
        return false;
    }
    if (Text::length(text) > 12) {
        inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
        return true;
    }
    presentSheet(self(), kBadNumber, 170);
    return false;
}

// Makes sure the current mode has offers and reports how: 0 means the loaded ones still apply, 1
// means new ones arrived, 2 means the request failed. With 0 the callback runs before this method
// returns, with 1 and 2 it runs later, so callers must not count on either order. The callback may
// be empty.
void PLMMobileRechargeViewController::mobilQueryNumPriceInfoRequest(
    const std::string& number, std::function<void(int)> result)
{
    auto& info = mobilQueryNumPriceInfoDTO();
    const std::string digits = rechargeDigits(number);
    // Compares the field, not the argument, with the number of the last request, so callers put
    // the number into the field first.
    const bool unchanged = rechargeDigits(lastPhoneNum_) == fieldDigits();
    const auto& list = viewShowType_ == 1 ? info.goodsListFlow() : info.goodsListBill();
    if (unchanged && !list.empty()) {
        if (result)
            result(0);
        return;
    }
    // Offers belong to one number, so a new number drops both lists. With the same number the
    // other mode's list is kept, and switching back to that mode needs no new request.
    if (!unchanged) {
        info.goodsListBill().clear();
        info.goodsListFlow().clear();
    }
    displayImageGifOverFlowView(self());
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    // The mode is fixed when the request is sent. The user may switch before the reply, and the
    // offers and the selection must still land on the side that was asked for.
    const long mode = viewShowType_;
    PLMMobileRechargeService::mobilQueryNumPriceInfo(
        digits, mode == 1 ? "3" : "0", [weak, result, mode](bool success, const Value& payload) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            auto& record = page->mobilQueryNumPriceInfoDTO();
            if (success) {
                record.isFlow = mode == 1;
                record.encodeFromDictionary(payload);
                const int chosen = record.getSelectedItem();
                if (mode == 1)
                    page->lastFlowSelectedItem_ = chosen;
                else
                    page->lastBillSelectedItem_ = chosen;
                const auto& offers = mode == 1 ? record.goodsListFlow() : record.goodsListBill();
                // The index can be negative or beyond the offers, and the face value is then left
                // empty. That empty value is what makes the credit button ask for a choice instead
                // of ordering.
                record.facePrice = chosen >= 0 && static_cast<std::size_t>(chosen) < offers.size()
                    ? offers[static_cast<std::size_t>(chosen)]->facePrice
                    : std::string();
                if (result)
                    result(1);
            } else {
                presentSheet(page, payload.isString() ? payload.string() : std::string());
                // A failure leaves no offer or selection behind, so the grid falls back to the
                // local face values and an order cannot use prices from an earlier reply.
                record.facePrice.clear();
                record.goodsListBill().clear();
                record.goodsListFlow().clear();
                page->lastBillSelectedItem_ = -1;
                page->lastFlowSelectedItem_ = -1;
                if (result)
                    result(2);
            }
        });
}

// The common end of the ways to enter a number: gets the offers, then writes the tip, remembers
// the number with its tip and redraws the grid. nameFromAddressBook_ is read when the result comes
// in, so callers set it before calling.
void PLMMobileRechargeViewController::showTipAndnumPriceInfoRequest(const std::string& number)
{
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    mobilQueryNumPriceInfoRequest(number, [weak, number](int result) {
        auto page = weak.lock();
        if (!page)
            return;
        // Must be worked out before lastPhoneNum_ is overwritten below, otherwise the two would
        // match for a new number too.
        const bool same = rechargeDigits(page->lastPhoneNum_) == rechargeDigits(number);
        const std::string& name = page->nameFromAddressBook_;
        // Puts the name in front unless the tip already starts with it. With the name "Home",
        // "Home[JiangsuMobile]" stays as it is and "[JiangsuMobile]" becomes
        // "Home[JiangsuMobile]", so repeated calls do not pile up names.
        auto prefixed = [&](const std::string& tip) {
            if (!name.empty() && tip.rfind(name, 0) != 0)
                return name + tip;
            return tip;
        };
        std::string tip;
        auto& record = page->mobilQueryNumPriceInfoDTO();
        if (result == 1) {
            // A tip already composed for this number is kept, for example when the other mode is
            // loaded. A new number gets a fresh one, with the reply's remark preferred over the
            // local name.
            if (same && !page->lastPhoneTip_.empty())
                tip = prefixed(page->lastPhoneTip_);
            else
                tip = composedTip(!record.remark().empty() ? record.remark() : name, record);
        } else if (result == 2) {
            // After a failure province and carrier are unknown, so a new number shows just its
            // name.
            tip = same && !page->lastPhoneTip_.empty() ? page->lastPhoneTip_ : name;
        } else {
            tip = prefixed(page->lastPhoneTip_);
        }
        page->setTip(tip);
        // Remembered after a failure as well. The lists are empty then, so the next attempt for
        // the same number still sends a request.
        page->lastPhoneNum_ = number;
        page->lastPhoneTip_ = tip;
        page->reload();
    });
}

// Offers.

long PLMMobileRechargeViewController::getNumberOfItemsInSection()
{
    auto& info = mobilQueryNumPriceInfoDTO();
    // In data mode -2 gives an empty grid, and the footer takes its place. Otherwise the count
    // follows the same choice as getPLMParDTOWithIndex, loaded offers or else local values; the
    // two must agree or cells would ask for entries that do not exist.
    if (viewShowType_ == 1) {
        if (lastFlowSelectedItem_ == -2)
            return 0;
        return static_cast<long>(
            info.goodsListFlow().empty() ? flowValueArray_.size() : info.goodsListFlow().size());
    }
    return static_cast<long>(
        info.goodsListBill().empty() ? billValueArray_.size() : info.goodsListBill().size());
}

std::shared_ptr<PLMParDTO> PLMMobileRechargeViewController::getPLMParDTOWithIndex(long index)
{
    auto& info = mobilQueryNumPriceInfoDTO();
    const auto& list = viewShowType_ == 1 ? info.goodsListFlow() : info.goodsListBill();
    if (index < 0)
        return nullptr;
    // Loaded offers are returned as the shared objects in the list, so a change to isSelected
    // lasts until the list is replaced.
    if (!list.empty())
        return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                             : nullptr;
    const auto& local = viewShowType_ == 1 ? flowValueArray_ : billValueArray_;
    if (static_cast<std::size_t>(index) >= local.size())
        return nullptr;
    // A new object is made on each call, so changes to a placeholder are lost. Credit placeholders
    // are marked as having goods and data placeholders are not.
    auto placeholder = std::make_shared<PLMParDTO>();
    placeholder->isFlow = viewShowType_ == 1;
    placeholder->facePrice = local[static_cast<std::size_t>(index)];
    placeholder->isSelected = false;
    placeholder->isHaveGoods = viewShowType_ == 0;
    return placeholder;
}

long PLMMobileRechargeViewController::numberOfItemsInSection(ui::CollectionView&, long)
{
    return getNumberOfItemsInSection();
}

std::shared_ptr<ui::CollectionViewCell> PLMMobileRechargeViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PLMParCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(
            PLMParCollectionViewCell::kReuseIdentifier, indexPath));
    if (cell)
        cell->setParView(getPLMParDTOWithIndex(indexPath.item()), viewShowType_);
    return cell;
}

std::shared_ptr<ui::CollectionReusableView>
PLMMobileRechargeViewController::viewForSupplementaryElementOfKind(
    ui::CollectionView&, const std::string& kind, const ui::IndexPath&)
{
    // One header for the page's life, so the number being typed survives a reload.
    if (kind == ui::CollectionElementKindSectionHeader)
        return inputPhoneNumberView();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The mode picks the footer, and in data mode -2 picks the tall one that stands in for the
    // grid. The same tests decide the heights in referenceSizeForFooterInSection, so both places
    // need the same order of cases.
    if (viewShowType_ == 0)
        return rechargeFooterView();
    if (lastFlowSelectedItem_ == -2) {
        if (!businessUnOpenedFooterView_)
            businessUnOpenedFooterView_ = PLMBusinessUnOpenedFooterView::create({ { 0, 0 }, { width, 320 } });
        return businessUnOpenedFooterView_;
    }
    // Filled before it is returned, so the footer shows the chosen pack when the grid displays it.
    addSubViewForFlowBuyFooterView();
    return flowBuyFooterView();
}

std::optional<gfx::Size> PLMMobileRechargeViewController::sizeForItemAtIndexPath(
    ui::CollectionView&, ui::CollectionViewLayout&, const ui::IndexPath& indexPath)
{
    // Items 2, 5, 8 and so on end a row and take the wider remainder column; item 4, for example,
    // gets the common width.
    return gfx::Size { indexPath.item() % 3 == 2 ? lastCellWidth_ : cellWidth_, kRechargeCellHeight };
}

std::optional<gfx::EdgeInsets> PLMMobileRechargeViewController::insetForSectionAtIndex(
    ui::CollectionView&, ui::CollectionViewLayout&, long)
{
    return gfx::EdgeInsets { 14, 14, viewShowType_ == 0 ? 20.0 : 14.0, 14 };
}

std::optional<gfx::Size> PLMMobileRechargeViewController::referenceSizeForHeaderInSection(
    ui::CollectionView&, ui::CollectionViewLayout&, long)
{
    return gfx::Size { ui::Screen::mainScreen().bounds().size.width, kRechargeHeaderHeight };
}

std::optional<gfx::Size> PLMMobileRechargeViewController::referenceSizeForFooterInSection(
    ui::CollectionView&, ui::CollectionViewLayout&, long)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // These heights repeat those the footers are created with: 72, 320 and 140.
    if (viewShowType_ == 0)
        return gfx::Size { width, 72 };
    if (lastFlowSelectedItem_ == -2)
        return gfx::Size { width, 320 };
    if (!mobilQueryNumPriceInfoDTO().goodsListFlow().empty())
        return gfx::Size { width, 140 };
    // Until data offers have been loaded there is nothing to buy, so the footer takes no height
    // under the placeholders.
    return gfx::Size { width, 0 };
}

void PLMMobileRechargeViewController::addSubViewForFlowBuyFooterView()
{
    // Leaves the footer as it is in credit mode and for the negative marks, since neither names a
    // pack that could be shown.
    if (viewShowType_ != 1 || lastFlowSelectedItem_ < 0)
        return;
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    // The footer's number goes on to the order as text, so 1 arrives as "1". The order method
    // treats "0" as the credit button and runs its extra checks for other types.
    flowBuyFooterView()->setSubViewWithParDTO(getPLMParDTOWithIndex(lastFlowSelectedItem_), [weak](int type) {
        if (auto page = weak.lock())
            page->createOrderRequtstWithType(std::to_string(type));
    });
}

void PLMMobileRechargeViewController::didEndDisplayingCell(
    ui::CollectionView&, ui::CollectionViewCell&, const ui::IndexPath&)
{
    addSubViewForFlowBuyFooterView();
}

// A tap counts as a choice if offers for the number in the field are already loaded. If they had
// to be fetched first, the tap just brings in the prices, the reply's own selection stands and the
// user taps again.
void PLMMobileRechargeViewController::didSelectItemAtIndexPath(
    ui::CollectionView&, const ui::IndexPath& indexPath)
{
    if (!validateMobileNum())
        return;
    inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
    const long item = indexPath.item();
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    mobilQueryNumPriceInfoRequest(fieldText(), [weak, item](int result) {
        auto page = weak.lock();
        if (!page)
            return;
        if (result == 1) {
            // The tip is composed again when it is empty or belongs to another number. The number
            // is stored along with it, so later comparisons see these offers as current.
            if (!(!page->tipText().empty() && page->fieldDigits() == rechargeDigits(page->lastPhoneNum_))) {
                auto& record = page->mobilQueryNumPriceInfoDTO();
                const std::string tip = composedTip(
                    !record.remark().empty() ? record.remark() : page->nameFromAddressBook_, record);
                page->setTip(tip);
                page->lastPhoneTip_ = tip;
                page->lastPhoneNum_ = page->fieldText();
            }
            page->reload();
            return;
        }
        if (result == 2) {
            page->reload();
            return;
        }
        // Reached with result 0, which requires a loaded list, so this is a shared offer and
        // marking it below lasts.
        auto offer = page->getPLMParDTOWithIndex(item);
        if (!offer)
            return;
        if (!offer->facePrice.empty())
            if (auto code = rechargeOfferClickCode(offer->facePrice, page->viewShowType_); !code.empty())
                page->reportClick(code);
        const long previous
            = page->viewShowType_ == 1 ? page->lastFlowSelectedItem_ : page->lastBillSelectedItem_;
        // The old mark is removed when the new offer can take it over. Tapping an offer without
        // goods leaves the earlier one marked.
        if (previous >= 0 && offer->isHaveGoods) {
            if (auto old = page->getPLMParDTOWithIndex(previous))
                old->isSelected = false;
        }
        if (offer->isHaveGoods)
            offer->isSelected = true;
        page->mobilQueryNumPriceInfoDTO().facePrice = offer->facePrice;
        // Data mode moves its index to the tapped pack even if it has no goods, which lets the
        // footer describe it. Credit mode moves the index for an offer with goods.
        if (page->viewShowType_ == 1)
            page->lastFlowSelectedItem_ = item;
        else if (offer->isHaveGoods)
            page->lastBillSelectedItem_ = item;
        // The grid redraws the marks first, then the pack footer is filled again for the new
        // index.
        page->reload();
        page->addSubViewForFlowBuyFooterView();
    });
}

// Switches between credit and data. The visit to the old side is reported before viewShowType_
// changes, as the old value names the page being left. With a number in the field the new side is
// priced; with an empty field both lists are cleared and the local values come back.
void PLMMobileRechargeViewController::didClicksegmentedControlAction(long index)
{
    closeDropDown();
    inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
    VQXIOSKVDataCollection::PagesOutCollection(viewShowType_ == 1 ? kDataPageName : kCreditPageName);
    VQXIOSKVDataCollection::PagesInCollection(index == 1 ? kDataPageName : kCreditPageName);
    viewShowType_ = index;
    if (!fieldText().empty()) {
        showTipAndnumPriceInfoRequest(fieldText());
    } else {
        auto& info = mobilQueryNumPriceInfoDTO();
        info.setMobileNum({});
        info.goodsListBill().clear();
        info.goodsListFlow().clear();
        reload();
    }
}

// Number field.

bool PLMMobileRechargeViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // A first character other than "1" is refused with a message. Deleting has an empty
    // replacement and passes, and the test no longer applies once the field has text.
    if (field.text().empty() && !replacement.empty() && replacement[0] != '1') {
        presentSheet(self(), kBadNumber);
        return false;
    }
    const std::string next = Text::replacingCharacters(field.text(), range, replacement);
    // The longest text allowed is 13 characters, 11 digits and two spaces. A change that would
    // reach 14 is dropped without a message.
    if (Text::length(next) >= 14)
        return false;
    return true;
}

void PLMMobileRechargeViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    field.setPlaceholder("请输入手机号码");
    removeFuzzyMatchView();
    const std::string digits = rechargeDigits(field.text());
    // A complete number from the history is cleared when editing starts, and the whole history is
    // offered so that another can be picked. A number outside the history stays for editing.
    if (Text::length(field.text()) == 13 && mobileHistoryList_) {
        const auto& numbers = mobileHistoryList_->mobileList;
        if (std::find(numbers.begin(), numbers.end(), digits) != numbers.end()) {
            field.setText("");
            setTip("");
            showDropDown(numbers);
        }
    }
}

bool PLMMobileRechargeViewController::textFieldShouldClear(ui::TextField&)
{
    // Undoes what belonged to the old number, the raised view, the tip and the menu, and then lets
    // the field clear itself.
    viewUPOrDown(false);
    setTip("");
    closeDropDown();
    return true;
}

bool PLMMobileRechargeViewController::textFieldShouldReturn(ui::TextField& field)
{
    if (!validateMobileNum())
        return true;
    // The keyboard's return key drops the remembered name before pricing, whereas the "完成" item in
    // hidenKeyBoard keeps it.
    nameFromAddressBook_.clear();
    closeDropDown();
    field.resignFirstResponder();
    showTipAndnumPriceInfoRequest(fieldText());
    return true;
}

void PLMMobileRechargeViewController::hidenKeyBoard()
{
    // An incomplete number shows the message and leaves both the keyboard and the menu open.
    if (!validateMobileNum())
        return;
    closeDropDown();
    inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
    showTipAndnumPriceInfoRequest(fieldText());
}

// Reacts to the regrouped text. Up to 12 characters it offers history numbers that begin with the
// digits typed; at 13 it looks for a name and starts pricing, possibly after suggesting similar
// contacts.
void PLMMobileRechargeViewController::textFieldDidChange(ui::TextField& field)
{
    const std::string text = field.text();
    const long length = Text::length(text);
    if (length <= 12) {
        if (text.empty())
            setTip("");
        const std::string typed = rechargeDigits(text);
        std::vector<std::string> matches;
        if (mobileHistoryList_)
            for (const auto& number : mobileHistoryList_->mobileList)
                if (rechargeHasPrefix(number, typed))
                    matches.push_back(number);
        // Typing "138 1" is compared as "1381" and finds the history number "13812345678". An
        // empty field matches nothing, so the menu closes and the view moves back down.
        if (!matches.empty()) {
            showDropDown(matches);
        } else {
            closeDropDown();
            viewUPOrDown(false);
        }
        return;
    }
    // A full-length text that fails the number pattern stops here: no request is sent and the
    // keyboard stays open.
    if (length != 13 || !InsureValidate::isValidatePhoneNum(rechargeDigits(text)))
        return;
    closeDropDown();
    viewUPOrDown(false);
    field.resignFirstResponder();
    const std::string digits = rechargeDigits(text);
    // An exact contact gives the name at once, so no similar numbers are searched for.
    if (auto found = mobileInfoDic_.find(digits); found != mobileInfoDic_.end()) {
        nameFromAddressBook_ = found->second;
        showTipAndnumPriceInfoRequest(text);
        return;
    }
    // Set before the search, so the label is in place if the user keeps the typed number. Picking
    // a suggestion replaces it.
    nameFromAddressBook_ = outOfContactsText();
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    PLMChineseToPinyin::fuzzyMatchPhonenumber(digits, contactOrder_, 2, 3,
        [weak, text](bool success, const std::string&,
            std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> matches) {
            auto page = weak.lock();
            if (!page)
                return;
            // With suggestions on screen the price request waits, and the chosen row or the
            // refusal button sends it later. Without them it goes out at once for the typed text.
            if (success && !matches.empty())
                page->showFuzzyMatches(matches);
            else
                page->showTipAndnumPriceInfoRequest(text);
        });
}

// Moves the page by 55 points on screens lower than 667, where the drop-down needs the room.
// Moving up requires a position of 0, so a second call does not add another 55; moving down puts a
// raised page back to 0.
void PLMMobileRechargeViewController::viewUPOrDown(bool up)
{
    if (ui::Screen::mainScreen().bounds().size.height >= 667)
        return;
    std::weak_ptr<ui::View> weakView = view();
    ui::View::animateWithDuration(0.5, [weakView, up] {
        auto page = weakView.lock();
        if (!page)
            return;
        auto frame = page->frame();
        if (up && frame.origin.y == 0)
            frame.origin.y = -55;
        else if (!up && frame.origin.y <= 0)
            frame.origin.y = 0;
        page->setFrame(frame);
    });
}

void PLMMobileRechargeViewController::showDropDown(const std::vector<std::string>& numbers)
{
    // Stored before the reload, because the menu's cells and its tap and delete handlers index
    // phonenumArr_. The copy may also be a filtered part of the history, so a row here is not a
    // history index.
    phonenumArr_ = numbers;
    auto menu = dropVirwCtl();
    menu->reloadDataWithNumberOfRowAndSection(static_cast<long>(phonenumArr_.size()));
    // The menu hangs from the lower edge of the header: a header at 0 with a height of 70 puts it
    // at 70.
    const auto header = inputPhoneNumberView()->frame();
    menu->displayMenuAtFrame({ { 0, header.origin.y + header.size.height }, { header.size.width, 150 } }, 0);
    viewUPOrDown(true);
}

void PLMMobileRechargeViewController::closeDropDown()
{
    // Uses the member, so closing does not build a menu that was not opened.
    if (dropVirwCtl_)
        dropVirwCtl_->dismissMenuWithAnimation(0);
}

void PLMMobileRechargeViewController::dropDownRowSelected(long row)
{
    if (row >= 0 && static_cast<std::size_t>(row) < phonenumArr_.size()) {
        // Taken as a copy, so the number does not depend on the list staying unchanged while the
        // field and the name are updated.
        const std::string number = phonenumArr_[static_cast<std::size_t>(row)];
        setFieldText(InsureValidate::addWhiteSpaceInStrForPhoneNumber(number));
        inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
        nameFromAddressBook_ = nameForHistoryNumber(number);
    }
    // The menu closes and pricing runs even for a row out of range; the field then still holds its
    // earlier text.
    closeDropDown();
    viewUPOrDown(false);
    showTipAndnumPriceInfoRequest(fieldText());
}

// Deletes a history number on the server first and takes it off the screen when the success
// callback comes. On failure both lists stay as they are and a message appears.
void PLMMobileRechargeViewController::deletePhoneNumberAtRow(long row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= phonenumArr_.size())
        return;
    // The number and not the row goes into the callback, since the menu's list may have changed by
    // the time the answer arrives.
    const std::string number = phonenumArr_[static_cast<std::size_t>(row)];
    const std::string historyId = historyIdOfNumber(number);
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    PLMMobileRechargeService::begindeletePhoneHistoryAccountRequest(
        historyId,
        [weak, number](bool) {
            auto page = weak.lock();
            if (!page)
                return;
            auto& shown = page->phonenumArr_;
            if (auto at = std::find(shown.begin(), shown.end(), number); at != shown.end())
                shown.erase(at);
            // The removed number leaves the visit's history too, so it is not offered again.
            auto& history = page->mobileHistoryList();
            for (std::size_t i = 0; i < history.mobileList.size(); ++i)
                if (history.mobileList[i] == number) {
                    // The loop ends right after the removal, because the entries behind this index
                    // have moved forward.
                    history.removeAtIndex(i);
                    break;
                }
            // The reload follows the removal, so the row count agrees with what the cell builder
            // will find.
            page->dropVirwCtl()->reloadDataWithNumberOfRowAndSection(static_cast<long>(shown.size()));
        },
        [weak](bool, const std::string& message) {
            if (auto page = weak.lock())
                presentSheet(page,
                    message.empty() ? std::string(PLMMobileRechargeService::kBusyMessage) : message, 200);
        });
}

void PLMMobileRechargeViewController::showFuzzyMatches(
    const std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>>& matches)
{
    // A panel still on screen gets new rows. removeFuzzyMatchView takes the panel off but keeps
    // the pointer, so the parent has to be checked as well.
    if (fuzzyMatchView_ && fuzzyMatchView_->superview()) {
        fuzzyMatchView_->reloadWithData(matches);
        return;
    }
    const auto header = inputPhoneNumberView()->frame();
    // Starts below the header, which keeps the typed number visible. The height is 50 for each
    // match plus 100 more, so three matches give 250.
    fuzzyMatchView_ = PLMPhonerFuzzyMatchView::create(
        { { header.origin.x, header.origin.y + header.size.height },
            { header.size.width, 50.0 * static_cast<double>(matches.size()) + 100 } },
        matches);
    fuzzyMatchView_->setRowHeight(50);
    struct Rows : ui::TableViewDelegate {
        std::weak_ptr<PLMMobileRechargeViewController> page;
        void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override
        {
            if (auto owner = page.lock())
                owner->fuzzyMatchRowSelected(indexPath.row);
        }
        std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override
        {
            return 50.0;
        }
    };
    auto rows = std::make_shared<Rows>();
    rows->page = self();
    // Held by the page so that the helper lives on after this method, however the panel keeps its
    // delegate. The helper points back weakly, which avoids a cycle.
    fuzzyRows_ = rows;
    fuzzyMatchView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(rows));
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    fuzzyMatchView_->setNoReplaceBtnBlock([weak](ui::Button&) {
        if (auto page = weak.lock())
            page->noReplaceBtnClicked();
    });
    collectionView_->addSubview(fuzzyMatchView_);
}

void PLMMobileRechargeViewController::removeFuzzyMatchView()
{
    if (fuzzyMatchView_)
        fuzzyMatchView_->removeFromSuperview();
}

void PLMMobileRechargeViewController::fuzzyMatchRowSelected(long row)
{
    // The row is read from the panel's own items, so the panel must still hold them; it is taken
    // off further down. The contact's number replaces the typed one, and its name goes into the
    // tip.
    if (fuzzyMatchView_ && row >= 0 && static_cast<std::size_t>(row) < fuzzyMatchView_->items().size()) {
        const auto& record = fuzzyMatchView_->items()[static_cast<std::size_t>(row)];
        setFieldText(InsureValidate::addWhiteSpaceInStrForPhoneNumber(record->mobileNum()));
        inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
        nameFromAddressBook_ = record->name();
    }
    removeFuzzyMatchView();
    showTipAndnumPriceInfoRequest(fieldText());
}

void PLMMobileRechargeViewController::noReplaceBtnClicked()
{
    // The typed number stays in the field with the name set before the search, and the postponed
    // price request goes out now.
    removeFuzzyMatchView();
    showTipAndnumPriceInfoRequest(fieldText());
}

// Contacts.

void PLMMobileRechargeViewController::addressBookBtnAction()
{
    // The click is reported before access is checked, with a different code for each mode.
    reportClick(viewShowType_ == 1 ? "140100" : "140001");
    inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
    auto book = device::AddressBook::create();
    if (!book) {
        presentSheet(self(), kContactsDenied);
        return;
    }
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    // The answer comes on another thread; the page acts on it on the main queue.
    book->requestAccess([weak, book](bool granted) {
        DispatchQueue::main().async([weak, granted] {
            auto page = weak.lock();
            if (!page)
                return;
            if (!granted) {
                presentSheet(page, kContactsDenied);
                return;
            }
            // A stored answer means the question was confirmed before, so the picker opens
            // directly. Cancelling stores nothing, and the question comes back on the next tap.
            if (!UserDefaults::standard().stringForKey(kContactsAlertKey).empty()) {
                page->showAddressBookViewController();
                return;
            }
            auto alert = BBAlertView::initWithStyle(2, std::string(kTitle), std::string(kContactsQuestion),
                nullptr, {}, std::string("取消"), std::string("确定"));
            alert->setConfirmBlock([weak] {
                auto current = weak.lock();
                if (!current)
                    return;
                UserDefaults::standard().setObject(Value("YES"), kContactsAlertKey);
                UserDefaults::standard().synchronize();
                current->showAddressBookViewController();
            });
            alert->show();
        });
    });
}

void PLMMobileRechargeViewController::showAddressBookViewController()
{
    auto picker = PLMPhoneAddressBookViewController::create();
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    // The receiver is set before the picker is pushed, so it is in place by the time a contact can
    // be chosen.
    picker->receiveObject([weak](const PLMMobilQueryNumPriceInfoDTO& contact) {
        if (auto page = weak.lock())
            page->contactChosen(contact.mobileNum(), contact.remark());
    });
    if (auto navigation = navigationController())
        navigation->pushViewController(picker, true);
}

void PLMMobileRechargeViewController::contactChosen(const std::string& mobileNum, const std::string& name)
{
    // The chosen name is used as given, with no lookup in the contact map. Field and name are both
    // set before the request at the end, which reads them.
    inputPhoneNumberView()->phoneNumber()->resignFirstResponder();
    setFieldText(InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobileNum));
    nameFromAddressBook_ = name;
    closeDropDown();
    viewUPOrDown(false);
    showTipAndnumPriceInfoRequest(fieldText());
}

// Menu.

void PLMMobileRechargeViewController::moreBtnClick()
{
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    auto items = std::make_shared<std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>();
    // Titles and images are paired by position, and that position is the index rightButtonTable
    // acts on. A change of order has to be made in all three places.
    const char* titles[] = { "充值记录", "帮助中心" };
    const char* images[] = { "home_order_navi_icon", "question_mark_icon" };
    for (long i = 0; i < 2; ++i) {
        auto item = std::make_shared<KVTopNavigationViewDTO>();
        item->title = titles[i];
        item->image = gfx::Image::imageNamed(images[i]);
        item->blockForCell = [weak, i] {
            if (auto page = weak.lock())
                page->rightButtonTable(i);
        };
        items->push_back(item);
    }
    // Kept in a member so that the page holds the menu while it is on the window; the next tap
    // replaces it.
    moreView_ = KVTopNavigationView::initWithFrame(ui::Screen::mainScreen().bounds(), items);
    moreView_->tableview()->reloadData();
    moreView_->showOnWindow();
}

void PLMMobileRechargeViewController::rightButtonTable(long index)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (index == 0) {
        // The bill list on the top-ups' kind.
        if (auto bills = KVNeighbourPages::billList(kTopUpBillKind))
            navigation->pushViewController(bills, true);
    } else if (index == 1) {
        // The help page opens on the section for the mode now on screen.
        navigation->pushViewController(KVWebViewController::initWithUrl(helpURL(viewShowType_)), true);
    }
}

// Order and payment.

void PLMMobileRechargeViewController::rechargeBtnAction()
{
    // Counts the tap even when one of the checks below stops the order.
    reportClick("140010");
    if (!validateMobileNum())
        return;
    if (mobilQueryNumPriceInfoDTO().facePrice.empty()) {
        presentSheet(self(), kChooseFaceValue);
        return;
    }
    // The number was edited after the last price request. New prices are fetched and the order is
    // not created, so the user sees them before pressing again.
    if (fieldDigits() != rechargeDigits(lastPhoneNum_)) {
        showTipAndnumPriceInfoRequest(fieldText());
        return;
    }
    // "0" marks the credit button, whose checks have been made above and are not repeated by the
    // order method.
    createOrderRequtstWithType("0");
}

void PLMMobileRechargeViewController::createOrderRequtstWithType(const std::string& type)
{
    if (type != "0") {
        // A pack is bought for the number on screen only: the credit button's checks first.
        if (!validateMobileNum())
            return;
        if (fieldDigits() != rechargeDigits(lastPhoneNum_)) {
            showTipAndnumPriceInfoRequest(fieldText());
            return;
        }
    }
    // Each mode keeps its own index, and a negative one, -1 or -2, means there is nothing to
    // order.
    const long selected = viewShowType_ == 1 ? lastFlowSelectedItem_ : lastBillSelectedItem_;
    if (selected < 0) {
        presentSheet(self(), kChooseFaceValue);
        return;
    }
    auto offer = getPLMParDTOWithIndex(selected);
    auto& record = mobilQueryNumPriceInfoDTO();
    // The face value is taken again from the selected index. A tap on a credit value without goods
    // writes its own face value to the record but leaves the index, and this brings the two back
    // together before the order is sent.
    record.facePrice = offer ? offer->facePrice : std::string();
    displayImageGifOverFlowView(self());
    std::weak_ptr<PLMMobileRechargeViewController> weak = self();
    PLMMobileRechargeService::mobileRechargeCreateOrder(
        record, type, [weak](bool success, const Value& payload) {
            auto page = weak.lock();
            if (!page)
                return;
            // Taken off before the outcome is examined, so the waiting picture goes away on
            // success and on failure.
            removeImageGifOverFlowView(page);
            if (!success) {
                presentSheet(page, payload.isString() ? payload.string() : std::string());
                // Forgets the number of an earlier order, so it cannot be mistaken for the result
                // of this attempt.
                page->orderNo_.clear();
                return;
            }
            // Stored before the cashier opens, because the payment callback builds the success
            // address from it.
            page->orderNo_ = PLMReplyText(payload, "Order_no");
            page->presentCashierDesk(PLMReplyText(payload, "orderInfo"));
        });
}

// Passes the server's order text on unchanged and hands over the page itself, whose callbacks
// below deal with a finished, failed or cancelled payment.
void PLMMobileRechargeViewController::presentCashierDesk(const std::string& orderString)
{
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(orderString);
    request.setMerchantAppId(std::string(kMerchantAppId));
    VAZUdoVAD::submitOrderRequest(request, self());
}

void PLMMobileRechargeViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // A missing result reports an empty order id, and the success page opens all the same. Its
    // address uses orderNo_ from order creation, not the id in the payment result.
    VQXIOSKVDataCollection::CustomEventCollection("order", Value::array({ "orderId", "productId" }),
        Value::array({ result ? result->payOrderID() : std::string(),
            PLMMobileRechargeService::kRechargeProductCode }));
    // The base ends in a slash, so the path joins directly. The order number is encoded so that
    // reserved characters in it cannot alter the address.
    const std::string address = successBaseURL() + kSuccessPath + net::URL::percentEncode(orderNo_);
    if (auto navigation = navigationController())
        navigation->pushViewController(ChongZhiSuccessViewController::initWithUrl(address), true);
}

void PLMMobileRechargeViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    // An error without a message is shown with an empty text.
    presentSheet(self(), message.value_or(""));
}

// Cancelling changes nothing: the number, the offers and the selection stay, so the button can be
// pressed again, which creates a new order.
void PLMMobileRechargeViewController::didCanceSDKPayment() { }
