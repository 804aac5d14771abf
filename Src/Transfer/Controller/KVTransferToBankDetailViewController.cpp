/*
 * Draws the progress page shown after a transfer to a bank card as a one-row table whose cell is
 * built in code. viewDidLoad first shows what the order record already holds, then getOrderPayType
 * asks the service for the order's times, writes them into that record and reloads the table. A
 * reload builds a new panel from the record, so the record is the link between the reply and the
 * screen. It has to be set before the view loads, because viewDidLoad starts the request and
 * without a record nothing is asked.
 */
#include "Src/Transfer/Controller/KVTransferToBankDetailViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/Model/KVTransferToBankCardHistoryListService.h"

#include <mutex>

using namespace platform;
namespace support = KVTransferRequestSupport;

namespace {

// The panel the page draws in place of its interface file: the pay time (tag 100), the arrival notice
// (tag 102) and "完成" (tag 101).
std::shared_ptr<ui::TableViewCell> tdPanel()
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto cell
        = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "KVTransferToBankStatusCellIdentifier");
    cell->setBackgroundColor(gfx::Color::clearColor());
    // The white box ends at 15 + 200 = 215. The button lies below it on the content view and ends
    // at 240 + 41 = 281, so both fit the fixed row height of 300; anything placed lower needs that
    // height raised too.
    auto box = ui::View::create({ { 10, 15 }, { W - 20, 200 } });
    box->setBackgroundColor(gfx::Color::whiteColor());
    cell->contentView()->addSubview(box);
    auto caption = [&](const char* text, double y, gfx::Color color) {
        auto label = ui::Label::create({ { 30, y }, { W - 81, 21 } });
        label->setText(std::string(text));
        label->setFont(gfx::Font::systemFontOfSize(15));
        label->setTextColor(color);
        box->addSubview(label);
    };
    const auto green = gfx::Color::colorWithRed(27 / 255.0, 207 / 255.0, 57 / 255.0);
    const auto orange = gfx::Color::colorWithRed(1.0, 165 / 255.0, 0);
    caption("支付成功", 20, green);
    auto time = ui::Label::create({ { 30, 44 }, { W - 81, 18 } });
    time->setTag(100);
    time->setFont(gfx::Font::systemFontOfSize(13));
    time->setTextColor(gfx::Color::colorWithWhite(0.6));
    box->addSubview(time);
    caption("银行处理中", 90, orange);
    // Font and height are left to cellForRowAtIndexPath, which knows the text. It finds the views
    // by tag, so 100, 101 and 102 must stay the same on both sides.
    auto notice = ui::Label::create({ { 30, 114 }, { W - 81, 18 } });
    notice->setTag(102);
    notice->setTextColor(gfx::Color::colorWithWhite(0.6));
    box->addSubview(notice);
    auto done = ui::Button::create({ { 14, 240 }, { W - 28, 41 } }, ui::ButtonType::Custom);
    done->setTag(101);
    done->setTitle(std::string("完成"));
    done->setTitleColor(gfx::Color::whiteColor());
    done->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"));
    // The title is white, so without the image it needs a coloured background to be readable on
    // the light page.
    if (!done->backgroundImageForState(ui::ControlStateNormal))
        done->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    done->setAccessibilityIdentifier("transfer.progress.finish");
    cell->contentView()->addSubview(done);
    return cell;
}

} // namespace

std::shared_ptr<KVTransferToBankDetailViewController> KVTransferToBankDetailViewController::create()
{
    registerClass();
    // The constructor is protected, which rules out std::make_shared, so the object is made with
    // new inside this member.
    return std::shared_ptr<KVTransferToBankDetailViewController>(new KVTransferToBankDetailViewController());
}

void KVTransferToBankDetailViewController::registerClass()
{
    static std::once_flag once;
    // create() calls registerClass() each time and the factory calls create(), so the once flag
    // keeps this to one registration. The factory must not run while registerType is still inside
    // call_once, or it would wait on the same flag.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferToBankDetailViewController>(
            kClassName, "", [] { return KVTransferToBankDetailViewController::create(); });
    });
}

KVTransferToBankDetailViewController::KVTransferToBankDetailViewController()
{
    setIsHidenBackBtn(true);
}

void KVTransferToBankDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    setTitle("转账进度");
    view()->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    myTableView_ = ui::TableView::create({ { 0, 64 }, { screen.width, screen.height - 64 } });
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myTableView_->setBackgroundColor(gfx::Color::clearColor());
    auto page = std::static_pointer_cast<KVTransferToBankDetailViewController>(sharedController());
    myTableView_->setDataSource(page);
    myTableView_->setDelegate(page);
    view()->addSubview(myTableView_);
    // This first load shows the panel at once, with the times the record already has or with empty
    // labels.
    myTableView_->reloadData();
    getOrderPayType();
}

void KVTransferToBankDetailViewController::viewDidAppear(bool animated)
{
    setPageTitle("转账-转账到银行卡-转账进度");
    CommonViewController::viewDidAppear(animated);
}

void KVTransferToBankDetailViewController::getOrderPayType()
{
    // The checks come before the overlay goes up, since only the two reply handlers take it down
    // again.
    if (!overInfoDTO_ || support::isMissing(overInfoDTO_->outOrderNo))
        return;
    displayImageGifOverFlowView(sharedController());
    // The handlers hold the page weakly: a reply that comes after the page is gone finds nothing
    // to lock and is dropped.
    std::weak_ptr<KVTransferToBankDetailViewController> weak
        = std::static_pointer_cast<KVTransferToBankDetailViewController>(sharedController());
    KVTransferToBankCardHistoryListService::transferOrderDetailInfoRequest(
        overInfoDTO_->outOrderNo,
        [weak](const Value& reply) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            const Value& data = reply["responseData"];
            // The reply goes into the record and not into the labels, because the reload replaces
            // the cell together with its labels.
            s->overInfoDTO_->paySuccessTime = support::replyText(data, "createTime");
            s->overInfoDTO_->overStatusInfo = support::replyText(data, "noticeTime");
            s->myTableView_->reloadData();
        },
        [weak](const std::string&, const std::string& message) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            // A failure leaves both times in the record as they were, so the reload keeps the
            // earlier text.
            presentSheet(s->sharedController(), message);
            s->myTableView_->reloadData();
        });
}

std::shared_ptr<ui::TableViewCell> KVTransferToBankDetailViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    // The cell is built anew and not reused, so its button gets the action exactly once. A
    // recycled cell would collect one more action per reload and run payFinish several times on a
    // tap.
    auto cell = tdPanel();
    auto frame = cell->frame();
    cell->setFrame({ frame.origin, { W, frame.size.height } });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (auto time = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(100)))
        time->setText(overInfoDTO_ ? overInfoDTO_->paySuccessTime : std::string());
    if (auto notice = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(102))) {
        const std::string text = overInfoDTO_ ? overInfoDTO_->overStatusInfo : std::string();
        gfx::TextAttributes attributes;
        attributes.font = gfx::Font::systemFontOfSize(16);
        // The notice may need several lines, so its height is measured with the label's own
        // 16-point font and width; on a screen 320 wide that is 320 - 81 = 239.
        const auto size
            = gfx::TextLayout::boundingSize(gfx::AttributedString(text, attributes), { W - 81, 2000 });
        const auto at = notice->frame().origin;
        notice->setFrame({ at, { W - 81, size.height } });
        notice->setFont(gfx::Font::systemFontOfSize(16));
        notice->setText(text);
        notice->setNumberOfLines(0);
        notice->setLineBreakMode(gfx::LineBreakMode::CharWrap);
        notice->sizeToFit();
    }
    if (auto done = std::dynamic_pointer_cast<ui::Button>(cell->viewWithTag(101))) {
        std::weak_ptr<KVTransferToBankDetailViewController> weak
            = std::static_pointer_cast<KVTransferToBankDetailViewController>(sharedController());
        done->addAction(
            [weak](ui::Control&) {
                if (auto s = weak.lock())
                    s->payFinish();
            },
            ui::ControlEventTouchUpInside);
    }
    return cell;
}

void KVTransferToBankDetailViewController::payFinish()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers())
        if (auto home = std::dynamic_pointer_cast<TransferAccountsHomepageViewController>(page)) {
            // The flag has to be set before the pop, so it is up when the home page appears. The
            // return also ends the loop before it reads on in a stack the pop has changed.
            home->setIsNeedRefresh(true);
            navigation->popToViewController(home, true);
            return;
        }
    // Opened without a transfer home (a web unit's form): the root, so the page without a back
    // button is never a dead end.
    navigation->popToRootViewControllerAnimated(true);
}
