/*
 * Shows the supported banks in titled sections with an index bar for jumping between them. Each
 * appearance requests the list, and repaymentBankListInfoWithResult stores the groups, derives one
 * title per group and reloads the table. bankInfoList_ is the shared state behind it all: section
 * numbers, row numbers and index bar positions are all indexes into it, so it is replaced before
 * anything is computed from it.
 */
#include "Src/CreditCardRepayment/Controller/KVCCRBankListViewController.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"

using platform::gfx::Color;

std::shared_ptr<KVCCRBankListViewController> KVCCRBankListViewController::create()
{
    return std::shared_ptr<KVCCRBankListViewController>(new KVCCRBankListViewController());
}

KVCCRBankListViewController::KVCCRBankListViewController()
{
    // The page closes through its right bar button, so the back button is hidden.
    setIsHidenBackBtn(true);
}

KVCCRBankListService& KVCCRBankListViewController::bankListService()
{
    // Created on first use, when a shared_ptr already owns the page and can be given as delegate;
    // that is not yet so in the constructor.
    if (!bankListService_) {
        bankListService_ = std::make_unique<KVCCRBankListService>();
        bankListService_->delegate
            = std::static_pointer_cast<KVCCRBankListViewController>(sharedController());
    }
    return *bankListService_;
}

const std::shared_ptr<KVTableViewIndexBar>& KVCCRBankListViewController::tableViewBar()
{
    // The bar is made once and kept, so later results give new letters to the same view.
    if (!tableViewBar_) {
        tableViewBar_ = KVTableViewIndexBar::create();
        tableViewBar_->setDelegate(std::static_pointer_cast<KVCCRBankListViewController>(sharedController()));
    }
    return tableViewBar_;
}

void KVCCRBankListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The title comes after the base set-up, so the page keeps no analytics page name.
    setTitle("银行列表");
    initRightBarButton("关闭");
    view()->setBackgroundColor(Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    // Leaves 79 above and 15 below: on a screen 568 high the frame is 474 high and ends at 553.
    // The panel shares this frame and supplies the white ground behind the clear table.
    const platform::gfx::Rect frame { 5, 79, screen.width - 10, screen.height - 94 };
    myTableView_ = platform::ui::TableView::create(frame, platform::ui::TableViewStyle::Plain);
    myTableView_->setBackgroundColor(Color::clearColor());
    auto self = std::static_pointer_cast<KVCCRBankListViewController>(sharedController());
    myTableView_->setDataSource(self);
    myTableView_->setDelegate(self);
    backgroundPanel_ = platform::ui::View::create(frame);
    backgroundPanel_->setBackgroundColor(Color::whiteColor());
    // The bar lies along the right edge of the screen, starting 10 below the table's top and
    // ending 20 above its bottom.
    tableViewBar()->setFrame({ screen.width - 50, frame.minY() + 10, 50, frame.size.height - 30 });
}

void KVCCRBankListViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The overlay goes up before the request, and the result callback removes it on success and
    // failure alike.
    displayImageGifOverFlowView(sharedController());
    bankListService().repaymentBankListInfoRequest();
}

void KVCCRBankListViewController::submitEvent(platform::ui::Button&)
{
    // Dismisses the whole navigation controller instead of popping one page, and does nothing if
    // there is none.
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
}

// Serves both the section headers and the index bar, so their texts agree. Section 0 has a fixed
// title and is answered before bankInfoList_ is read; any other section must be a valid index. A
// group without banks or without a head character gets an empty title.
std::string KVCCRBankListViewController::sectionTitle(long section) const
{
    if (section == 0)
        return kHotTitle;
    const auto& group = bankInfoList_[static_cast<std::size_t>(section)];
    if (group.empty() || group.front()->bankHeadChar.empty())
        return {};
    // Cuts the first character as UTF-16, so "ABC" gives "A". Cutting by bytes would split a
    // Chinese character, which takes three bytes in UTF-8.
    return platform::Text::fromUTF16(platform::Text::toUTF16(group.front()->bankHeadChar).substr(0, 1));
}

void KVCCRBankListViewController::repaymentBankListInfoWithResult(bool result,
    const std::optional<std::string>& errorMsg, const std::optional<std::vector<KVCCRBankGroup>>& bankListArr)
{
    removeImageGifOverFlowView(sharedController());
    // A success without a list counts as a failure too. The groups from an earlier result stay in
    // place, and a missing or empty message is replaced by the fallback text.
    if (!result || !bankListArr) {
        presentSheet(sharedController(),
            errorMsg && !errorMsg->empty() ? *errorMsg : std::string(KVCCRRequest::kFallbackMessage));
        return;
    }
    bankInfoList_ = *bankListArr;
    // The keys are rebuilt from the new groups, one for each section and in the same order. Empty
    // titles are kept as well, because skipping one would shift every later position of the bar
    // against its section.
    keyArray_.clear();
    for (long section = 0; section < static_cast<long>(bankInfoList_.size()); ++section)
        keyArray_.push_back(sectionTitle(section));
    tableViewBar()->setLetters(keyArray_);
    tableViewBar()->setIndexs(keyArray_);
    // The views join the page with the first successful result and stay there. The order matters:
    // the panel lies at the back, the table over it and the bar on top, where it can be touched.
    if (!myTableView_->superview()) {
        view()->addSubview(backgroundPanel_);
        view()->addSubview(myTableView_);
        view()->addSubview(tableViewBar());
    }
    myTableView_->reloadData();
}

void KVCCRBankListViewController::tableViewIndexBar(KVTableViewIndexBar&, long section)
{
    // An index without a section, or the hot banks' title over an empty group, is ignored.
    if (section < 0 || section >= myTableView_->numberOfSections())
        return;
    if (bankInfoList_[static_cast<std::size_t>(section)].empty())
        return;
    // Row 0 is sure to exist here, since empty groups have been turned away above.
    myTableView_->scrollToRowAtIndexPath(
        platform::ui::IndexPath(0, section), platform::ui::TableViewScrollPosition::Top, true);
}

long KVCCRBankListViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return static_cast<long>(bankInfoList_.size());
}

long KVCCRBankListViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    // The section is used as an index without a check, so it must be below the count given by
    // numberOfSectionsInTableView.
    return static_cast<long>(bankInfoList_[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<platform::ui::TableViewCell> KVCCRBankListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    using namespace platform;
    // Reuse works only while this identifier equals the one given to create below.
    auto cell = tableView.dequeueReusableCellWithIdentifier("SupporBankIdentifier");
    std::shared_ptr<EGOImageView> icon;
    std::shared_ptr<ui::Label> name;
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "SupporBankIdentifier");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        icon = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
        icon->setFrame({ 10, 8, 24, 24 });
        // Tags 1 and 2 are how a reused cell finds its icon and label again in the else branch;
        // change them in both places.
        icon->setTag(1);
        cell->contentView()->addSubview(icon);
        name = ui::Label::create({ 44, 0, 240, 40 });
        name->setFont(gfx::Font::systemFontOfSize(15));
        name->setTag(2);
        cell->contentView()->addSubview(name);
    } else {
        icon = std::dynamic_pointer_cast<EGOImageView>(cell->contentView()->viewWithTag(1));
        name = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(2));
    }
    const auto& bank
        = bankInfoList_[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
    // Icons load only over HTTPS; anything else keeps the placeholder.
    const std::string url = bank->iconUrl.value_or("");
    icon->setImageURL(Text::hasPrefix(url, "https://") ? std::optional<std::string>(url) : std::nullopt);
    // Name and icon are set for new and reused cells alike, otherwise a reused cell would still
    // show the bank it held before.
    name->setText(bank->bankName);
    return cell;
}

std::shared_ptr<platform::ui::View> KVCCRBankListViewController::viewForHeaderInSection(
    platform::ui::TableView& tableView, long section)
{
    using namespace platform;
    auto bar = ui::View::create({ 0, 0, tableView.bounds().size.width, 22 });
    bar->setBackgroundColor(Color::colorWithRed(246 / 255.0, 246 / 255.0, 246 / 255.0));
    auto label = ui::Label::create({ 10, 0, 200, 22 });
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setText(sectionTitle(section));
    // The hot banks' title is blue, and the letter titles are nearly black.
    label->setTextColor(section == 0 ? Color::colorWithRed(34 / 255.0, 143 / 255.0, 1)
                                     : Color::colorWithRed(17 / 255.0, 17 / 255.0, 17 / 255.0));
    bar->addSubview(label);
    return bar;
}
