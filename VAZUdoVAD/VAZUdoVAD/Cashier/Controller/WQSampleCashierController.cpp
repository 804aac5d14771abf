/*
 * Runs the half-screen cashier: it adopts a pay mode, shows its amount, discounts and agreement
 * links, and submits the payment directly or through the password page. setDefaultPayModeWith is
 * the centre of it; it runs once at load with the mode the model has checked, and again whenever
 * the pay method list or the instalment page reports a choice. What is shown and sent follows from
 * payModeStamp_, currentSelectinstallments_ and contentFrame_, so these have to be up to date
 * before views are laid out or a request is made. contentFrame_ must be set before the view loads,
 * because without it neither the panel nor the first selection is set up. Subviews are made on
 * first use and reused afterwards.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayEnterPayPasswordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQChannelRandomSaleV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQProtocolModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPayDictionary.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierVoucherModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQConfirmPayButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQDisCountHintView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayAmountView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQProtocalView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQInstallmentController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayCouponDetailViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"

using namespace platform;

namespace {

// Serves as the starting frame of views made before contentFrame_ is there, and as the mark for
// "no discount area" in layoutSubViewInScrollView.
const gfx::Rect kWQCashierZero(0, 0, 0, 0);

// A text can be set and still hold a null word, so both cases are treated as absent.
bool wqCashierIsPresent(const std::optional<std::string>& text)
{
    return text && !platform::isNullWord(*text);
}

// A text amount is used as it stands and a numeric one through its description, so the formatter
// is handed a string either way.
std::string wqCashierYuan(const Value& fen)
{
    return wq_formatMoneyWithAmount(fen.isString() ? fen.string() : fen.description());
}

} // namespace

std::shared_ptr<WQSampleCashierController> WQSampleCashierController::create()
{
    return std::shared_ptr<WQSampleCashierController>(new WQSampleCashierController());
}

WQSampleCashierController::WQSampleCashierController()
    : WQHalfScreenCashierPage(WQCashierFlow::payment())
{
}

WQSampleCashierController::~WQSampleCashierController() = default;

std::shared_ptr<WQSampleCashierController> WQSampleCashierController::self()
{
    return std::static_pointer_cast<WQSampleCashierController>(sharedController());
}

// The list is created together with its instalment page and kept, so the handlers set in
// viewDidLoad still work each time it is pushed, and the password page gets the same instance.
std::shared_ptr<WQSelectPayMethodController> WQSampleCashierController::selectPayMethodController()
{
    if (!selectPayMethodController_) {
        selectPayMethodController_ = WQSelectPayMethodController::create();
        selectPayMethodController_->setInstallmentController(WQInstallmentController::create());
    }
    return selectPayMethodController_;
}

// The frame given here is only a start; layoutTopViews places the view again on each refresh.
std::shared_ptr<WQPayAmountView> WQSampleCashierController::paymentAmountView()
{
    if (!paymentAmountView_)
        paymentAmountView_ = WQPayAmountView::initWithFrame(
            contentFrame_ ? contentFrame_->paymentAmountViewF() : kWQCashierZero);
    return paymentAmountView_;
}

std::shared_ptr<WQCashierListView> WQSampleCashierController::payMethodView()
{
    if (!payMethodView_)
        payMethodView_ = makePayMethodView(contentFrame_ ? contentFrame_->payMethodViewF() : kWQCashierZero);
    return payMethodView_;
}

// The tap handler is attached inside the creation branch, so repeated calls do not add it twice.
std::shared_ptr<WQDisCountHintView> WQSampleCashierController::discountHintView()
{
    if (!discountHintView_) {
        discountHintView_ = WQDisCountHintView::create();
        std::weak_ptr<WQSampleCashierController> weak = self();
        discountHintView_->clickButton()->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->navigateToPayCouponDetailViewController();
            },
            ui::ControlEventTouchUpInside);
    }
    return discountHintView_;
}

std::shared_ptr<WQProtocalView> WQSampleCashierController::protocolView()
{
    if (!protocolView_) {
        // The links sit 30 above the confirm button and are 15 high: with the button at y 400 they
        // fill 370 to 385, leaving a gap of 15.
        const double top = contentFrame_ ? contentFrame_->confirmPaymentButtonF().origin.y - 30 : 0;
        protocolView_ = WQProtocalView::initWithFrame(gfx::Rect(0, top, view()->bounds().size.width, 15));
    }
    return protocolView_;
}

std::shared_ptr<WQConfirmPayButton> WQSampleCashierController::confirmPaymentButton()
{
    if (!confirmPaymentButton_)
        confirmPaymentButton_ = makeConfirmPaymentButton(
            contentFrame_ ? contentFrame_->confirmPaymentButtonF() : kWQCashierZero,
            "WQSampleCashierController_confirmPaymentButton");
    return confirmPaymentButton_;
}

void WQSampleCashierController::viewDidLoad()
{
    // Names WQBaseViewController, so an override of viewDidLoad in the class between is not run.
    WQBaseViewController::viewDidLoad();
    std::weak_ptr<WQSampleCashierController> weak = self();
    observeCashierDestroy();
    setAutomaticallyAdjustsScrollViewInsets(false);
    lineHeight_ = 1.0 / ui::Screen::mainScreen().scale();
    protocolList_.clear();
    view()->setBackgroundColor(gfx::Color::clearColor());
    // The panel comes before the first selection, because that ends in layoutTopViews, which does
    // nothing without cashierContentView_.
    setUpViews();
    // With the flag true the index is not used for the choice, hence -1.
    setDefaultPayModeWith(-1, true);
    auto list = selectPayMethodController();
    // The page owns the list and the list keeps this handler, so the page is captured weakly. The
    // index refers to the model's payModeStamp list.
    list->setSelectionPayMethodHandler([weak](long index) {
        auto page = weak.lock();
        if (!page)
            return;
        page->selectPaymodeIndex_ = index;
        page->setDefaultPayModeWith(index, false);
    });
    if (auto installments = list->installmentController()) {
        installments->setComfirmHandler([weak](long count, long index) {
            auto page = weak.lock();
            if (!page)
                return;
            // The count has to be stored before the call below, which uses it for the voucher
            // calculation and the hint text.
            page->currentSelectinstallments_ = count;
            page->selectPaymodeIndex_ = index;
            page->setDefaultPayModeWith(index, false);
        });
    }
}

void WQSampleCashierController::setUpViews()
{
    if (!contentFrame_)
        return;
    installCashierPanel(contentFrame_->cashierDeskF(), contentFrame_->topLineFrame(),
        "WQSampleCashierController_closeCashierDeskButton");
}

void WQSampleCashierController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(WQPayCommon::kCashierPageName);
    // navigateToEnterInputPasswordVc disables the button, and coming back to this page is what
    // enables it again. While a submission is still running it is left alone.
    if (!isSubmitting())
        confirmPaymentButton()->setEnabled(true);
}

void WQSampleCashierController::viewDidDisappear(bool animated)
{
    WQBaseViewController::viewDidDisappear(animated);
    WQStaticalTool::endLogPage(WQPayCommon::kCashierPageName);
}

// Clears plain and attributed text alike, so that a struck-through price or a discount of the
// previous mode does not remain when the new mode has none.
void WQSampleCashierController::resetUIValue()
{
    auto amount = paymentAmountView();
    amount->amountLabel()->setText("");
    amount->amountLabel()->setAttributedText(std::nullopt);
    amount->originalCostLabel()->setText("");
    amount->originalCostLabel()->setAttributedText(std::nullopt);
    discountHintView()->setSalseDetailStr(std::nullopt);
    discountHintView()->setCouponDetailStr(std::nullopt);
}

// With defaultModel true it goes through the modes, counts their offers and adopts the checked
// one. With false it adopts the mode at index and counter stays 0, which hides the red dot. Both
// ways then refresh the amount, the discount hint, the agreement links and the layout.
void WQSampleCashierController::setDefaultPayModeWith(long index, bool defaultModel)
{
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    // Returns before anything is cleared, so the page keeps what it was showing.
    if (!model || !contentFrame_)
        return;
    long counter = 0;
    resetUIValue();
    const auto& modes = model->payModeStamp();
    for (long i = 0; i < static_cast<long>(modes.size()); ++i) {
        const auto& mode = modes[i];
        // Null entries are skipped but still take up an index, so i stays the position in the
        // model's list.
        if (!mode)
            continue;
        if (defaultModel) {
            const auto firstSale = mode->firstSale();
            const auto& promotion = mode->promotion();
            if (mode->isInstallMentPay()) {
                const bool periods = firstSale && firstSale->instalmentPeriods().size() > 0;
                const bool coupons
                    = promotion && promotion->couponInfos() && !promotion->couponInfos()->empty();
                // Each period and each coupon counts as an offer, but only if the mode can be paid
                // in instalments: 3 periods and 2 coupons add 5, or 0 if it cannot. The channel
                // sale is looked at only when there are neither periods nor coupons.
                if (periods || coupons) {
                    if (mode->canInstallment())
                        counter += static_cast<long>((firstSale ? firstSale->instalmentPeriods().size() : 0)
                            + (promotion && promotion->couponInfos() ? promotion->couponInfos()->size() : 0));
                } else if (firstSale && firstSale->isChannelSale()) {
                    counter += 1;
                }
            } else if (firstSale && firstSale->isChannelSale()) {
                counter += 1;
            }
            // A random sale adds one on top of the above, whatever the kind of mode.
            if (promotion && promotion->channelRandomSales()
                && promotion->channelRandomSales()->isChannelRandomSales())
                counter += 1;
            // The loop goes on after a match, so if several modes are checked the last one is
            // kept.
            if (mode->isChecked()) {
                payModeStamp_ = mode;
                selectPaymodeIndex_ = i;
                if (mode->isInstallMentPay()) {
                    std::string hint = "30天免息";
                    if (wqCashierIsPresent(mode->installments()) && mode->canInstallment()) {
                        const long k = static_cast<long>(wq_longLongValue(*mode->installments()));
                        // "6" gives the hint "6期" and stores 6, while "1" keeps the interest-free
                        // text and stores 1.
                        if (k >= 2)
                            hint = *mode->installments() + "期";
                        currentSelectinstallments_ = k;
                    } else {
                        currentSelectinstallments_ = 1;
                    }
                    payMethodView()->midLabel()->setAttributedText(makePayModeWithInstallmentHint(hint));
                }
            }
        } else if (i == index) {
            mode->setIsChecked(true);
            payModeStamp_ = mode;
            // Uses the count stored by the instalment handler, or the one left from before when
            // only the mode was changed.
            contentFrame_->calculateVoucherWithpayModeStamp(*mode, currentSelectinstallments_);
            contentFrame_->makeFrames();
            contentFrame_->setIsInstallments(mode->isInstallMentPay());
            if (mode->isInstallMentPay()) {
                std::string hint = "30天免息";
                // A count of 6 gives "6期". With a count of 1, or a mode that cannot be split, the
                // interest-free text stays and the count goes back to 1, so the request made later
                // carries 1.
                if (mode->canInstallment() && currentSelectinstallments_ > 1)
                    hint = std::to_string(currentSelectinstallments_) + "期";
                else
                    currentSelectinstallments_ = 1;
                payMethodView()->midLabel()->setAttributedText(makePayModeWithInstallmentHint(hint));
            }
        }
    }
    const auto& orderInfo = model->orderInfo();
    if (payModeStamp_ && !payModeStamp_->isInstallMentPay()) {
        // The attributed hint of an instalment mode is removed first, then the plain title is set.
        payMethodView()->midLabel()->setAttributedText(std::nullopt);
        payMethodView()->midLabel()->setText(payModeStamp_->payModeTitle());
    }
    const std::string amountText
        = "￥" + wq_formatMoneyWithAmount(payModeStamp_ ? payModeStamp_->finalPayAmount().value_or("") : "");
    // The original price appears only beside a fixed sale or a coupon. With a random sale alone
    // the label stays empty, as resetUIValue left it.
    if ((contentFrame_->isFixedSales() || contentFrame_->isUseCoupon()) && orderInfo)
        paymentAmountView()->originalCostLabel()->setAttributedText(
            formatOriginalCost(wqCashierYuan(orderInfo->totalFee())));
    paymentAmountView()->amountLabel()->setText(amountText);

    auto hint = discountHintView();
    const bool fixed = contentFrame_->isFixedSales();
    const bool random = contentFrame_->isRandomSales();
    const bool coupon = contentFrame_->isUseCoupon();
    const auto promotion = payModeStamp_ ? payModeStamp_->promotion() : nullptr;
    // A random sale on its own shows only the random text. In the next branch a fixed sale takes
    // precedence over a random one in the sale line, and a coupon gets its own line beside either.
    // With none of the three, both lines stay cleared.
    if (random && !coupon && !fixed) {
        hint->clickButton()->setEnabled(true);
        hint->arrowImageView()->setHidden(false);
        hint->setSalseDetailStr("金额随机");
    } else if (fixed || random || coupon) {
        hint->clickButton()->setEnabled(true);
        hint->arrowImageView()->setHidden(false);
        if (fixed) {
            const auto sales = promotion ? promotion->qavSalesInfo() : nullptr;
            hint->setSalseDetailStr(
                "-" + wq_formatMoneyWithAmount(sales ? sales->totalAmount().value_or("") : ""));
        } else if (random) {
            hint->setSalseDetailStr("金额随机");
        }
        if (coupon) {
            const auto coupons = promotion ? promotion->qavCouponsInfo() : nullptr;
            hint->setCouponDetailStr(
                "-" + wq_formatMoneyWithAmount(coupons ? coupons->totalAmount().value_or("") : ""));
        }
    }
    // Runs after the loop because it compares the count with the mode adopted there.
    showRedDotViewWith(counter);
    showProtocolView();
    // Has to come before updateContentViewFrames, which places the views by the frames that are
    // replaced here.
    if (payModeStamp_ && payModeStamp_->isBalanced())
        contentFrame_->makeFramesWithHiddenPayMehod();
    updateContentViewFrames();
}

// The dot points to offers beyond the one in use. A single offer that the current mode already
// covers hides it, and so does a count of 0; with 2 offers it is shown even if one is covered.
void WQSampleCashierController::showRedDotViewWith(long count)
{
    bool covered = false;
    if (payModeStamp_) {
        const auto& promotion = payModeStamp_->promotion();
        covered = payModeStamp_->hasAnySalseWithInstallMent(currentSelectinstallments_)
            || (promotion && promotion->channelRandomSales()
                && promotion->channelRandomSales()->isChannelRandomSales());
    }
    const bool hidden = count < 1 || (count == 1 && covered);
    payMethodView()->redDotView()->setHidden(hidden);
}

void WQSampleCashierController::showProtocolView()
{
    // The list is built anew on each refresh, the order's own agreement first and the pay mode's
    // second, so links of an earlier mode do not stay.
    protocolList_.clear();
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    if (model && model->orderInfo() && model->orderInfo()->overseasProtocol()
        && !model->orderInfo()->overseasProtocol()->empty())
        protocolList_.push_back(std::make_shared<WQProtocolModel>(
            "《普路摩代理购结汇协议》", *model->orderInfo()->overseasProtocol()));
    if (payModeStamp_) {
        const std::string title = "《" + payModeStamp_->name().value_or("") + "使用协议》";
        const auto url = payModeStamp_->protocolUrl().value_or("");
        if (payModeStamp_->isInstallMentPay()) {
            // The link is left out only if both statuses are "00"; a missing status counts as
            // different and keeps it. An instalment mode gets its link even with an empty address,
            // whereas the other modes need one.
            if (!(payModeStamp_->activeStatus().value_or("") == "00"
                    && payModeStamp_->autoRepayStatus().value_or("") == "00"))
                protocolList_.push_back(std::make_shared<WQProtocolModel>(title, url));
        } else if (!url.empty()) {
            protocolList_.push_back(std::make_shared<WQProtocolModel>(title, url));
        }
    }
    auto links = protocolView();
    if (!protocolList_.empty()) {
        // The button text and the links change together, so the button speaks of agreeing only
        // while there is an agreement to read.
        confirmPaymentButton()->setNormalText("同意协议并支付");
        links->setProtocolList(protocolList_);
        // Added only when it is not on the panel yet, so a refresh does not move it in front of
        // its siblings.
        if (cashierContentView_ && links->superview() != cashierContentView_)
            cashierContentView_->addSubview(links);
    } else {
        confirmPaymentButton()->setNormalText("确认支付");
        links->removeFromSuperview();
        links->setProtocolList({});
    }
}

void WQSampleCashierController::updateContentViewFrames()
{
    if (payModeStamp_)
        WQDataCenter::sharedInstance().checkIsReqPaymentPwd(
            wq_longLongValue(payModeStamp_->finalPayAmount().value_or("")));
    layoutContent();
}

void WQSampleCashierController::layoutContent()
{
    // The order matters: layoutTopViews creates the scroll view and gives it the frame whose
    // height the second step compares.
    layoutTopViews();
    layoutSubViewInScrollView();
}

void WQSampleCashierController::layoutTopViews()
{
    // Without the panel nothing is created either, so payDetailScrollView_ stays null and
    // layoutSubViewInScrollView returns as well.
    if (!cashierContentView_)
        return;
    if (!payDetailScrollView_)
        payDetailScrollView_ = ui::ScrollView::create();
    placeOnPanel(paymentAmountView(), contentFrame_->paymentAmountViewF());
    placeOnPanel(payMethodView(), contentFrame_->payMethodViewF());
    placeOnPanel(payDetailScrollView_, contentFrame_->payDetailScrollViewF());
    placeOnPanel(confirmPaymentButton(), contentFrame_->confirmPaymentButtonF());
}

void WQSampleCashierController::layoutSubViewInScrollView()
{
    if (!payDetailScrollView_)
        return;
    // A zero frame means there is no discount to show, so the scroll view that layoutTopViews has
    // just placed is taken off again. It is kept for a later mode that needs it.
    if (contentFrame_->payDetailScrollViewF() == kWQCashierZero) {
        payDetailScrollView_->removeFromSuperview();
        return;
    }
    auto hint = discountHintView();
    if (hint->superview() != payDetailScrollView_)
        payDetailScrollView_->addSubview(hint);
    hint->setFrame(contentFrame_->discountViewF());
    payDetailScrollView_->setContentSize(hint->frame().size);
    // Scrolling is on only if the hint does not fit: 120 in a height of 80 scrolls, while 80 in 80
    // does not.
    const bool taller = hint->frame().size.height > payDetailScrollView_->frame().size.height;
    payDetailScrollView_->setScrollEnabled(taller);
    payDetailScrollView_->setShowsVerticalScrollIndicator(taller);
}

// The strike-through covers the whole text, but font and colour are set for the currency sign
// alone, range { 0, 1 }; the digits keep the label's own style.
gfx::AttributedString WQSampleCashierController::formatOriginalCost(const std::string& yuan)
{
    const gfx::Color grey(144 / 255.0, 144 / 255.0, 144 / 255.0, 1);
    gfx::AttributedString text("￥" + yuan);
    gfx::TextAttributes all;
    all.strikethroughStyle = gfx::UnderlineStyle::Single;
    all.strikethroughColor = grey;
    text.addAttributes(all);
    gfx::TextAttributes first;
    first.font = gfx::Font::systemFontOfSize(14);
    first.foregroundColor = grey;
    text.addAttributes(first, { 0, 1 });
    return text;
}

gfx::AttributedString WQSampleCashierController::makePayModeWithInstallmentHint(const std::string& hint)
{
    const std::string brand = "青禾";
    gfx::AttributedString text(brand + "(" + hint + ")");
    // The length is counted in text units, not in bytes: the brand is 2 long, although it takes 6
    // bytes in UTF-8. With the hint "6期" the whole text is 6 long, so the coloured tail is { 2, 4
    // }.
    const long brandLength = static_cast<long>(Text::length(brand));
    if (text.length() > brandLength) {
        gfx::TextAttributes tail;
        tail.font = gfx::Font::systemFontOfSize(15);
        tail.foregroundColor = gfx::Color(0.2, 0.6, 1.0, 1);
        text.addAttributes(tail, { brandLength, text.length() - brandLength });
    }
    // Centring is added over the full text, since a paragraph style on the tail alone would not
    // cover the brand.
    gfx::TextAttributes centred;
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = gfx::TextAlignment::Center;
    centred.paragraphStyle = paragraph;
    text.addAttributes(centred);
    return text;
}

void WQSampleCashierController::submitToPayAction()
{
    // One submission at a time: a second tap while one is in flight sends nothing.
    if (isSubmitting())
        return;
    auto model = contentFrame_ ? contentFrame_->cashierViewModel() : nullptr;
    // Without a view model the scheme becomes 2, which falls to the default branch and submits
    // without a password page.
    const int scheme = model ? model->currentViewScheme() : 2;
    auto& dataCenter = WQDataCenter::sharedInstance();
    // Each branch stores the password mode before going on, because the password page reads it
    // from the data center when it completes the request. Schemes 0 and 1 ask for a password
    // first; the others submit at once.
    switch (scheme) {
    case 0:
        dataCenter.setSimPassMode("1");
        navigateToEnterInputPasswordVc();
        break;
    case 1:
        dataCenter.setSimPassMode("2");
        navigateToEnterInputPasswordVc();
        break;
    case 3:
        dataCenter.setSimPassMode("3");
        doSubmitPays();
        break;
    default:
        dataCenter.setSimPassMode("");
        doSubmitPays();
        break;
    }
}

void WQSampleCashierController::navigateToEnterInputPasswordVc()
{
    // Stops a second tap from pushing another password page during the transition; viewWillAppear
    // enables the button again.
    confirmPaymentButton()->setEnabled(false);
    auto page = WQPayEnterPayPasswordViewController::create();
    // The request is made now, so the page holds the mode and the instalment count as they are at
    // this moment. The password mode is written again by completeSubmission when it is sent.
    page->setParameters(makeSubmitPayDictionary());
    auto model = contentFrame_ ? contentFrame_->cashierViewModel() : nullptr;
    page->setCurrentViewScheme(model ? model->currentViewScheme() : 0);
    page->setCurrentSelectinstallments(currentSelectinstallments_);
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

void WQSampleCashierController::navigateToPayCouponDetailViewController()
{
    auto page = WQPayCouponDetailViewController::create();
    // The lines are turned into dictionaries whose keys have to match the ones rowTexts reads. An
    // absent saving becomes a null value, so the key is there in each line.
    std::vector<Value> lines;
    for (const auto& line : contentFrame_->couponDetailList())
        lines.push_back(
            Value::dictionary({ { "type", static_cast<long long>(line->type()) }, { "title", line->title() },
                { "saveMoney", line->saveMoney() ? Value(*line->saveMoney()) : Value() } }));
    page->setDataList(std::move(lines));
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

void WQSampleCashierController::changePayMethod()
{
    // Opening the list hides the dot. It stays hidden after a choice, since that pass of
    // setDefaultPayModeWith counts no offers.
    payMethodView()->redDotView()->setHidden(true);
    auto list = selectPayMethodController();
    list->setIsFirstIn(false);
    if (auto navigation = navigationController())
        navigation->pushViewController(list, true);
}

// Pushes the same list as changePayMethod, but without animation and marked as the first visit.
void WQSampleCashierController::changePayMethodWhenFirstIn()
{
    payMethodView()->redDotView()->setHidden(true);
    auto list = selectPayMethodController();
    list->setIsFirstIn(true);
    if (auto navigation = navigationController())
        navigation->pushViewController(list, false);
    view()->setTag(1);
}

Value WQSampleCashierController::makeSubmitPayDictionary()
{
    // With no mode adopted there is nothing to describe, so the request is an empty dictionary.
    if (!payModeStamp_)
        return Value::dictionary();
    return WQSubmitPayDictionary::make(*payModeStamp_, currentSelectinstallments_);
}

void WQSampleCashierController::doSubmitPays()
{
    submitFromPanel(makeSubmitPayDictionary());
}

void WQSampleCashierController::showSubmitRefusal(const std::optional<std::string>& message)
{
    // The sheet goes on the panel when there is one, otherwise on the page's whole view.
    WQPayCommon::presentSheet(message, cashierContentView_ ? cashierContentView_ : view());
}

void WQSampleCashierController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    // As on the password page, alerts that end the order are handled first and stop here.
    if (answerOrderEndingAlert(alertView.tag()))
        return;
    switch (alertView.tag()) {
    case WQPayCommon::kTagRetryOrForget:
    case WQPayCommon::kTagCancelOrRecover:
        // Button 1 starts the password recovery and then closes the keyboard. Cancel is told by
        // its title, which has to match the alert's text. Any other button just closes the alert,
        // as this page has no password field to empty.
        if (buttonIndex == 1) {
            WQPayCommon::forgetPasscodeHandel(*this);
            view()->endEditing(true);
        } else if (alertView.buttonTitleAtIndex(buttonIndex) == "取消") {
            canclePayment();
        }
        break;
    case WQPayCommon::kTagOtherPayMethod:
        // Only button 1 leads to the list; each other button cancels the payment.
        if (buttonIndex == 1)
            changePayMethod();
        else
            canclePayment();
        break;
    default:
        break;
    }
}
