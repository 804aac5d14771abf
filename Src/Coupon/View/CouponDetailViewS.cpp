#include "Src/Coupon/View/CouponDetailViewS.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Src/Coupon/Model/CouponDTO.h"

using namespace platform;

std::shared_ptr<CouponDetailViewS> CouponDetailViewS::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<CouponDetailViewS>(new CouponDetailViewS(frame));
    view->build();
    return view;
}

void CouponDetailViewS::build()
{
    setBackgroundColor(gfx::Color::clearColor());
    auto background = ui::View::create(bounds());
    background->setTag(55);
    background->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.6));
    addSubview(background);
    auto panel = ui::View::create(gfx::Rect {});
    panel->setTag(66);
    panel->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(panel);
    auto name = ui::Label::create();
    name->setTag(1);
    name->setFont(gfx::Font::boldSystemFontOfSize(16));
    name->setTextColor(gfx::Color::fromHex(0x333333));
    panel->addSubview(name);
    auto amount = ui::Label::create();
    amount->setTag(2);
    amount->setFont(gfx::Font::boldSystemFontOfSize(24));
    panel->addSubview(amount);
    auto validity = ui::Label::create();
    validity->setTag(3);
    validity->setFont(gfx::Font::systemFontOfSize(12));
    validity->setTextColor(gfx::Color::fromHex(0x999999));
    panel->addSubview(validity);
    auto stamp = ui::ImageView::create(gfx::Rect {});
    stamp->setTag(33);
    panel->addSubview(stamp);
    auto table = ui::TableView::create(gfx::Rect {}, ui::TableViewStyle::Plain);
    table->setTag(77);
    panel->addSubview(table);
    auto close = ui::Button::create();
    close->setTag(8);
    close->setTitle(std::string("×"));
    close->setTitleColor(gfx::Color::fromHex(0x999999));
    close->titleLabel()->setFont(gfx::Font::systemFontOfSize(24));
    close->setAccessibilityIdentifier("coupon.detail.close");
    panel->addSubview(close);
    auto activity = ui::Button::create();
    activity->setTag(99);
    activity->setTitle(std::string("查看活动详情"));
    activity->setTitleColor(gfx::Color::whiteColor());
    activity->setBackgroundColor(gfx::Color::fromHex(0xFF5A00));
    activity->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    activity->setAccessibilityIdentifier("coupon.detail.activity");
    panel->addSubview(activity);
    setNeedsLayout();
}

void CouponDetailViewS::updateDetailViewWith(const CouponDTO& record)
{
    panelHeight_ = record.activityUrl.empty() ? 270 : 315;
    setNeedsLayout();
    layoutIfNeeded();
}

void CouponDetailViewS::layoutSubviews()
{
    View::layoutSubviews();
    const auto size = bounds().size;
    viewWithTag(55)->setFrame(bounds());
    auto panel = viewWithTag(66);
    panel->setFrame({ { 0, size.height - panelHeight_ }, { size.width, panelHeight_ } });
    panel->viewWithTag(1)->setFrame({ { 15, 15 }, { size.width - 110, 20 } });
    panel->viewWithTag(2)->setFrame({ { 15, 40 }, { size.width - 110, 30 } });
    panel->viewWithTag(3)->setFrame({ { 15, 74 }, { size.width - 30, 16 } });
    panel->viewWithTag(33)->setFrame({ { size.width - 100, 20 }, { 70, 70 } });
    panel->viewWithTag(8)->setFrame({ { size.width - 40, 5 }, { 35, 35 } });
    const bool activity = panelHeight_ > 270;
    panel->viewWithTag(99)->setFrame({ { 15, panelHeight_ - 45 }, { size.width - 30, 36 } });
    panel->viewWithTag(77)->setFrame(
        { { 0, 100 }, { size.width, panelHeight_ - 100 - (activity ? 50 : 5) } });
}
