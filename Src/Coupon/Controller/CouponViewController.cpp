#include "Src/Coupon/Controller/CouponViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SegmentedControl.h"
#include "Src/Coupon/Model/CouponDataManager.h"
#include "Src/Coupon/Model/CouponLinkPolicy.h"
#include "Src/Coupon/Model/CouponService.h"
#include "Src/Coupon/View/CouponCell.h"
#include "Src/Coupon/View/CouponDetailView.h"
#include "Src/Coupon/View/CouponTableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/Help/HelpCenterWebViewController.h"

using namespace platform;

void CouponViewController::registerClass()
{
    KVPageClassRegistry::registerType<CouponViewController>(
        kClassName, "", [] { return std::shared_ptr<CouponViewController>(new CouponViewController()); });
}

std::shared_ptr<CouponViewController> CouponViewController::create()
{
    return std::shared_ptr<CouponViewController>(new CouponViewController());
}

CouponViewController::CouponViewController()
{
    setTitle("电子券");
    // Every list arrives whole: dragging past its end never asks for another page.
    setIsLastPage(true);
}

const std::shared_ptr<ui::View>& CouponViewController::tableFooterView()
{
    if (!tableFooterView_) {
        const double w = ui::Screen::mainScreen().bounds().size.width;
        tableFooterView_ = ui::View::create({ { 0, 0 }, { w, 30 } });
        tableFooterView_->setBackgroundColor(gfx::Color::clearColor());
        auto label = ui::Label::create({ { 5, 5 }, { w - 10, 20 } });
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setTextColor(gfx::Color::fromHex(0xCCCCCC));
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setText(std::string(kEndText));
        tableFooterView_->addSubview(label);
    }
    return tableFooterView_;
}

void CouponViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const auto size = view()->bounds().size;
    // The empty state lies behind the list and shows through an empty one.
    auto empty = gfx::Image::imageNamed("empty_order");
    const gfx::Size picture = empty ? empty->size() : gfx::Size { 100, 100 };
    noCouponImgV_ = ui::ImageView::create(gfx::Rect {
        { (screen.width - picture.width) / 2, (screen.height - 64 - picture.height) / 2 }, picture });
    noCouponImgV_->setImage(empty);
    view()->addSubview(noCouponImgV_);
    auto emptyLabel = ui::Label::create(
        { { 0, noCouponImgV_->frame().origin.y + picture.height + 10 }, { size.width, 40 } });
    emptyLabel->setText(std::string(kEmptyText));
    emptyLabel->setTextColor(gfx::Color::fromHex(0x999999));
    emptyLabel->setFont(gfx::Font::systemFontOfSize(16));
    emptyLabel->setTextAlignment(gfx::TextAlignment::Center);
    view()->addSubview(emptyLabel);

    // "CouponView": tag 1 the three tabs, tag 2 the table.
    auto couponView = ui::View::create({ { 0, 64 }, { size.width, size.height - 64 } });
    couponView->setBackgroundColor(gfx::Color::clearColor());
    segment_ = ui::SegmentedControl::create(std::vector<std::string> { "未使用", "已使用", "已过期" });
    segment_->setTag(1);
    segment_->setFrame({ { 10, 8 }, { size.width - 20, 30 } });
    segment_->setSelectedSegmentIndex(0);
    std::weak_ptr<CouponViewController> weak
        = std::static_pointer_cast<CouponViewController>(sharedController());
    segment_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->segmentValueChanged();
        },
        ui::ControlEventValueChanged);
    couponView->addSubview(segment_);
    couponTableView_ = CouponTableView::create({ { 0, 46 }, { size.width, size.height - 64 - 46 } });
    couponTableView_->setTag(2);
    couponTableView_->setDelegate(std::static_pointer_cast<CouponViewController>(sharedController()));
    couponView->addSubview(couponTableView_);
    view()->addSubview(couponView);
    setTableView(couponTableView_);
    couponTableView_->setTableFooterView(tableFooterView());
    tableFooterView()->setHidden(true);
    initDatasForThreeStatus();
}

void CouponViewController::viewDidAppear(bool animated)
{
    CommonRefreshTableViewController::viewDidAppear(animated);
    if (headerMade_)
        return;
    headerMade_ = true;
    refreshHeaderView()->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    couponTableView_->addSubview(refreshHeaderView());
}

void CouponViewController::initDatasForThreeStatus()
{
    refreshData();
    // The other tabs fill the store quietly; what they answer shows when their tab is chosen.
    CouponService::refreshCouponWithStatus(1, {}, {});
    CouponService::refreshCouponWithStatus(2, {}, {});
}

void CouponViewController::refreshData()
{
    CommonRefreshTableViewController::refreshData();
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<CouponViewController> weak
        = std::static_pointer_cast<CouponViewController>(sharedController());
    const long status = currentSegIndex_;
    CouponService::refreshCouponWithStatus(
        status,
        [weak, status](bool succeeded, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            if (succeeded) {
                if (self->currentSegIndex_ == status)
                    self->showList(status);
            } else {
                self->showFailure(message);
            }
            self->refreshDataComplete();
        },
        [weak](unsigned long, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            self->showFailure(message);
            self->refreshDataComplete();
        });
}

void CouponViewController::showFailure(const std::optional<std::string>& message)
{
    const bool missing = !message || message->empty() || *message == "null" || *message == "(null)";
    presentSheet(sharedController(), missing ? std::string(kFallbackMessage) : *message);
}

void CouponViewController::showList(long status)
{
    auto& store = CouponDataManager::sharedInstance();
    auto list = store.couponArray(status);
    tableFooterView()->setHidden(list->empty());
    couponTableView_->reloadViewWithData(list, status, store.totalCoupons(status));
}

void CouponViewController::segmentValueChanged()
{
    currentSegIndex_ = segment_->selectedSegmentIndex();
    showList(currentSegIndex_);
}

std::optional<double> CouponViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return CouponCell::kRowHeight;
}

void CouponViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The row's own record: the store may have been refilled since the table was drawn.
    const auto& shown = couponTableView_->dataArray();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= shown->size())
        return;
    detailRecord_ = (*shown)[row];
    auto window = view()->window();
    if (!window)
        return;
    std::shared_ptr<ui::View> host = window;
    if (auto appWindow = std::dynamic_pointer_cast<ui::ApplicationWindow>(window))
        if (auto root = appWindow->rootViewController())
            host = root->view();
    detailView_ = CouponDetailView::initWithFrame(
        ui::Screen::mainScreen().bounds(), couponTableView_->status(), *detailRecord_);
    detailView_->setHidden(false);
    host->addSubview(detailView_);
    std::weak_ptr<CouponViewController> weak
        = std::static_pointer_cast<CouponViewController>(sharedController());
    detailView_->activityButton()->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->onClickUserButton();
        },
        ui::ControlEventTouchUpInside);
    detailView_->showFromBottom(true);
}

void CouponViewController::onClickUserButton()
{
    if (!detailView_ || detailView_->isAnimatiing() || !detailRecord_)
        return;
    detailView_->hideToBottom(true);
    // The link comes from the server: only the configured hosts' web pages open.
    if (!CouponLinkPolicy::isAllowed(detailRecord_->activityUrl) || !navigationController())
        return;
    navigationController()->pushViewController(
        HelpCenterWebViewController::initWithUrl(detailRecord_->activityUrl), true);
}
