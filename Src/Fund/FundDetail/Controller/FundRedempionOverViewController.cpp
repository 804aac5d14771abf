/*
 * Builds the page that reports how a transfer-out ended. The creator picks the type, fills the
 * public strings and only then shows the page, because the strings are read when the view loads
 * and later changes do not reach the labels. The type decides the wording through texts(), and
 * also the icon, fonts, colours and button position. The one way on is the button, which looks
 * through the navigation stack for the fund home page.
 */
#include "Src/Fund/FundDetail/Controller/FundRedempionOverViewController.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cstdio>
#include <mutex>

using namespace platform;

std::shared_ptr<FundRedempionOverViewController> FundRedempionOverViewController::initWithFundRedempionType(
    int type)
{
    static std::once_flag once;
    // Registers on the first creation, once even with several threads. The factory must not run
    // inside registerType: it would enter call_once again on the same flag and never return. Pages
    // it makes are of type 2 with empty strings.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FundRedempionOverViewController>(
            kClassName, "", [] { return initWithFundRedempionType(2); });
    });
    return std::shared_ptr<FundRedempionOverViewController>(new FundRedempionOverViewController(type));
}

FundRedempionOverViewController::FundRedempionOverViewController(int type)
    : fundRedempionType_(type)
{
    setIsHidenBackBtn(true);
    setTitle("转出");
}

std::pair<std::string, std::string> FundRedempionOverViewController::texts(int type,
    const std::string& redemptionMount, const std::string& cardNo, const std::string& bankName,
    const std::string& withdrawDes, const std::string& errorMessage)
{
    // Type 1 inserts the amount exactly as given, so the caller formats it; type 0 parses and
    // prints it again with two decimals, "12.5" becoming "12.50". Testing for 1 and then for
    // anything but 0 sends unknown types to the failure text.
    if (type == 1)
        return { "转出成功", "已将" + redemptionMount + "元赎回到您的普路摩账户中" };
    if (type != 0)
        return { "转出失败", errorMessage };
    const double amount = Text::doubleValue(redemptionMount);
    // A card number shorter than four characters is shown whole.
    const long length = Text::length(cardNo);
    // Ten characters "6222021234" are cut from position 6, which gives "1234".
    const std::string tail = length > 4 ? Text::substringFrom(cardNo, length - 4) : cardNo;
    char first[160];
    std::snprintf(first, sizeof first, "申请转出%.2f元已提交，等待银行处理", amount);
    char second[512];
    // snprintf bounds the write: a line longer than 511 bytes, from a long bank name or
    // description, is cut to fit.
    std::snprintf(second, sizeof second, "已向银行提交申请转出%.2f元到尾号%s的%s账户,%s", amount,
        tail.c_str(), bankName.c_str(), withdrawDes.c_str());
    return { first, second };
}

void FundRedempionOverViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    view()->setBackgroundColor(gfx::Color::whiteColor());
    const double width = view()->bounds().size.width;
    auto panel = ui::View::create({ { 5, 80 }, { width - 10, 260 } });
    panel->setBackgroundColor(gfx::Color::whiteColor());
    auto icon = ui::ImageView::create({ { 15, 15 }, { 30, 30 } });
    // Comes down to success for 0 and 1 and failure for the rest, the same split as in texts();
    // change both together.
    icon->setImage(
        gfx::Image::imageNamed(fundRedempionType_ == 2 || (fundRedempionType_ != 0 && fundRedempionType_ != 1)
                ? "redeem_fail.png"
                : "redeem_success.png"));
    panel->addSubview(icon);
    // The arguments after the type are all strings, so two swapped ones still compile; keep the
    // order of the declaration.
    const auto [title, detail]
        = texts(fundRedempionType_, redemptionMount, cardNo, bankName, withdrawDes, errorMessage);
    auto titleLabel = ui::Label::create({ { 55, 15 }, { width - 80, 30 } });
    titleLabel->setText(title);
    titleLabel->setFont(gfx::Font::boldSystemFontOfSize(16));
    titleLabel->setTextColor(
        fundRedempionType_ == 0 ? gfx::Color(68 / 255.0, 68 / 255.0, 68 / 255.0) : gfx::Color::grayColor());
    titleLabel->setNumberOfLines(0);
    titleLabel->setAccessibilityIdentifier("fundOver.title");
    panel->addSubview(titleLabel);
    auto detailLabel = ui::Label::create({ { 55, 50 }, { width - 80, 80 } });
    detailLabel->setText(detail);
    detailLabel->setFont(
        fundRedempionType_ == 0 ? gfx::Font::systemFontOfSize(15) : gfx::Font::boldSystemFontOfSize(16));
    detailLabel->setTextColor(fundRedempionType_ == 0 ? gfx::Color(112 / 255.0, 112 / 255.0, 112 / 255.0)
                                                      : gfx::Color::grayColor());
    detailLabel->setNumberOfLines(0);
    detailLabel->setAccessibilityIdentifier("fundOver.detail");
    panel->addSubview(detailLabel);
    // The detail label ends at y 130, so both positions clear it, and the lower one ends at 210
    // inside the panel's 260.
    auto next = ui::Button::create({ { 10, fundRedempionType_ == 0 ? 170.0 : 145.0 }, { width - 30, 40 } });
    next->setTitle(std::string("确定"));
    next->setTitleColor(gfx::Color::whiteColor());
    next->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    next->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_able_pressed.png"), ui::ControlStateHighlighted);
    next->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    next->setAccessibilityIdentifier("fundOver.next");
    // Held weakly because the page's view holds the button and the button holds the action; a
    // strong pointer would close a cycle and keep the page alive.
    std::weak_ptr<FundRedempionOverViewController> weak
        = std::static_pointer_cast<FundRedempionOverViewController>(sharedController());
    next->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->buttonPressed();
        },
        ui::ControlEventTouchUpInside);
    panel->addSubview(next);
    view()->addSubview(panel);
}

void FundRedempionOverViewController::buttonPressed()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers())
        if (KVPageClassRegistry::isMemberOfClass(*page, "KVFundHomeViewController")) {
            // Popping changes the stack being walked, so the loop has to end here. The search runs
            // from the bottom and takes the first match; with no match nothing is popped.
            navigation->popToViewController(page, true);
            return;
        }
}
