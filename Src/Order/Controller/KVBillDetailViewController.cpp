/*
 * Shows the detail of one bill in a three-section table and lets the user pay it, follow its
 * progress or refund, and share it as a picture. The bill mode and the info object set by the
 * opener decide how the detail is fetched; the resulting detail object then drives the rows, the
 * bottom row and the pay bar. Paying runs from a request for order text through the payment SDK to
 * a callback that reports the event and returns to an earlier page. Sharing runs from a table
 * snapshot and its upload through a chooser and a text view. Asynchronous callbacks hold the page
 * weakly.
 */
#include "Src/Order/Controller/KVBillDetailViewController.h"

#include "KVCommonLibs/KVBase/Controller/KVUIBarButtonItem.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Renderer.h"
#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/Transfer/Model/KVTransferRefreshablePage.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVBillDetailPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Src/Order/Controller/RefundDetailsViewController.h"
#include "Src/Order/Model/KVBillDetailRepayService.h"
#include "Src/Order/Model/KVBillKindHooks.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/KVBillDetailService.h"
#include "Src/Order/Model/OrderItemDataSource.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::gfx::Color;

namespace {

// Used both to measure a value and to draw it; if the two differed, the row heights would no
// longer fit the text.
constexpr double kContentFont = 13;

// Lays the text out in a throwaway label with unlimited lines, so the result follows the same
// wrapping as the labels that show it.
platform::gfx::Size measure(const std::string& text, double font, double width)
{
    auto label = platform::ui::Label::create({ 0, 0, width, 0 });
    label->setFont(platform::gfx::Font::systemFontOfSize(font));
    label->setNumberOfLines(0);
    label->setText(text);
    return label->sizeThatFits({ width, 1000 });
}

// Width of the title on one line. The font size of 14 has to stay equal to the one contentCell
// draws titles with, because the space left for the value is derived from this width.
double titleWidth(const std::string& title)
{
    auto label = platform::ui::Label::create();
    label->setFont(platform::gfx::Font::systemFontOfSize(14));
    label->setText(title);
    return label->sizeThatFits({ 1e6, 21 }).width;
}

// The content row's height: a content under one line counts as 21 points.
double contentRowHeight(const std::string& title, const std::string& content)
{
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    // The width must equal contentCell's contentWidth, or the text wraps differently when drawn.
    // On a 375 point screen with a 60 point title both come to 235.
    const double measured = measure(content, kContentFont, width - 15 - titleWidth(title) - 50 - 15).height;
    // A measured height of 16 counts as 21 and gives a row of 34; a measured 31 becomes 36 and
    // gives a row of 49.
    const double height = measured < 21 ? 21 : measured + 5;
    return height - 21 + 34;
}

// Adds the label to the parent before returning it, so callers only set what differs, such as text
// or alignment.
std::shared_ptr<platform::ui::Label> addLabel(
    platform::ui::View& parent, platform::gfx::Rect frame, double font, std::uint32_t colour)
{
    auto label = platform::ui::Label::create(frame);
    label->setFont(platform::gfx::Font::systemFontOfSize(font));
    label->setTextColor(Color::fromHex(colour));
    label->setBackgroundColor(Color::clearColor());
    parent.addSubview(label);
    return label;
}

void addLine(platform::ui::View& parent, double y, double width)
{
    auto line = platform::ui::View::create({ 0, y, width, 0.5 });
    line->setBackgroundColor(Color::fromHex(0xDDDDDD));
    parent.addSubview(line);
}

// Lays out the summary row at fixed positions that assume the 130 points heightForRowAtIndexPath
// gives it.
std::shared_ptr<platform::ui::TableViewCell> topCell(const KVBillDetailDTO& detail, const std::string& icon)
{
    using namespace platform;
    auto cell
        = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "KVBillDetaiTopTableViewCellIdentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto& content = *cell->contentView();
    if (Text::hasPrefix(icon, "http")) {
        auto image = EGOImageView::create({ 15, 20, 40, 40 });
        image->setImageURL(icon);
        content.addSubview(image);
    } else if (!icon.empty()) {
        // A built-in name shows that picture; no icon address shows none.
        auto image = ui::ImageView::create({ 15, 20, 40, 40 });
        image->setImage(gfx::Image::imageNamed(icon));
        content.addSubview(image);
    }
    addLabel(content, { 65, 29, width - 80, 22 }, 16, 0x333333)->setText(detail.typeName);
    auto amount = addLabel(content, { 15, 72, width - 30, 30 }, 26, 0x333333);
    amount->setText(detail.amountText);
    auto fee = addLabel(content, { 15, 104, width / 2, 18 }, 12, 0x999999);
    // The label stays in place with empty text when the fee is not to be shown, so nothing else in
    // the row moves.
    fee->setText(detail.isShowFeeLabel ? detail.feeText : std::string());
    auto status = addLabel(content, { width / 2, 104, width / 2 - 15, 18 }, 14, 0x999999);
    status->setTextAlignment(gfx::TextAlignment::Right);
    status->setText(detail.statusName);
    // The colour parts are whole numbers from 0 to 255; dividing by 255.0 rather than 255 keeps
    // the fractions.
    status->setTextColor(Color::colorWithRed(
        detail.statusColor.red / 255.0, detail.statusColor.green / 255.0, detail.statusColor.blue / 255.0));
    // Half a point thick at 129.5, so the line ends exactly at the row's lower edge of 130.
    addLine(content, 129.5, width);
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> contentCell(const KVBillDetailDTO::Row& row)
{
    using namespace platform;
    auto cell = ui::TableViewCell::create(
        ui::TableViewCellStyle::Default, "KVBillDetaiContentTableViewCellIdentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const double titleW = titleWidth(row.title);
    auto& content = *cell->contentView();
    addLabel(content, { 15, 7, titleW, 21 }, 14, 0x666666)->setText(row.title);
    const double contentWidth = width - titleW - 50 - 30;
    // Takes back the 13 points by which the row exceeds its text: a row of 34 leaves 21 for the
    // label, a row of 49 leaves 36.
    const double height = contentRowHeight(row.title, row.value) - 13;
    auto value
        = addLabel(content, { width - 15 - contentWidth, 7, contentWidth, height }, kContentFont, 0x999999);
    value->setNumberOfLines(0);
    value->setTextAlignment(gfx::TextAlignment::Right);
    value->setText(row.value);
    // The row is recognised by its exact title, so a change in that wording silently turns the
    // orange value grey. This call also replaces the colour given to addLabel.
    value->setTextColor(
        row.title == "优惠金额" ? Color::colorWithRed(1.0, 0.4, 0.0) : Color::colorWithRed(0.6, 0.6, 0.6));
    return cell;
}

} // namespace

std::shared_ptr<KVBillDetailViewController> KVBillDetailViewController::create()
{
    return std::shared_ptr<KVBillDetailViewController>(new KVBillDetailViewController());
}

KVBillDetailViewController::KVBillDetailViewController() = default;

// Has to run before another feature opens a bill through either route: by class name from the
// registry, or through the maker set on KVBillDetailPage.
void KVBillDetailViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVBillDetailViewController>(
        kClassName, "", [] { return KVBillDetailViewController::create(); });
    // The features whose own records open their orders' detail make it through this seam.
    KVBillDetailPage::setMaker(
        [](const KVBillDetailPage::Order& order) -> std::shared_ptr<platform::ui::ViewController> {
            // Copies the order's identifiers into a fresh info object, which viewDidLoad later
            // keeps because it is already set.
            auto detail = KVBillDetailViewController::create();
            detail->setBillMode(order.billMode);
            auto info = std::make_shared<KVBillDetailInfoDTO>();
            info->orderNo = order.orderNo;
            info->orderId = order.orderId;
            info->outOrderNo = order.outOrderNo;
            info->payerUserNo = order.payerUserNo;
            info->srcDataVersion = order.srcDataVersion;
            detail->setBillDetailInfoDTO(info);
            // Without this flag no icon is set on the page here.
            if (order.showsIcon)
                detail->setIconImageUrl(OrderItemDataSource::imageNameFromTypeCode(order.iconTypeCode));
            return detail;
        });
}

void KVBillDetailViewController::viewDidLoad()
{
    using namespace platform;
    CommonViewController::viewDidLoad();
    setTitle("账单详情");
    // No page name of its own: the page reports no page views.
    setPageTitle("");
    view()->setBackgroundColor(Color::colorWithWhite(0.9333));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    myTableView_
        = ui::TableView::create({ 0, 64, screen.width, screen.height - 64 }, ui::TableViewStyle::Grouped);
    auto self = std::static_pointer_cast<KVBillDetailViewController>(sharedController());
    myTableView_->setDelegate(self);
    myTableView_->setDataSource(self);
    myTableView_->setBackgroundColor(Color::clearColor());
    myTableView_->setBackgroundView(nullptr);
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // Stays hidden until updateTableView has a detail to show, so no empty table appears during
    // the request.
    myTableView_->setHidden(true);
    view()->addSubview(myTableView_);
    std::weak_ptr<KVBillDetailViewController> weakSelf = self;
    // The menu button reaches the page through a weak pointer at both levels, the one that
    // receives the buttons and the one that handles the tap.
    navigationItem()->setRightBarButtonItem(
        KVUIBarButtonItem::initWebRightItem([weakSelf](const auto& buttons) {
            for (const auto& button : buttons) {
                button->setAccessibilityIdentifier("bill.detail.more");
                button->addAction(
                    [weakSelf](ui::Control&) {
                        if (auto page = weakSelf.lock())
                            page->moreBtnClick();
                    },
                    ui::ControlEventTouchUpInside);
            }
        }));
    // An opener may have set no info. The code from here on dereferences the pointer without a
    // check, so it must not stay null.
    if (!billDetailInfoDTO_)
        billDetailInfoDTO_ = std::make_shared<KVBillDetailInfoDTO>();
    // Needs the table to exist already: in mode 10 the call builds the detail at once and reloads
    // the table before returning.
    getBillDetailInfo();
    isHasRepayView_ = false;
    shareFileName_.clear();
}

// Mode 10 converts the order object the opener supplied, with no request and no waiting overlay.
// The other modes ask the service and continue in onDetail.
void KVBillDetailViewController::getBillDetailInfo()
{
    if (billMode_ == 10) {
        billDetailDTO_ = KVNotPaymentOrderDetailDTO::encodeDataFromDTO(billDetailInfoDTO_->orderBaseDTO);
        updateTableView();
        return;
    }
    // Kept in a member so that the service outlives this function while its reply is pending.
    billDetailService_ = KVBillDetailService::create();
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVBillDetailViewController> weak
        = std::static_pointer_cast<KVBillDetailViewController>(sharedController());
    billDetailService_->getBillDetailInfoWithBillType(
        billMode_, billDetailInfoDTO_,
        [weak](const std::shared_ptr<KVBillDetailDTO>& detail) {
            if (auto self = weak.lock())
                self->onDetail(detail);
        },
        [weak](const std::optional<std::string>&, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            // On failure the overlay goes and the message is shown, but the table is not touched,
            // so after a failed first load it stays hidden.
            removeImageGifOverFlowView(self->sharedController());
            presentSheet(self->sharedController(), message);
        });
}

// Runs when the service has replied. The list's overrides are written into the detail before
// updateTableView, because the cells read their status from there.
void KVBillDetailViewController::onDetail(const std::shared_ptr<KVBillDetailDTO>& detail)
{
    removeImageGifOverFlowView(sharedController());
    billDetailDTO_ = detail;
    if (billDetailInfoDTO_->isFromOrderList) {
        // The list's own status words and colour stand over the kind's.
        billDetailDTO_->statusName = billDetailInfoDTO_->orderStatus;
        const auto& hex = billDetailInfoDTO_->orderStatusColor;
        // An empty or unreadable colour leaves the detail's own one. Adding 0.5 rounds to the
        // nearest whole number: a channel stored as 0.39999 gives 101.997 and would otherwise be
        // cut to 101 instead of 102.
        if (auto colour = platform::gfx::Color::fromHexString(hex); colour && !hex.empty())
            billDetailDTO_->statusColor = { static_cast<int>(colour->red() * 255 + 0.5),
                static_cast<int>(colour->green() * 255 + 0.5), static_cast<int>(colour->blue() * 255 + 0.5) };
    }
    updateTableView();
}

// Decides from its arguments alone whether the bill gets a pay button; it neither reads nor
// changes the page.
bool KVBillDetailViewController::needsRepayView(
    long billMode, const KVBillDetailInfoDTO& info, const KVBillDetailDTO& detail)
{
    if (detail.bottomType != 3)
        return false;
    // A bill opened from the order list must also carry the list's status code "01"; one opened
    // elsewhere skips this test.
    if (info.isFromOrderList && info.orderStatusCode != "01")
        return false;
    // Modes 2, 3 and 4 need pay version "2" as well. Mode 3 with version "1" gives false, while
    // mode 5 gives true whatever the version.
    return !(billMode == 2 || billMode == 3 || billMode == 4) || detail.payVersion == "2";
}

void KVBillDetailViewController::updateTableView()
{
    myTableView_->setHidden(false);
    // The flag keeps a repeated update from stacking a second bar over the first.
    if (billDetailDTO_ && !isHasRepayView_ && needsRepayView(billMode_, *billDetailInfoDTO_, *billDetailDTO_))
        addRepayView();
    myTableView_->reloadData();
}

void KVBillDetailViewController::addRepayView()
{
    using namespace platform;
    const auto bounds = view()->bounds();
    // The bar is a sibling of the table, not part of it, so it stays put while the rows scroll and
    // is absent from the shared snapshot.
    repayView_ = ui::View::create({ 0, bounds.size.height - 60, bounds.size.width, 60 });
    repayView_->setBackgroundColor(Color::whiteColor());
    auto line = ui::View::create({ 0, 0, bounds.size.width, 0.5 });
    line->setBackgroundColor(Color::colorWithWhite(0.9333));
    repayView_->addSubview(line);
    auto button = ui::Button::create({ 15, 10, bounds.size.width - 30, 40 });
    button->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"), ui::ControlStateNormal);
    button->setBackgroundImage(gfx::Image::imageNamed("button_pressed.png"), ui::ControlStateHighlighted);
    button->setTitle(std::string("立即支付"));
    button->setTitleColor(Color::whiteColor());
    button->setAccessibilityIdentifier("bill.detail.repay");
    std::weak_ptr<KVBillDetailViewController> weak
        = std::static_pointer_cast<KVBillDetailViewController>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->repayBtnAction();
        },
        ui::ControlEventTouchUpInside);
    repayView_->addSubview(button);
    view()->addSubview(repayView_);
    auto frame = myTableView_->frame();
    // Shortens the table by the bar's 60 points, or the last rows would end up beneath it. With a
    // view 667 high and the table starting at 64, that leaves 543.
    frame.size.height = bounds.size.height - 64 - 60;
    myTableView_->setFrame(frame);
    isHasRepayView_ = true;
}

// The literal texts "null" and "(null)" count as no reason, just like an empty string, so they
// never show up as a red row.
bool KVBillDetailViewController::hasReasonRow() const
{
    return billDetailDTO_ && !billDetailDTO_->errorMsg.empty() && billDetailDTO_->errorMsg != "null"
        && billDetailDTO_->errorMsg != "(null)";
}

// Needs a detail to be present. That holds for its caller, since the second row of section 0
// exists only when hasReasonRow is true.
double KVBillDetailViewController::reasonHeight() const
{
    const double width = platform::ui::Screen::mainScreen().bounds().size.width - 20;
    // The 18 points are the 9 point margin above the label and the same below it.
    return measure(billDetailDTO_->errorMsg, 13, width).height + 18;
}

// The wording follows the bill mode: 3 to 5 for transfers, 2 for repayments, and everything else
// is titled as a refund.
std::string KVBillDetailViewController::bottomTitle() const
{
    if (billMode_ >= 3 && billMode_ <= 5)
        return "转账进度";
    if (billMode_ == 2)
        return "还款进度";
    return "退款详情";
}

long KVBillDetailViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    // With no detail there are no sections, which is why the height and cell methods can use the
    // detail without checking it.
    return billDetailDTO_ ? 3 : 0;
}

long KVBillDetailViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    if (!billDetailDTO_)
        return 0;
    // The failure reason is a second row of the summary section and not a section of its own, so
    // the later section numbers stay fixed.
    if (section == 0)
        return hasReasonRow() ? 2 : 1;
    if (section == 1)
        return static_cast<long>(billDetailDTO_->rows.size());
    // Types 1 and 2 lead to another page and get a row. Type 3 gets none here; it is the one that
    // may bring up the pay bar.
    return billDetailDTO_->bottomType == 1 || billDetailDTO_->bottomType == 2 ? 1 : 0;
}

std::optional<double> KVBillDetailViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    // The 130 must match topCell's layout, whose closing line is drawn at 129.5.
    if (indexPath.section == 0)
        return indexPath.row == 0 ? 130 : reasonHeight();
    if (indexPath.section == 1) {
        const auto& row = billDetailDTO_->rows[static_cast<std::size_t>(indexPath.row)];
        // Goes through the same function contentCell uses to size its label, which keeps the row
        // and the text in agreement.
        return contentRowHeight(row.title, row.value);
    }
    return 50;
}

// Builds a new cell on each call and does not ask the table for a used one, so no subviews from an
// earlier row need clearing.
std::shared_ptr<platform::ui::TableViewCell> KVBillDetailViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    using namespace platform;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    if (indexPath.section == 0 && indexPath.row == 0)
        return topCell(*billDetailDTO_, iconImageUrl_);
    if (indexPath.section == 0) {
        // The prefix goes on once, however often the row is drawn.
        if (!Text::hasPrefix(billDetailDTO_->errorMsg, kReasonPrefix))
            billDetailDTO_->errorMsg = kReasonPrefix + billDetailDTO_->errorMsg;
        auto cell = ui::TableViewCell::create(
            ui::TableViewCellStyle::Default, "KVBillDetailViewControllerIdentifier");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        const auto size = measure(billDetailDTO_->errorMsg, 13, width - 20);
        auto label = addLabel(*cell->contentView(), { 10, 9, size.width, size.height }, 13, 0xFF0000);
        label->setNumberOfLines(0);
        label->setText(billDetailDTO_->errorMsg);
        return cell;
    }
    if (indexPath.section == 1)
        return contentCell(billDetailDTO_->rows[static_cast<std::size_t>(indexPath.row)]);
    auto cell = ui::TableViewCell::create(
        ui::TableViewCellStyle::Default, "KVBillDetailBottomTableViewCellIdentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    addLabel(*cell->contentView(), { 15, 14, width - 60, 22 }, 15, 0x333333)->setText(bottomTitle());
    return cell;
}

// Gives each section a clear strip so that the page background shows through between the groups.
std::shared_ptr<platform::ui::View> KVBillDetailViewController::viewForFooterInSection(
    platform::ui::TableView& tableView, long)
{
    auto footer = platform::ui::View::create({ 0, 0, tableView.bounds().size.width, 10 });
    footer->setBackgroundColor(Color::clearColor());
    return footer;
}

void KVBillDetailViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // Comes before the checks, so the highlight fades even when the tap leads nowhere.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != 2 || !billDetailDTO_ || !navigationController())
        return;
    // A transfer to a wallet account has no progress page; the transfer's is the transfer feature's.
    if (billDetailDTO_->bottomType == 1 && (billMode_ == 3 || billMode_ == 4)
        && billDetailDTO_->overInfoDTO) {
        // The progress page is made from this object and the sign code alone, so the outer order
        // number has to be written into it first.
        billDetailDTO_->overInfoDTO->outOrderNo
            = billDetailInfoDTO_ ? billDetailInfoDTO_->outOrderNo : std::string();
        // The page comes from a hook looked up by mode. When no hook is set, or it returns no
        // page, the tap does nothing.
        if (auto makeProgress = KVBillKindHooks::progressPage(billMode_))
            if (auto progress = makeProgress(billDetailDTO_->overInfoDTO, billDetailDTO_->payTypeSignCode))
                navigationController()->pushViewController(progress, true);
        return;
    }
    if (billDetailDTO_->bottomType == 1 && billMode_ == 2) {
        // The repayment's progress is the card-repayment feature's page.
        if (auto makeProgress = KVBillKindHooks::progressPage(billMode_))
            if (auto progress = makeProgress(billDetailDTO_->overInfoDTO, billDetailDTO_->payTypeSignCode))
                navigationController()->pushViewController(progress, true);
        return;
    }
    // The refund page gets its three search values from the detail. Without refund info the row
    // stays visible but opens nothing.
    if (billDetailDTO_->bottomType == 2 && billDetailDTO_->refundInfoDTO) {
        auto refunds = RefundDetailsViewController::create();
        refunds->merchantNo = billDetailDTO_->refundInfoDTO->partnerMerchantNo;
        refunds->origOrderTime = billDetailDTO_->refundInfoDTO->orderCreateTime;
        refunds->origOutOrderNo = billDetailDTO_->refundInfoDTO->businessNo;
        navigationController()->pushViewController(refunds, true);
    }
}

// Maps the bill mode to the product code reported after a payment. An unlisted mode, 10 for
// example, gives an empty string, and didFinishSDKPayment takes that as a signal to stop; a new
// payable mode without a code here would neither be reported nor leave the page.
std::string KVBillDetailViewController::productCodeOfBillMode(long billMode)
{
    switch (billMode) {
    case 1:
        return "041004";
    case 2:
        return "021016";
    case 3:
    case 4:
        return "021017";
    case 5:
        return "021033";
    case 6:
        return "091034";
    case 7:
        return "031005";
    default:
        return {};
    }
}

// Asks the server for the order text to pay with and passes it to presentCashierDesk. The overlay
// shown here is removed in both replies before anything else appears.
void KVBillDetailViewController::repayBtnAction()
{
    if (!billDetailDTO_)
        return;
    // The request is built from the info object, so two values known only from the fetched detail
    // are copied over first: the order number in mode 4 and the amount in mode 5.
    if (billMode_ == 4)
        billDetailInfoDTO_->orderNo = billDetailDTO_->orderNo;
    else if (billMode_ == 5)
        billDetailInfoDTO_->transferAmount = billDetailDTO_->billAmount;
    billDetailRepayService_ = KVBillDetailRepayService::create();
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVBillDetailViewController> weak
        = std::static_pointer_cast<KVBillDetailViewController>(sharedController());
    billDetailRepayService_->sendRepayReauestWithBillType(
        billMode_, billDetailInfoDTO_,
        [weak](const platform::Value& info) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            const auto& order = info["orderInfo"];
            // A missing or non-text orderInfo is passed on as an empty string, not treated as an
            // error here.
            self->presentCashierDesk(order.isString() ? order.string() : std::string());
        },
        [weak](const std::string& code, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            // In mode 5 a limit code offers the way to real-name verification in place of the
            // plain message. In the other modes the same code ends in the ordinary sheet.
            if (self->billMode_ == 5 && isOverLimitCode(code)) {
                auto alert = platform::ui::AlertView::create(
                    "", message, self, std::string("取消"), { "去实名认证" });
                // The tag is how didDismissWithButtonIndex knows this alert.
                alert->setTag(kRealNameAlertTag);
                alert->show();
                return;
            }
            presentSheet(self->sharedController(), message);
        });
}

// Compares the whole code, case included, so a code that merely starts like one of these does not
// count.
bool KVBillDetailViewController::isOverLimitCode(const std::string& code)
{
    for (const char* known :
        { "NONE_SINGLE", "0P_1D_2WRZ", "0P_1M_2WRZ", "0P_1D_2CJRZ", "0P_1M_2CJRZ", "PRIMARY_SINGLE" })
        if (code == known)
            return true;
    return false;
}

// Index 1 is the verification button that repayBtnAction adds after the cancel title; cancelling
// just closes the alert.
void KVBillDetailViewController::didDismissWithButtonIndex(
    platform::ui::AlertView& alertView, long buttonIndex)
{
    // The status query, then the real-name home page in the state its reply maps to.
    if (alertView.tag() == kRealNameAlertTag && buttonIndex == 1)
        KVRealNameEntries::openRealNameHome(sharedController());
}

// Opens the payment SDK with the order text and passes this page along to receive the outcome.
void KVBillDetailViewController::presentCashierDesk(const std::string& orderInfo)
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    auto pay = switches ? switches->paySDKDto() : nullptr;
    // Only the exact status "close" blocks paying. When the switches have not been loaded or hold
    // no entry for payment, the desk opens.
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    auto self = std::static_pointer_cast<KVBillDetailViewController>(sharedController());
    // Mode 5 has its own SDK entry point and returns here, so the request built below never serves
    // it.
    if (billMode_ == 5) {
        KvpaySDK::transQavOrderWith(orderInfo, std::string(kMerchantAppId), self);
        return;
    }
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(orderInfo);
    // Spelled out as a list of modes: one outside it, such as 10, submits its request with no
    // merchant app id.
    if ((billMode_ >= 1 && billMode_ <= 4) || billMode_ == 6 || billMode_ == 7)
        request.setMerchantAppId(std::string(kMerchantAppId));
    if (billMode_ == 6)
        request.setShowCashierType(1);
    VAZUdoVAD::submitOrderRequest(request, self);
}

// Reports the payment, then looks for the page to return to in this order: a transfer records page
// for modes 3 to 5, the bill list, and last the page directly below.
void KVBillDetailViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    removeImageGifOverFlowView(sharedController());
    const std::string code = productCodeOfBillMode(billMode_);
    if (code.empty())
        return;
    // Sent before any navigation. A null result still sends the event, with an empty order id.
    VQXIOSKVDataCollection::CustomEventCollection("order", platform::Value::array({ "orderId", "productId" }),
        platform::Value::array({ result ? result->payOrderID() : std::string(), code }));
    auto navigation = navigationController();
    if (!navigation)
        return;
    // A transfer paid again: the card's or the contact's records below reload once back.
    if (billMode_ == 3 || billMode_ == 4 || billMode_ == 5)
        for (const auto& page : navigation->viewControllers())
            if (auto records = std::dynamic_pointer_cast<KVTransferRefreshablePage>(page)) {
                // The flag is set before the pop, so it is already there when the records page
                // comes back. The first matching page in the stack wins.
                records->setIsNeedRefresh(true);
                navigation->popToViewController(page, true);
                return;
            }
    // The bill list below, when there is one, shows the order paid once it is back.
    for (const auto& page : navigation->viewControllers()) {
        // Modes 3 to 5 arrive here too when the stack holds no records page.
        auto list = std::dynamic_pointer_cast<KVBillManageRootViewController>(page);
        if (!list)
            continue;
        list->setIsNeedRefresh(true);
        // A repayment also moves the list to index 5; other modes leave its current index as it
        // was.
        if (billMode_ == 2)
            list->setCurrentIndex(5);
        navigation->popToViewController(list, true);
        return;
    }
    // Reached when no list is in the stack. Modes 1 and 6 stay on this page, the rest go back one
    // step.
    if (billMode_ != 1 && billMode_ != 6)
        navigation->popViewControllerAnimated(true);
}

void KVBillDetailViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    // An absent message becomes an empty text, so the sheet is still presented.
    presentSheet(sharedController(), message.value_or(""));
}

std::string KVBillDetailViewController::helpURL() const
{
    std::string base = KVNetworkSettings::staticBaseURL();
    // Drops every trailing slash, so a base ending in none, one or two joins the path with exactly
    // one. An empty base is left empty.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp/html/help/index.html?helpType=3#0";
}

// Both values are encoded because the text is typed by the user: a raw & in it would end the desc
// parameter early and start another.
std::string KVBillDetailViewController::shareURL(const std::string& text, const std::string& fileName)
{
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp/html/weiChatShare/index.html?desc=" + URLEncoding(text)
        + "&img=" + URLEncoding(fileName);
}

// Builds the menu afresh on each tap and keeps it in moreView_, replacing the one from the tap
// before.
void KVBillDetailViewController::moreBtnClick()
{
    std::weak_ptr<KVBillDetailViewController> weak
        = std::static_pointer_cast<KVBillDetailViewController>(sharedController());
    auto share = std::make_shared<KVTopNavigationViewDTO>();
    share->title = "分享";
    share->image = platform::gfx::Image::imageNamed("bill_detail_share_icon");
    share->blockForCell = [weak] {
        if (auto self = weak.lock())
            self->shareBill();
    };
    auto help = std::make_shared<KVTopNavigationViewDTO>();
    help->title = "帮助中心";
    help->image = platform::gfx::Image::imageNamed("bill_detail_help_icon");
    help->blockForCell = [weak] {
        auto self = weak.lock();
        // The navigation controller is checked at the time of the tap, since the page may have
        // left its stack while the menu was open.
        if (self && self->navigationController())
            self->navigationController()->pushViewController(
                HelpCenterWebViewController::initWithUrl(self->helpURL()), true);
    };
    moreView_ = KVTopNavigationView::initWithFrame(platform::ui::Screen::mainScreen().bounds(),
        std::make_shared<const std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>(
            std::vector<std::shared_ptr<KVTopNavigationViewDTO>> { share, help }));
    moreView_->showOnWindow();
}

void KVBillDetailViewController::shareBill()
{
    displayImageGifOverFlowView(sharedController());
    // The table's content as one picture, at the screen's scale.
    auto snapshot = platform::ui::Renderer::snapshot(*myTableView_);
    // A failed snapshot turns into empty data and is still uploaded, so that case ends in
    // whichever reply the upload gives. The quality of 1.0 is the highest for JPEG.
    const platform::Data jpeg = snapshot ? snapshot->jpegData(1.0) : platform::Data();
    std::weak_ptr<KVBillDetailViewController> weak
        = std::static_pointer_cast<KVBillDetailViewController>(sharedController());
    KVBillDetailService::uploadShareImgRequest(
        jpeg,
        [weak](const std::string& fileName) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            // Stored before the chooser opens, because shareMsgSend later builds the shared
            // address from this name.
            self->shareFileName_ = fileName;
            // Hides the pay bar while the chooser is up; shareBottomViewDissMissed and goBack
            // bring it back.
            if (self->repayView_)
                self->repayView_->setHidden(true);
            self->shareBottomView()->showShareWayChooseView();
        },
        [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            // Clears the name so that one from an earlier upload is not left behind.
            self->shareFileName_.clear();
            presentSheet(self->sharedController(), kUploadFailed);
        });
}

// Made on first use and then reused, so the content set in shareMsgSend reaches the same view that
// showed the chooser.
const std::shared_ptr<KVBillDetailShareBottomView>& KVBillDetailViewController::shareBottomView()
{
    if (!shareBottomView_) {
        shareBottomView_ = KVBillDetailShareBottomView::create();
        shareBottomView_->setDelegate(
            std::static_pointer_cast<KVBillDetailViewController>(sharedController()));
    }
    return shareBottomView_;
}

// Also made once and reused, with this page as the delegate that receives the typed text.
const std::shared_ptr<KVBillDetailShareview>& KVBillDetailViewController::shareView()
{
    if (!shareView_) {
        shareView_ = KVBillDetailShareview::create();
        shareView_->setDelegate(std::static_pointer_cast<KVBillDetailViewController>(sharedController()));
    }
    return shareView_;
}

// A page that never got a pay bar has a null repayView_, hence the check.
void KVBillDetailViewController::shareBottomViewDissMissed()
{
    if (repayView_)
        repayView_->setHidden(false);
}

// Remembers the chosen way of sharing, because the text view that opens next hands back only the
// text.
void KVBillDetailViewController::showShareViewWithIndex(long index)
{
    shareBtnTag_ = index;
    shareView()->showShareContentView();
}

void KVBillDetailViewController::shareMsgSend(const std::string& text)
{
    // The content has to be in place before the next call starts the share with the index kept by
    // showShareViewWithIndex.
    shareBottomView()->setShareContentDict(
        platform::Value::dictionary({ { "shareTitleKey", kShareTitle }, { "shareContentKey", kShareContent },
            { "shareImageKey", "share_icon.jpg" }, { "shareURLKey", shareURL(text, shareFileName_) } }));
    shareBottomView()->chooseShareWayWithIndex(shareBtnTag_);
}

// Restores the pay bar only; it does not navigate.
void KVBillDetailViewController::goBack()
{
    if (repayView_)
        repayView_->setHidden(false);
}
