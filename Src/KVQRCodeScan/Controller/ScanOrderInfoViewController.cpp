/*
 * Shows one scanned order as a card in a single-row table and takes it through payment. A tap
 * submits the scanned text through the QR code service, whose reply gives the pay order id handed
 * to the payment component. The component reports back to this same object, which then asks the
 * service for the result page's link. That id is held in payOrderID_ from the submission to the
 * result page, so the steps have to run in this order.
 */
#include "Src/KVQRCodeScan/Controller/ScanOrderInfoViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Controller/KVPaySuccessViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "Src/KVQRCodeScan/View/ScanOrderInfoVIew.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

std::shared_ptr<ScanOrderInfoViewController> ScanOrderInfoViewController::create()
{
    // The first call also registers the page under its class name, and the check keeps later calls
    // from registering it again.
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<ScanOrderInfoViewController>(kClassName, "",
            [] { return std::shared_ptr<ScanOrderInfoViewController>(new ScanOrderInfoViewController()); });
    return std::shared_ptr<ScanOrderInfoViewController>(new ScanOrderInfoViewController());
}

ScanOrderInfoViewController::ScanOrderInfoViewController()
{
    setTitle("确认订单");
    setHidesBottomBarWhenPushed(true);
}

// The page as its own type, from which the delegate, data source and weak pointers here are made.
std::shared_ptr<ScanOrderInfoViewController> ScanOrderInfoViewController::sharedOrderPage()
{
    return std::static_pointer_cast<ScanOrderInfoViewController>(sharedController());
}

const std::shared_ptr<ScanOrderInfoVIew>& ScanOrderInfoViewController::paymentView()
{
    if (!paymentView_) {
        const double height = ui::Screen::mainScreen().bounds().size.height;
        // The height leaves 94 points free: a 568-point screen gives a card 474 high.
        paymentView_ = ScanOrderInfoVIew::initWithFrame({ { 5, 0 }, { 310, height - 20 - 44 - 30 } });
    }
    return paymentView_;
}

const std::shared_ptr<QRCodeService>& ScanOrderInfoViewController::qrCodeService()
{
    // Made at first use, with the page as its delegate, so the replies to both submitting and
    // querying arrive here.
    if (!qrCodeService_) {
        qrCodeService_ = QRCodeService::create();
        qrCodeService_->setDelegate(std::static_pointer_cast<QRCodeServiceDelegate>(sharedOrderPage()));
    }
    return qrCodeService_;
}

void ScanOrderInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto table = tableView();
    table->setFrame({ { 0, 0 }, { 320, ui::Screen::mainScreen().bounds().size.height } });
    outOrderNo_.clear();
    payOrderID_.clear();
    gfx::EdgeInsets inset;
    inset.top = 64;
    table->setContentInset(inset);
    // The offset matches the inset, so the table opens with its row 64 points down instead of
    // scrolled under that space.
    table->setContentOffset({ 0, -inset.top });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    table->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedOrderPage()));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedOrderPage()));
    // The page owns the card and the card's button keeps this action. A strong pointer here would
    // form a cycle and the page would never be freed.
    std::weak_ptr<ScanOrderInfoViewController> weak = sharedOrderPage();
    paymentView()->buttonPayfor()->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->paymentAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(table);
    // The card gets a pointer into orderInfo_, or null when no order was set. It is filled before
    // the reload, so the row is built from a filled card.
    paymentView()->setItem(orderInfo_ ? &*orderInfo_ : nullptr);
    table->reloadData();
}

long ScanOrderInfoViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long ScanOrderInfoViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return 1;
}

std::optional<double> ScanOrderInfoViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    // The row reaches down to the card's lower edge, so a card at y 0 with height 474 gives a row
    // of 474.
    const auto frame = paymentView()->frame();
    return frame.size.height + frame.origin.y;
}

std::shared_ptr<ui::TableViewCell> ScanOrderInfoViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath&)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
    // Loops over a copy, because removing a subview changes the list being walked. A reused cell
    // would otherwise keep its old content under the card.
    for (const auto& subview : std::vector(cell->contentView()->subviews()))
        subview->removeFromSuperview();
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->addSubview(paymentView());
    return cell;
}

void ScanOrderInfoViewController::paymentAction()
{
    // A page opened without an order has no code to submit.
    if (!orderInfo_ || orderInfo_->scanStringValue.empty()) {
        presentSheet(view(), "订单信息有误");
        return;
    }
    // The overlay stays up until the submit reply takes it down.
    displayImageGifOverFlowView(sharedController());
    qrCodeService()->submitQRPayOrderWithQRCodeurl(orderInfo_->scanStringValue);
}

void ScanOrderInfoViewController::getSubmitQRPayOrderResponse(
    bool success, const std::optional<std::string>& errorMsg, const std::optional<std::string>& payOrderId)
{
    // Comes before the success check, so a refused order doesn't leave the page covered.
    removeImageGifOverFlowView(sharedController());
    if (!success) {
        presentSheet(view(), errorMsg.value_or(""));
        return;
    }
    // Kept for after the payment: the result link is asked for, and its address built, with this
    // id and not with the one the component returns.
    payOrderID_ = payOrderId.value_or("");
    KVMPayRequest request;
    request.setOrderType(0);
    request.setPayOrderId(payOrderID_);
    VAZUdoVAD::submitOrderRequest(request, std::static_pointer_cast<VAZUdoVADDelegate>(sharedOrderPage()));
}

void ScanOrderInfoViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // A missing result is reported with an empty order id, and the result query below still runs.
    const std::string paid = result ? result->payOrderID() : std::string();
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(paid), Value("011001") }));
    outOrderNo_ = paid;
    qrCodeService()->queryPaySucessLotteryUrl(payOrderID_);
}

void ScanOrderInfoViewController::queryPaySuccessUrlResponse(
    bool success, const std::string&, const std::string& returnUrl)
{
    auto navigation = navigationController();
    if (success && !returnUrl.empty() && navigation) {
        // Going back to the root first takes the paid order off the stack, so Back from the result
        // page doesn't return to it. The navigation was fetched beforehand, as a popped page no
        // longer has one.
        navigation->popToRootViewControllerAnimated(false);
        navigation->pushViewController(KVPaySuccessViewController::initWithUrl(
                                           PaymentCodeViewController::resultPageURL(returnUrl, payOrderID_)),
            true);
        return;
    }
    // Reached when the query failed, the link is empty or there is no navigation. The payment
    // itself is done, so the user lands on the bill list.
    PaymentCodeViewController::returnHome(1, Value(0LL));
}

void ScanOrderInfoViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    // The page stays open after the message, and another tap on the pay button submits the order
    // anew.
    presentSheet(view(), message.value_or(""));
}

// Cancelling changes nothing: the card stays and can be paid again.
void ScanOrderInfoViewController::didCanceSDKPayment() { }

// Goes to the root and not one page back, so pages between the root and this one are skipped.
void ScanOrderInfoViewController::backNavItemTapped()
{
    if (navigationController())
        navigationController()->popToRootViewControllerAnimated(true);
}
