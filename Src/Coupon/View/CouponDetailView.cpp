/*
 * Presents one coupon in a panel over a dimmed background and acts as the data source and delegate
 * of the panel's table. initWithFrame runs build, which turns the coupon into parallel lists of
 * titles and contents, takes the background, panel and table out of detailView_ by tag, and
 * connects the closing actions. The table then asks for rows and heights from those lists.
 * showFromBottom and hideToBottom move the panel and share isAnimatiing_, so one slide has to
 * finish before another begins.
 */
#include "Src/Coupon/View/CouponDetailView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Coupon/View/CouponDetailCell.h"
#include "Src/Coupon/View/CouponDetailViewS.h"

#include <cstdlib>

using namespace platform;

namespace {

// Puts a in place of the first "%@" and b in place of the next; a format with a single mark makes
// no use of b. With "100" and "40", "%@元，剩余%@元" becomes "100元，剩余40元".
std::string fill(std::string format, const std::string& a, const std::string& b = {})
{
    auto at = format.find("%@");
    if (at != std::string::npos)
        format.replace(at, 2, a);
    at = format.find("%@");
    if (at != std::string::npos)
        format.replace(at, 2, b);
    return format;
}

} // namespace

// Never empty, since each branch adds fixed text; build therefore always keeps the amount row.
std::string CouponDetailView::amountRowText(const CouponDTO& record)
{
    if (record.isWealth())
        return fill("%@元，剩余%@元", record.value, record.remainValue);
    if (!record.value.empty())
        return fill("%@元", record.value);
    return fill("%@折优惠券", record.couponDiscount);
}

// For a wealth coupon of "100" with "40" left, status 1 gives "￥100" and any other status "￥40".
// The amount row names both sums whatever the status.
std::string CouponDetailView::headerAmountText(const CouponDTO& record, long status)
{
    if (record.isWealth())
        return fill("￥%@", status == 1 ? record.value : record.remainValue);
    if (!record.value.empty())
        return fill("￥%@", record.value);
    return fill("%@折优惠券", record.couponDiscount);
}

bool CouponDetailView::showsUsageHint(const CouponDTO& record, long status)
{
    // Compared as numbers, because as text "90" would rank above "100". A string that does not
    // start with a number counts as 0, and equal sums, meaning nothing spent, give no hint. The
    // status plays no part for wealth coupons.
    if (record.isWealth())
        return std::strtod(record.value.c_str(), nullptr) > std::strtod(record.remainValue.c_str(), nullptr);
    return status == 1;
}

std::shared_ptr<CouponDetailView> CouponDetailView::initWithFrame(
    const gfx::Rect& frame, long status, const CouponDTO& data)
{
    auto view = std::shared_ptr<CouponDetailView>(new CouponDetailView(frame));
    // Kept out of the constructor because build takes shared and weak pointers to this view, which
    // needs a shared_ptr that already owns it.
    view->build(status, data);
    return view;
}

void CouponDetailView::build(long status, const CouponDTO& data)
{
    // The order here is the order of the rows on screen.
    const std::pair<const char*, std::string> candidates[] = {
        { "券       号:", data.idNo },
        { "面       额:", amountRowText(data) },
        { "券  类  型:", data.couponType },
        { "使用终端:", data.terminalType },
        { "优惠说明:", data.discountDesc },
        { "使用规则:", data.promotionLabel },
    };
    for (const auto& [title, content] : candidates)
        if (!content.empty()) {
            // The two lists grow together, so one row index serves both; a field without content
            // leaves no gap.
            titleType_.push_back(title);
            contentType_.push_back(content);
        }
    couponStatus_ = status;
    detailView_ = CouponDetailViewS::create(bounds());
    detailView_->updateDetailViewWith(data);
    auto panel = detailView_->viewWithTag(66);
    // The button stays in the panel, only hidden, so activityButton can look it up for coupons
    // without an activity page too.
    panel->viewWithTag(99)->setHidden(data.activityUrl.empty());
    addSubview(detailView_);
    auto stamp = std::static_pointer_cast<ui::ImageView>(panel->viewWithTag(33));
    stamp->setHidden(status == 0);
    // Status 1 gets the used stamp and any other non-zero status the expired one.
    if (status != 0)
        stamp->setImage(
            gfx::Image::imageNamed(status == 1 ? "coupon_used_icon_whole" : "coupon_overdue_icon_whole"));
    backgroundView_ = detailView_->viewWithTag(55);
    // The actions below are held by views that this view owns; a shared pointer in them would form
    // a cycle and keep the view alive for good.
    std::weak_ptr<CouponDetailView> weak = std::static_pointer_cast<CouponDetailView>(sharedView());
    backgroundView_->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->handleTapGes();
    }));
    // Has to be set, like couponStatus_ above, before updateDetailViewWith, which finds its labels
    // through the panel and picks the amount's colour by status.
    foregroundView_ = panel;
    auto table = std::static_pointer_cast<ui::TableView>(panel->viewWithTag(77));
    auto self = std::static_pointer_cast<CouponDetailView>(sharedView());
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->registerCellFactory(CouponDetailCell::kReuseIdentifier, [] { return CouponDetailCell::create(); });
    std::static_pointer_cast<ui::Button>(panel->viewWithTag(8))
        ->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->onClickConfirmButton();
            },
            ui::ControlEventTouchUpInside);
    hasUsageHint_ = showsUsageHint(data, status);
    if (hasUsageHint_) {
        const double w = ui::Screen::mainScreen().bounds().size.width;
        tableFooterView_ = ui::View::create({ { 0, 0 }, { w, 30 } });
        tableFooterView_->setBackgroundColor(gfx::Color::fromHex(0xF8F8F8));
        auto label = ui::Label::create({ { 5, 5 }, { w - 10, 20 } });
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setTextColor(gfx::Color::fromHex(0xCCCCCC));
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setText(std::string(kUsageHint));
        tableFooterView_->addSubview(label);
        table->setTableFooterView(tableFooterView_);
    }
    updateDetailViewWith(data);
    // Comes last, when the row lists, delegate, cell factory and footer are all in place.
    table->reloadData();
}

std::shared_ptr<ui::Button> CouponDetailView::activityButton() const
{
    return std::static_pointer_cast<ui::Button>(foregroundView_->viewWithTag(99));
}

// Rewrites only the header's name, amount and validity. The detail rows, the stamp and the usage
// hint remain as build made them from its own record. The casts are unchecked, so tags 1, 2 and 3
// in the panel must belong to labels.
void CouponDetailView::updateDetailViewWith(const CouponDTO& record)
{
    std::static_pointer_cast<ui::Label>(foregroundView_->viewWithTag(1))->setText(record.name);
    auto amount = std::static_pointer_cast<ui::Label>(foregroundView_->viewWithTag(2));
    amount->setTextColor(gfx::Color::fromHex(couponStatus_ == 0 ? 0xFF5A00 : 0x999999));
    amount->setText(headerAmountText(record, couponStatus_));
    std::static_pointer_cast<ui::Label>(foregroundView_->viewWithTag(3))
        ->setText(fill("有效期：%@-%@", record.startTime, record.endTime));
}

long CouponDetailView::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(titleType_.size());
}

std::shared_ptr<ui::TableViewCell> CouponDetailView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CouponDetailCell>(
        tableView.dequeueReusableCellWithIdentifier(CouponDetailCell::kReuseIdentifier, indexPath));
    // Also covers a dequeued cell of another type, for which the dynamic cast gives null.
    if (!cell)
        cell = CouponDetailCell::create();
    cell->setBackgroundColor(gfx::Color::fromHex(0xF8F8F8));
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->setCellWithContent(titleType_[row], contentType_[row]);
    return cell;
}

std::optional<double> CouponDetailView::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // The 14 stands for the 7 points that CouponDetailCell leaves above its text and as many
    // below, so a one-line row is 15 + 14 = 29 high.
    return CouponDetailCell::getCellHeightWithTitle(contentType_[static_cast<std::size_t>(indexPath.row)])
        + 14;
}

void CouponDetailView::showFromBottom(bool)
{
    // A call during a slide is dropped, not queued. It also keeps the centre read below from being
    // taken while the panel is displaced.
    if (isAnimatiing_)
        return;
    isAnimatiing_ = true;
    backgroundView_->setAlpha(0.1);
    const gfx::Point centre = foregroundView_->center();
    // Starts the panel one full height below its resting place: with a centre at y = 500 and a
    // height of 400 it begins at 900 and slides back to 500.
    foregroundView_->setCenter({ centre.x, centre.y + foregroundView_->bounds().size.height });
    std::weak_ptr<CouponDetailView> weak = std::static_pointer_cast<CouponDetailView>(sharedView());
    View::animateWithDuration(
        kSlideDuration,
        [weak, centre] {
            if (auto self = weak.lock()) {
                self->backgroundView_->setAlpha(0.8);
                self->foregroundView_->setCenter(centre);
                self->setHidden(false);
            }
        },
        [weak](bool) {
            // Cleared only when the slide completes; until then hideToBottom returns without doing
            // anything, so a tap on the background or the close button has no effect.
            if (auto self = weak.lock())
                self->isAnimatiing_ = false;
        });
}

void CouponDetailView::hideToBottom(bool)
{
    if (isAnimatiing_)
        return;
    isAnimatiing_ = true;
    // Stops further touches on the leaving panel from reaching its buttons, the activity button
    // included, which the isAnimatiing_ test does not cover.
    setUserInteractionEnabled(false);
    const gfx::Point centre = foregroundView_->center();
    std::weak_ptr<CouponDetailView> weak = std::static_pointer_cast<CouponDetailView>(sharedView());
    View::animateWithDuration(
        kSlideDuration,
        [weak, centre] {
            if (auto self = weak.lock()) {
                self->backgroundView_->setAlpha(0);
                self->foregroundView_->setCenter(
                    { centre.x, centre.y + self->foregroundView_->bounds().size.height });
            }
        },
        [weak, centre](bool) {
            // The locked pointer holds the view through the whole callback, even if the superview
            // held the last other reference and removeFromSuperview lets it go.
            auto self = weak.lock();
            if (!self)
                return;
            // Puts the panel back at its resting centre and the background at its shown alpha, so
            // that the displacement is not left behind as the new resting place.
            self->foregroundView_->setCenter(centre);
            self->backgroundView_->setAlpha(0.8);
            self->isAnimatiing_ = false;
            self->setHidden(true);
            self->removeFromSuperview();
        });
}

void CouponDetailView::onClickConfirmButton()
{
    hideToBottom(true);
}

void CouponDetailView::handleTapGes()
{
    hideToBottom(true);
}
