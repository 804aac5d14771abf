#include "Src/CardManagement/View/KVBankCardView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<KVBankCardView> KVBankCardView::initWithFrame(
    const gfx::Rect& frame, std::weak_ptr<CommonViewOwner> owner, AddAction addBankCardAction)
{
    auto view = std::shared_ptr<KVBankCardView>(new KVBankCardView(frame));
    view->setOwner(std::move(owner));
    view->addBankCardAction_ = std::move(addBankCardAction);
    view->build();
    return view;
}

void KVBankCardView::build()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    setBackgroundColor(gfx::Color::colorWithWhite(0.96));
    auto table = tpGroupTableView();
    table->setFrame({ { 10, 15 }, { screen.width - 30, screen.height - 109 } });
    table->setContentInset({ 0, 0, 0, 0 });
    table->setTableFooterView(footView());
    addSubview(table);
}

const std::shared_ptr<ui::View>& KVBankCardView::footView()
{
    if (footView_)
        return footView_;
    const double W = ui::Screen::mainScreen().bounds().size.width;
    footView_ = ui::View::create({ { 0, 0 }, { W - 30, 110 } });
    footView_->setBackgroundColor(gfx::Color::clearColor());
    addButton_ = ui::Button::create({ { 0, 60 }, { W - 30, 40 } }, ui::ButtonType::Custom);
    addButton_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button"));
    addButton_->setBackgroundImage(
        gfx::Image::imageNamed("KVnext_button_pressed"), ui::ControlStateHighlighted);
    if (!gfx::Image::imageNamed("KVnext_button"))
        addButton_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    addButton_->setTitle(std::string("添加一张银行卡"));
    addButton_->setTitleColor(gfx::Color::whiteColor());
    addButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    addButton_->addSubview(ui::ImageView::create({ { 80, 14.5 }, { 11, 11 } }));
    std::weak_ptr<KVBankCardView> weak = std::static_pointer_cast<KVBankCardView>(sharedView());
    addButton_->addAction(
        [weak](ui::Control&) {
            auto view = weak.lock();
            if (view && view->addBankCardAction_) {
                auto action = view->addBankCardAction_;
                action();
            }
        },
        ui::ControlEventTouchUpInside);
    footView_->addSubview(addButton_);
    return footView_;
}
