#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"

#include "KVCommonLibs/KVShared/Popup/KWPopoverView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Fund/Import/Model/DateConversionWeek.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cstdio>
#include <mutex>

using namespace platform;

std::shared_ptr<FundPurchaseSuccessViewController> FundPurchaseSuccessViewController::initWithProfitTime(
    const std::string& profitTime, const std::string& purchaseMoney)
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FundPurchaseSuccessViewController>(
            kClassName, "", [] { return initWithProfitTime("", ""); });
    });
    return std::shared_ptr<FundPurchaseSuccessViewController>(
        new FundPurchaseSuccessViewController(profitTime, purchaseMoney));
}

FundPurchaseSuccessViewController::FundPurchaseSuccessViewController(
    std::string profitTime, std::string purchaseMoney)
    : profitTime_(std::move(profitTime))
    , purchaseMoney_(std::move(purchaseMoney))
{
    setTitle("转入成功");
    setIsHidenBackBtn(true);
}

std::shared_ptr<FundPurchaseSuccessViewController> FundPurchaseSuccessViewController::self()
{
    return std::static_pointer_cast<FundPurchaseSuccessViewController>(sharedController());
}

std::string FundPurchaseSuccessViewController::dayText(const std::string& date)
{
    return DateConversionWeek::monthDay(date) + "(" + DateConversionWeek::getWeekWithDateString(date) + ")";
}

FundPurchaseSuccessViewController::Rows FundPurchaseSuccessViewController::rows(
    const std::string& profitTime, const std::string& purchaseMoney, const std::string& today)
{
    Rows rows;
    char amount[64];
    std::snprintf(amount, sizeof amount, "成功转入%.2f元", Text::doubleValue(purchaseMoney));
    rows.amount = amount;
    rows.today = DateConversionWeek::monthDay(today) + "(今天)";
    // Without a known arrival day the rows show no dates rather than a made-up one.
    auto start = DateConversionWeek::dayBefore(profitTime);
    if (start) {
        rows.start = dayText(*start);
        rows.arrival = dayText(profitTime);
    }
    return rows;
}

// The fund page's reading of the draw's codes and amounts is the reward service's.
std::string FundPurchaseSuccessViewController::contentTypeForResultCode(
    const std::optional<std::string>& code)
{
    return RedPacketService::cardTypeForResultCode(code, true);
}

std::string FundPurchaseSuccessViewController::moneyText(const std::string& ticketAmount)
{
    return RedPacketService::moneyText(ticketAmount);
}

void FundPurchaseSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    const double width = view()->bounds().size.width;
    purchaseBackView_ = ui::View::create({ { 5, 74 }, { width - 10, 330 } });
    purchaseBackView_->setBackgroundColor(gfx::Color::whiteColor());
    auto steps = ui::ImageView::create({ { 20, 20 }, { 16, 160 } });
    steps->setImage(gfx::Image::imageNamed("steptImage_icon.png"));
    purchaseBackView_->addSubview(steps);
    const std::string today
        = DateFormatter::string(Date::fromTimeIntervalSince1970(Clock::current().now()), "yyyy-MM-dd");
    const Rows texts = rows(profitTime_, purchaseMoney_, today);
    struct Line {
        std::string first;
        std::string second;
        std::uint32_t firstColour;
        std::uint32_t secondColour;
        const char* id;
    };
    const Line lines[] = { { texts.amount, texts.today, 0xff5a00, 0xff5a00, "fundSuccess.amount" },
        { "开始计算收益", texts.start, 0x111111, 0x666666, "fundSuccess.start" },
        { "收益到账", texts.arrival, 0x111111, 0x666666, "fundSuccess.arrival" } };
    double y = 18;
    for (const auto& line : lines) {
        auto first = ui::Label::create({ { 50, y }, { width - 80, 18 } });
        first->setText(line.first);
        first->setFont(gfx::Font::systemFontOfSize(14));
        first->setTextColor(gfx::Color::fromHex(line.firstColour));
        purchaseBackView_->addSubview(first);
        auto second = ui::Label::create({ { 50, y + 20 }, { width - 80, 16 } });
        second->setText(line.second);
        second->setFont(gfx::Font::systemFontOfSize(12));
        second->setTextColor(gfx::Color::fromHex(line.secondColour));
        second->setAccessibilityIdentifier(line.id);
        purchaseBackView_->addSubview(second);
        y += 62;
    }
    std::weak_ptr<FundPurchaseSuccessViewController> weak = self();
    helpButton_ = ui::Button::create({ { 20, y }, { 20, 20 } });
    helpButton_->setImage(gfx::Image::imageNamed("icon_Realname.png"));
    helpButton_->setTitle(std::string("?"));
    helpButton_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    helpButton_->setAccessibilityIdentifier("fundSuccess.help");
    helpButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->helpButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    purchaseBackView_->addSubview(helpButton_);
    completeButton_ = ui::Button::create({ { 10, y + 50 + 20 }, { width - 30, 40 } });
    completeButton_->setTitle(std::string("完成"));
    completeButton_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(15));
    completeButton_->setTitleColor(gfx::Color::whiteColor());
    completeButton_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    completeButton_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    completeButton_->setAccessibilityIdentifier("fundSuccess.complete");
    completeButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->completeButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    purchaseBackView_->addSubview(completeButton_);
    view()->addSubview(purchaseBackView_);
}

void FundPurchaseSuccessViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    redPacketService_.delegate = self();
    redPacketService_.beginGetShowCYNRedPacketConnectViewRequest(orderNo_);
}

void FundPurchaseSuccessViewController::getShowCYNRedPacketConnectViewInfoResult(
    bool result, bool showCYNRedPacketConnectView, const std::optional<std::string>& activeCode)
{
    if (!result || !showCYNRedPacketConnectView)
        return;
    activeCode_ = activeCode.value_or("");
    // One prompt at a time: a later positive answer takes the earlier one's place.
    if (redPacketConnectView_)
        redPacketConnectView_->removeFromSuperview();
    std::weak_ptr<FundPurchaseSuccessViewController> weak = self();
    const double x = (view()->bounds().size.width - 180) / 2;
    const double y = helpButton_->frame().origin.y + helpButton_->frame().size.height + 10;
    redPacketConnectView_ = RedPacketConnectView::initWithFrame(
        { { x, y }, { 320, 30 } },
        [weak] {
            if (auto page = weak.lock())
                page->beginGetRedPacketCYNResultRequestAfterDelay();
        },
        1);
    purchaseBackView_->addSubview(redPacketConnectView_);
}

void FundPurchaseSuccessViewController::beginGetRedPacketCYNResultRequestAfterDelay()
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<FundPurchaseSuccessViewController> weak = self();
    DispatchQueue::main().after(kDrawDelay, [weak] {
        if (auto page = weak.lock())
            page->beginGetRedPacketCYNResultRequest();
    });
}

void FundPurchaseSuccessViewController::beginGetRedPacketCYNResultRequest()
{
    redPacketService_.delegate = self();
    redPacketService_.beginGetCYNRedPacketResultRequest(activeCode_, orderNo_);
}

void FundPurchaseSuccessViewController::getCYNRedPacketResultInfoResult(bool result,
    const std::optional<std::string>& ticketCode, const std::optional<std::string>& ticketAmount,
    const std::optional<std::string>&)
{
    removeImageGifOverFlowView(sharedController());
    const std::string type = contentTypeForResultCode(result ? ticketCode : std::nullopt);
    redPacketContentView_ = RedPacketContentView::initWithFrame(view()->frame(),
        RedPacketContentView::pageActions(std::weak_ptr<FundPurchaseSuccessViewController>(self())), type);
    if (type == "01" && redPacketContentView_->moneyLabel())
        redPacketContentView_->moneyLabel()->setText(moneyText(ticketAmount.value_or("0")));
    dismissPopover();
    popView_ = KWPopoverView::initWithFrame();
    const auto size = view()->bounds().size;
    popView_->showPopoverAtPoint({ size.width / 2, size.height / 2 }, *view(), redPacketContentView_);
}

void FundPurchaseSuccessViewController::helpButtonPressed()
{
    auto helper = KVPageClassRegistry::makePage("HelperViewController");
    if (!helper || !navigationController())
        return;
    helper->setTitle("澄苑相关");
    navigationController()->pushViewController(helper, true);
}

void FundPurchaseSuccessViewController::popToFirst(const std::vector<std::string>& classNames)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers())
        for (const auto& name : classNames)
            if (KVPageClassRegistry::isMemberOfClass(*page, name)) {
                navigation->popToViewController(page, true);
                return;
            }
    navigation->popToRootViewControllerAnimated(true);
}

void FundPurchaseSuccessViewController::completeButtonPressed()
{
    if (isFromLicai_)
        popToFirst({ "LicaiBuyWebViewController" });
    else
        popToFirst({ "KVFundHomeViewController", "KVFundLoanRootViewController" });
}

void FundPurchaseSuccessViewController::finishAction()
{
    popToFirst({ "KVFundHomeViewController" });
    dismissPopover();
}

void FundPurchaseSuccessViewController::shareToOthers()
{
    RedPacketContentView::shareRechargeDraw();
}

void FundPurchaseSuccessViewController::refreshViewAction()
{
    dismissPopover();
    beginGetRedPacketCYNResultRequest();
}

void FundPurchaseSuccessViewController::dismissPopover()
{
    if (popView_)
        popView_->dismiss();
    popView_.reset();
}
