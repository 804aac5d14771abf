#include "Src/Fund/Import/View/FundSelectImportView.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

using namespace platform;

std::shared_ptr<FundSelectImportView> FundSelectImportView::initWithOwner(
    std::weak_ptr<ui::TextFieldDelegate> owner, std::function<void()> changed)
{
    const double width = ui::Screen::mainScreen().bounds().size.width - 10;
    auto view = std::shared_ptr<FundSelectImportView>(new FundSelectImportView({ { 0, 0 }, { width, 90 } }));
    view->setBackgroundColor(gfx::Color::whiteColor());
    auto field = ui::TextField::create({ { 10, 15 }, { width - 20, 40 } });
    field->setBackground(gfx::Image::imageNamed("alert_textfeild_bg.png"));
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setDelegate(std::move(owner));
    field->setKeyboardType(ui::KeyboardType::DecimalPad);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setFont(gfx::Font::systemFontOfSize(16));
    field->setPlaceholder(Bundle::main().localizedString("Amount (￥100 or more)", "请输入转入金额"));
    field->setAccessibilityIdentifier("fundImport.amount");
    field->addAction(
        [changed](ui::Control&) {
            if (changed)
                changed();
        },
        ui::ControlEventEditingChanged);
    view->addSubview(field);
    view->purchaseMoneyTextField_ = field;
    return view;
}
