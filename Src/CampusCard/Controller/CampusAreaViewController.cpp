/*
 * Shows the campus items as a grid three squares wide and opens the page behind a tapped one. Each
 * grid row is a section of the collection view, so section and item together give an index into
 * itemDataArr_. The items come from a request whose two callbacks end in updateCollectionView,
 * which refreshes the counts and reloads. A tap stores the item, looks its code up in
 * itemFunctionNameDic and runs the named action. The card action may pass through sign-in or the
 * real-name flow before its page opens.
 */
#include "Src/CampusCard/Controller/CampusAreaViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/CollectionViewFlowLayout.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/CampusCard/CampusCardServices.h"
#include "Src/CampusCard/Controller/CampusAreaCollectionViewCell.h"
#include "Src/CampusCard/Controller/CampusPreferenceViewController.h"
#include "Src/CampusCard/Controller/ContainerCommonController.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

namespace {

// Keeps one recorder for the whole program, made on first use. It is returned by reference so that
// setEventRecorder can replace the object campusRecordClick reads.
CampusAreaViewController::EventRecorder& campusEventRecorder()
{
    static CampusAreaViewController::EventRecorder recorder;
    return recorder;
}

// An installed recorder takes the click instead of the data collection, not in addition to it.
void campusRecordClick(const char* code)
{
    if (campusEventRecorder()) {
        campusEventRecorder()(code);
        return;
    }
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ "clickno" }), Value::array({ code }));
}

} // namespace

// Passing an empty function removes the recorder and sends clicks to the data collection again.
void CampusAreaViewController::setEventRecorder(EventRecorder recorder)
{
    campusEventRecorder() = std::move(recorder);
}

std::shared_ptr<CampusAreaViewController> CampusAreaViewController::create()
{
    return std::shared_ptr<CampusAreaViewController>(new CampusAreaViewController());
}

CampusAreaViewController::CampusAreaViewController()
{
    setTitle("校园专区");
}

// Widths are in points while the screen is matched in pixels. The three columns add up to 122 +
// 121 + 122 = 365, to 135 + 134 + 135 = 404, or to 103 + 104 + 103 = 310 on other screens.
double CampusAreaViewController::cellWidth(long column)
{
    const auto& screen = ui::Screen::mainScreen();
    const double width = screen.bounds().size.width * screen.scale();
    const double height = screen.bounds().size.height * screen.scale();
    const bool middle = column == 1;
    if (width == 750 && height == 1334)
        return middle ? 121 : 122;
    if (width == 1242 && height == 2208)
        return middle ? 134 : 135;
    return middle ? 104 : 103;
}

void CampusAreaViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The three columns side by side without gaps, centred across the screen.
    const double gridWidth = cellWidth(0) + cellWidth(1) + cellWidth(2);
    auto layout = ui::CollectionViewFlowLayout::create();
    // On a screen 375 points wide with a 365 point grid, the left edge is (375 - 365) / 2 = 5.
    myCollectionView_ = ui::CollectionView::create(
        { { (screen.width - gridWidth) / 2, 64 }, { gridWidth, screen.height - 64 } }, layout);
    myCollectionView_->setBackgroundColor(gfx::Color::clearColor());
    myCollectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self()));
    myCollectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self()));
    // The factory must be registered before cells are asked for, as cellForItemAtIndexPath
    // dequeues by this identifier.
    myCollectionView_->registerCellFactory(
        CampusAreaCollectionViewCell::kIdentifier, [] { return CampusAreaCollectionViewCell::create(); });
    view()->addSubview(myCollectionView_);
    // An empty source is put in place before the request because the failure callback reads its
    // default items without a null check.
    itemDataSource_ = std::make_shared<CampusAreaItemDataSource>();
    itemDataArr_.clear();
    cellCount_ = 0;
    sectionCount_ = 0;
    myCollectionView_->reloadData();
    getCampusAreaIconInfoRequest();
}

// Runs on each appearance, including the return from a pushed page, so the navigation bar is
// visible again even if that page hid it.
void CampusAreaViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void CampusAreaViewController::getCampusAreaIconInfoRequest()
{
    // Both callbacks hold the page weakly; a reply that comes after the page is gone does nothing.
    std::weak_ptr<CampusAreaViewController> weak = self();
    CampusAreaIconImageService::sendGetCampusAreaIconImageRequsetWithSuccess(
        [weak](const std::shared_ptr<CampusAreaItemDataSource>& items) {
            auto page = weak.lock();
            if (!page || !items)
                return;
            page->itemDataSource_ = items;
            // A reply with no items falls back to the defaults carried by the same source, so the
            // grid is not left blank while defaults exist.
            page->itemDataArr_
                = items->itemDataArray.empty() ? items->itemDefaultDataArray : items->itemDataArray;
            page->updateCollectionView();
        },
        [weak](const std::optional<std::string>&, const std::string&) {
            auto page = weak.lock();
            if (!page)
                return;
            // A failure keeps the items already shown and uses the defaults only when there are
            // none.
            if (page->itemDataArr_.empty())
                page->itemDataArr_ = page->itemDataSource_->itemDefaultDataArray;
            page->updateCollectionView();
        });
}

// Call this after every change to itemDataArr_, because the index checks rely on cellCount_.
// Adding 2 before dividing rounds the rows up: 7 items give 3 rows, 6 give 2 and none give 0.
void CampusAreaViewController::updateCollectionView()
{
    cellCount_ = static_cast<long>(itemDataArr_.size());
    sectionCount_ = (cellCount_ + 2) / 3;
    myCollectionView_->reloadData();
}

std::shared_ptr<ui::CollectionViewCell> CampusAreaViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<CampusAreaCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(
            CampusAreaCollectionViewCell::kIdentifier, indexPath));
    // Section 2, item 1 is index 7. With 7 items that is past the end, so the square is drawn
    // without an item to complete the row.
    const long index = indexPath.section * 3 + indexPath.item();
    cell->setItem(index < cellCount_ ? itemDataArr_[static_cast<std::size_t>(index)] : nullptr);
    cell->showLines(indexPath.section == 0, indexPath.item() == 0);
    return cell;
}

std::optional<gfx::Size> CampusAreaViewController::sizeForItemAtIndexPath(
    ui::CollectionView&, ui::CollectionViewLayout&, const ui::IndexPath& indexPath)
{
    // The width follows the column, so the squares of a row add up to the grid width set in
    // viewDidLoad.
    cell_width_ = cellWidth(indexPath.item());
    // Square cells: every row as high as the wider columns.
    cell_height_ = cellWidth(0);
    return gfx::Size { cell_width_, cell_height_ };
}

void CampusAreaViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath)
{
    const long index = indexPath.section * 3 + indexPath.item();
    // The squares that only complete the last row can be tapped as well; they have no item and are
    // ignored.
    if (index < 0 || index >= cellCount_)
        return;
    const auto& item = itemDataArr_[static_cast<std::size_t>(index)];
    // A closed item shows its description and returns before it is remembered as selected. An item
    // without a status counts as open.
    if (item->moduleStatus && *item->moduleStatus == "close") {
        showTipViewAtCenter(view(), item->moduleDesc.value_or(""), view()->bounds().size.height / 2);
        return;
    }
    // Both are kept for later steps: studentsPreferenceDeal reads the item's address, and
    // completeInfoFinishedByNavigationController checks the code once the real-name flow ends.
    selectedItemDto_ = item;
    lastSelectedHomeItemType_ = item->appFunctionCode;
    // Goes from the item's code to an action name and stops at the first matching code. A code
    // that is not listed, or an action other than these two, does nothing.
    for (const auto& [code, action] : itemDataSource_->itemFunctionNameDic) {
        if (code != item->appFunctionCode)
            continue;
        if (action == "campusCardRecharge")
            campusCardRecharge();
        else if (action == "studentsPreferenceDeal")
            studentsPreferenceDeal();
        return;
    }
}

void CampusAreaViewController::campusCardRecharge()
{
    // Recorded before the sign-in check, so taps by signed-out users count too.
    campusRecordClick("110009");
    // A signed-out user signs in first; an account that then proves activated goes straight on
    // instead of being offered the real-name flow it does not need.
    if (!UserCenter::defaultCenter().isLogined()) {
        std::weak_ptr<CampusAreaViewController> weak = self();
        // After sign-in the page goes to openCampusCardHome and not back to campusCardRecharge,
        // which would record the same tap twice. A sign-in that fails leaves the user on this
        // page.
        loginWithFinishBlock(sharedController(),
            [weak](bool signedIn) {
                if (auto page = weak.lock(); page && signedIn)
                    page->openCampusCardHome();
            },
            {});
        return;
    }
    openCampusCardHome();
}

// Expects the sign-in check to be done already. A missing user record is handled like an inactive
// account and leads to the real-name flow, whose end is reported to
// completeInfoFinishedByNavigationController.
void CampusAreaViewController::openCampusCardHome()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    if (user && user->isActive()) {
        if (auto navigation = navigationController())
            navigation->pushViewController(ContainerCommonController::create(0), true);
        return;
    }
    KVRealNameEntries::doWhenAccountNotActive(
        sharedController(), std::nullopt, std::weak_ptr<CompleteInfoDelegate>(self()));
}

void CampusAreaViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    // The flow's result does not say which item started it, so the remembered code decides. Going
    // through campusCardRecharge checks sign-in and activation again before the card page is
    // opened.
    if (result && lastSelectedHomeItemType_ == "xyykt")
        campusCardRecharge();
}

void CampusAreaViewController::studentsPreferenceDeal()
{
    campusRecordClick("110017");
    // The default address stays in use when the selected item has no address or an empty one.
    std::string address = CampusPreferenceViewController::defaultURL();
    if (selectedItemDto_ && selectedItemDto_->contentUrlStr && !selectedItemDto_->contentUrlStr->empty())
        address = *selectedItemDto_->contentUrlStr;
    if (auto navigation = navigationController())
        navigation->pushViewController(CampusPreferenceViewController::create(address), true);
}
