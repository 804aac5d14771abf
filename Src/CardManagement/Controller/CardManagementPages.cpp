#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Module/KVQuickPayBankCardQueryService.h"
#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"

#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/Neighbours/KVNeighbourPages.h"

#include <mutex>

using namespace platform;

void CardManagementPages::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The stand-ins first, so these replace them.
        KVNeighbourPages::registerAll();
        OpenFastInputCardNumberViewController::registerClass();
        OpenFastWithCardInfoViewController::registerClass();
        OpenFastValideCodeViewController::registerClass();
        OpenFastSuccessViewController::registerClass();
        KVNewBankManageRootViewController::registerClass();
        // The transfer form's card picker lists the user's own cards through the contract query.
        KVTransferReceiveBankCardViewController::setOwnCardsQuery(
            [](std::weak_ptr<KVQuickPayBankCardQueryDelegate> delegate) {
                KVQuickPayBankCardQueryService query;
                query.delegate = std::move(delegate);
                query.quickPayBankCardQueryRequest();
            });
    });
}

std::shared_ptr<ui::ViewController> CardManagementPages::addCardPage(
    const std::optional<std::string>& businessType, const std::string& fastCardType)
{
    registerAll();
    Config::currentConfig().setFastCardType(fastCardType);
    auto page = OpenFastInputCardNumberViewController::create();
    page->setBusinessType(businessType);
    return page;
}

std::shared_ptr<ui::Button> CardManagementPages::actionButton(
    const gfx::Rect& frame, const std::string& title)
{
    auto button = ui::Button::create(frame, ui::ButtonType::Custom);
    button->setTitle(title);
    button->setTitleColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    button->setBackgroundImage(gfx::Image::imageNamed("button_normal"));
    button->setBackgroundImage(gfx::Image::imageNamed("button_pressed"), ui::ControlStateHighlighted);
    button->setBackgroundImage(gfx::Image::imageNamed("bank_button_disable"), ui::ControlStateDisabled);
    button->layer().setCornerRadius(4);
    // Without the artwork the button shows in the colour.
    if (!gfx::Image::imageNamed("button_normal"))
        button->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    return button;
}

void CardManagementPages::setActionEnabled(ui::Button& button, bool enabled)
{
    button.setEnabled(enabled);
    // Without the artwork the state shows in the colour.
    if (!gfx::Image::imageNamed("button_normal"))
        button.setBackgroundColor(gfx::Color::fromHex(enabled ? 0x228FFF : 0xB8C7D6));
}

std::shared_ptr<ui::View> CardManagementPages::encryptionNote(const gfx::Rect& frame)
{
    auto strip = ui::View::create(frame);
    strip->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    const std::string text = "信息已加密，仅用于银行验证";
    const auto font = gfx::Font::systemFontOfSize(12);
    const double w = gfx::TextLayout::sizeOfLine(text, font).width;
    const double width = frame.size.width;
    auto icon = ui::ImageView::create({ { (width - w) * 0.5 - 6, 2 }, { 13, 16 } });
    icon->setImage(gfx::Image::imageNamed("cm_safeIcon"));
    strip->addSubview(icon);
    auto label = ui::Label::create({ { (width - w) * 0.5 + 10, 2 }, { w, 16 } });
    label->setText(text);
    label->setFont(font);
    label->setTextColor(gfx::Color::colorWithRed(202 / 255.0, 202 / 255.0, 202 / 255.0));
    strip->addSubview(label);
    return strip;
}

void CardManagementPages::paintBackground(ui::View& view)
{
    view.setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
}
