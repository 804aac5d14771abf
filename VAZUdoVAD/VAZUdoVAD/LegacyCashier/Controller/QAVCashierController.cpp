/*
 * Shows the legacy cashier's payment panel and carries an order from the choice of pay mode to the
 * answer of the submit. contentFrame_ decides which views exist, so it has to be set before the
 * view loads. The two side panels leave their choices in payModeStamp_ and installments_, which
 * makeSubmitPayParameters combines with the passcode. submitting_ is set while a submit runs; its
 * answer leads to the SMS step, to success or to an alert whose buttons come back through
 * clickedButtonAtIndex. Button handlers hold the page weakly, a running submit holds it strongly.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBankAgreementServiceViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVInstallmentController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/QAVMInstalmentResutl.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMPayResultModel.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

// Height of the page's own view, whatever height the content frame asks for.
constexpr double kQAVCashierPanelHeight = 383;

// Takes a grey level from 0 to 255 and scales it to the 0 to 1 range of Color; 153 becomes 0.6.
gfx::Color qavGrey(double value)
{
    return gfx::Color(value / 255.0, value / 255.0, value / 255.0, 1);
}

gfx::Color qavLinkColor()
{
    return gfx::Color(0, 202 / 255.0, 116 / 255.0, 1);
}

// An all-zero rectangle is how contentFrame_ says that the current scheme has no such view. One
// non-zero value is enough for the view to count as present.
bool qavIsZero(const gfx::Rect& rect)
{
    return rect.origin.x == 0 && rect.origin.y == 0 && rect.size.width == 0 && rect.size.height == 0;
}

// An absent text and one that isNullWord recognises both count as missing, so no instalment count
// is read from them.
bool qavIsRealText(const std::optional<std::string>& text)
{
    return text && !platform::isNullWord(*text);
}

// Overwrites a text in place before it is dropped.
void qavWipe(std::string& text)
{
    // Writing through a volatile pointer keeps the compiler from dropping the writes as useless,
    // since the text is not read again. They have to come before clear(), which sets the length to
    // zero and would leave the loop nothing to overwrite.
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

std::string qavTotalYuan()
{
    // The fee may arrive as text or as another value: text is used as it is, null or a missing
    // order gives an empty text, and anything else goes through its description.
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    const Value fee = model && model->orderInfo() ? model->orderInfo()->totalFee() : Value();
    return wq_formatMoneyWithAmount(fee.isString() ? fee.string() : fee.isNull() ? "" : fee.description());
}

} // namespace

std::shared_ptr<QAVCashierController> QAVCashierController::create()
{
    return std::shared_ptr<QAVCashierController>(new QAVCashierController());
}

QAVCashierController::~QAVCashierController()
{
    // Uses the bare this, because shared ownership has already ended when a destructor runs and
    // self() is no longer available.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Something else may still hold the field, so the typed passcode is cleared here and not left
    // to the field's own end.
    if (passcodeTextField_)
        passcodeTextField_->clearTextfieldText();
}

std::shared_ptr<QAVCashierController> QAVCashierController::self()
{
    // The cast is unchecked; it holds because sharedController() is asked on this very object.
    return std::static_pointer_cast<QAVCashierController>(sharedController());
}

// Scheme 0 has a passcode field that submits as soon as it is complete, scheme 1 a password field
// with a confirm button, and other values have no passcode field. Without a content frame the
// answer is -1, which matches neither.
int QAVCashierController::viewScheme() const
{
    return contentFrame_ ? contentFrame_->viewScheme() : -1;
}

std::shared_ptr<ui::Label> QAVCashierController::navTitleLable()
{
    // Made without a text. Building the passcode field or the no-passcode label sets it, so the
    // title follows what the scheme shows.
    if (!navTitleLable_) {
        navTitleLable_ = ui::Label::create(gfx::Rect(0, 0, 300, 50));
        navTitleLable_->setTextColor(qavGrey(153));
        navTitleLable_->setTextAlignment(gfx::TextAlignment::Center);
        navTitleLable_->setFont(gfx::Font::systemFontOfSize(16));
        navTitleLable_->setBackgroundColor(gfx::Color::clearColor());
    }
    return navTitleLable_;
}

std::shared_ptr<ui::Label> QAVCashierController::paymentAmountLable()
{
    // Reads contentFrame_ without a check, so callers must have made sure that it is set; the
    // other getters that take a frame from it directly need the same. The amount is written at
    // creation and again when the instalment line goes away.
    if (!paymentAmountLable_) {
        paymentAmountLable_ = ui::Label::create(contentFrame_->paymentAmountLableF());
        paymentAmountLable_->setTextColor(qavGrey(51));
        paymentAmountLable_->setTextAlignment(gfx::TextAlignment::Center);
        paymentAmountLable_->setFont(gfx::Font::systemFontOfSize(30));
        paymentAmountLable_->setText("￥" + qavTotalYuan());
    }
    return paymentAmountLable_;
}

std::shared_ptr<ui::Button> QAVCashierController::installmentButton()
{
    if (!installmentButton_) {
        installmentButton_ = ui::Button::create(contentFrame_->installmentButtonF());
        // The starting title. A default pay mode with two or more periods or a choice in the
        // instalment panel replaces it.
        installmentButton_->setTitle("我要分期>", ui::ControlStateNormal);
        installmentButton_->setTitleColor(qavLinkColor(), ui::ControlStateNormal);
        installmentButton_->setTitleColor(qavGrey(153), ui::ControlStateHighlighted);
        installmentButton_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(12));
        installmentButton_->setBackgroundColor(gfx::Color::clearColor());
        installmentButton_->setAccessibilityIdentifier("QAVCashierController_installmentButton");
        // The page owns the button and the button owns its action, so a strong pointer here would
        // keep both alive for good. The other buttons follow the same pattern.
        std::weak_ptr<QAVCashierController> weak = self();
        installmentButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->installmentAction();
            },
            ui::ControlEventTouchUpInside);
    }
    return installmentButton_;
}

// May return null: without a content frame, or in a scheme other than 0 and 1. Nothing is stored
// in that case, so a later call tries again.
std::shared_ptr<WQPasscodeField> QAVCashierController::passcodeTextField()
{
    if (!passcodeTextField_ && contentFrame_) {
        const int scheme = viewScheme();
        if (scheme == 0) {
            passcodeTextField_ = WQPasscodeField::samplePasscodeField();
        } else if (scheme == 1) {
            passcodeTextField_ = WQPasscodeField::complexPasscodeField();
            std::weak_ptr<QAVCashierController> weak = self();
            auto field = passcodeTextField_->passcodeTextField();
            // Each edit decides anew whether the confirm button is enabled. Scheme 0 needs no such
            // action, because its completed input submits the payment directly.
            field->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->complexPasscodeDidCompleteInput();
                },
                ui::ControlEventEditingChanged);
            field->setPlaceholder("请输入普路摩支付密码");
        } else {
            return nullptr;
        }
        // Placed by its centre because the field brings its own size; updateContentViewFrames
        // moves it the same way.
        passcodeTextField_->setCenter(contentFrame_->passcodeTextFieldC());
        passcodeTextField_->setAccessibilityIdentifier("QAVCashierController_passcodeTextField");
        passcodeTextField_->setDelegate(self());
        navTitleLable()->setText("请输入普路摩支付密码");
    }
    return passcodeTextField_;
}

// The label doubles as the container of the line and the icon. An image that is not found is left
// out and the text still shows.
std::shared_ptr<ui::Label> QAVCashierController::smallAmountNoPasscode()
{
    if (!smallAmountNoPasscode_) {
        const auto frame = contentFrame_->smallAmountNoPasscodeF();
        smallAmountNoPasscode_ = ui::Label::create(frame);
        smallAmountNoPasscode_->setText("   您已开启小额免密支付");
        smallAmountNoPasscode_->setTextColor(qavGrey(102));
        smallAmountNoPasscode_->setTextAlignment(gfx::TextAlignment::Center);
        smallAmountNoPasscode_->setFont(gfx::Font::systemFontOfSize(13));
        if (auto line = kvmpImageForName("select_paymethod_line")) {
            auto lineView = ui::ImageView::create(line);
            smallAmountNoPasscode_->addSubview(lineView);
        }
        if (auto icon = kvmpImageForName("small_amount_icon")) {
            auto iconView = ui::ImageView::create(icon);
            const auto size = iconView->frame().size;
            // Centres the icon vertically: in a label 40 high, an icon 16 high starts at (40 - 16)
            // / 2 = 12.
            iconView->setFrame(
                gfx::Rect(76.5, (frame.size.height - size.height) / 2, size.width, size.height));
            smallAmountNoPasscode_->addSubview(iconView);
        }
        navTitleLable()->setText("确认支付");
    }
    return smallAmountNoPasscode_;
}

std::shared_ptr<ui::Label> QAVCashierController::payMethodLable()
{
    if (!payMethodLable_) {
        payMethodLable_ = ui::Label::create(contentFrame_->payMethodLableF());
        payMethodLable_->setTextColor(qavGrey(102));
        payMethodLable_->setTextAlignment(gfx::TextAlignment::Left);
        payMethodLable_->setFont(gfx::Font::systemFontOfSize(12));
        // Cutting in the middle keeps the opening "使用" and the closing "支付" readable when the pay
        // mode's title is long.
        payMethodLable_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
    }
    return payMethodLable_;
}

std::shared_ptr<ui::Button> QAVCashierController::changePayMethodButton()
{
    if (!changePayMethodButton_) {
        // Besides opening the pay-method panel, this button is the parent of the agreement link,
        // so the link appears and moves with it.
        changePayMethodButton_ = ui::Button::create(contentFrame_->changePayMethodButtonF());
        changePayMethodButton_->setTitle("更换>", ui::ControlStateNormal);
        changePayMethodButton_->setTitleColor(qavLinkColor(), ui::ControlStateNormal);
        changePayMethodButton_->setTitleColor(qavGrey(153), ui::ControlStateHighlighted);
        changePayMethodButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
        changePayMethodButton_->setBackgroundColor(gfx::Color::clearColor());
        changePayMethodButton_->setContentEdgeInsets(contentFrame_->changePayMethodButtonContentEdgeInsets());
        changePayMethodButton_->setAccessibilityIdentifier("QAVCashierController_changePayMethodButton");
        std::weak_ptr<QAVCashierController> weak = self();
        changePayMethodButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->changePayMethod();
            },
            ui::ControlEventTouchUpInside);
    }
    return changePayMethodButton_;
}

std::shared_ptr<ui::Button> QAVCashierController::confirmPaymentButton()
{
    if (!confirmPaymentButton_) {
        confirmPaymentButton_ = ui::Button::create(contentFrame_->confiremPaymentButtonF());
        confirmPaymentButton_->setTitle("确认付款", ui::ControlStateNormal);
        confirmPaymentButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
        confirmPaymentButton_->setTitleColor(
            gfx::Color(35 / 255.0, 130 / 255.0, 1, 1), ui::ControlStateNormal);
        // Grey marks the disabled state, in which scheme 1 starts until the password is long
        // enough.
        confirmPaymentButton_->setTitleColor(qavGrey(204), ui::ControlStateDisabled);
        confirmPaymentButton_->setTitleColor(qavGrey(204), ui::ControlStateHighlighted);
        confirmPaymentButton_->setAccessibilityIdentifier("QAVCashierController_confirmPaymentButton");
        std::weak_ptr<QAVCashierController> weak = self();
        confirmPaymentButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->doSubmitToPay();
            },
            ui::ControlEventTouchUpInside);
    }
    return confirmPaymentButton_;
}

void QAVCashierController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::clearColor());
    // The views come first: setDefaultPayModeWith writes to the method label, the instalment title
    // and the agreement link just where those views already exist.
    setUpViews();
    // The password field starts empty, and no edit has happened yet that could disable the button.
    if (viewScheme() == 1)
        confirmPaymentButton()->setEnabled(false);
    // With true as the second argument the index is not looked at; the mode marked as checked is
    // taken, hence the -1.
    setDefaultPayModeWith(-1, true);
    std::weak_ptr<QAVCashierController> weak = self();
    // This way of closing reports no cancelled payment, unlike the close button, which goes
    // through canclePayment.
    NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(self()),
        WQPayCommon::kDestoryCashierDeskNotification, nullptr, [weak](const Notification&) {
            if (auto page = weak.lock())
                page->closeCashierDesk();
        });
}

void QAVCashierController::setUpViews()
{
    if (!contentFrame_)
        return;
    gfx::Rect frame = contentFrame_->cashierDeskF();
    view()->setFrame(frame);
    // The page's view takes origin and width from the content frame but a fixed height. Later
    // layout changes resize the content view inside it and leave this one alone.
    frame.size.height = kQAVCashierPanelHeight;
    view()->setFrame(frame);
    auto model = contentFrame_->cashierViewModel();
    cashierContentView_
        = ui::ImageView::create(model ? wqresizeImage(model->cashierDeskBgImgName()) : nullptr);
    // Image views ignore touches by default, and the buttons inside this one would then get none.
    cashierContentView_->setUserInteractionEnabled(true);
    cashierContentView_->setFrame(contentFrame_->cashierDeskF());
    cashierContentView_->setBackgroundColor(gfx::Color::whiteColor());

    std::weak_ptr<QAVCashierController> weak = self();
    closeCashierDeskButton_ = ui::Button::create(gfx::Rect(0, 0, 50, 50));
    closeCashierDeskButton_->setImage(kvmpImageForName("close_icon"), ui::ControlStateNormal);
    closeCashierDeskButton_->setAccessibilityIdentifier("QAVCashierController_closeCashierDeskButton");
    closeCashierDeskButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->canclePayment();
        },
        ui::ControlEventTouchUpInside);
    cashierContentView_->addSubview(closeCashierDeskButton_);
    cashierContentView_->addSubview(navTitleLable());

    // From here on a view is built and added just where its frame is not zero. The getters create
    // on first call, so asking for one without this test would build a view that the scheme does
    // not have.
    if (!qavIsZero(contentFrame_->paymentAmountLableF()))
        cashierContentView_->addSubview(paymentAmountLable());
    if (!qavIsZero(contentFrame_->installmentButtonF()))
        cashierContentView_->addSubview(installmentButton());
    // The field has a centre instead of a frame, so it counts as absent when both coordinates are
    // 0. The getter is tested too, because it returns null for schemes without a field.
    const auto centre = contentFrame_->passcodeTextFieldC();
    if ((centre.x != 0 || centre.y != 0) && passcodeTextField())
        cashierContentView_->addSubview(passcodeTextField());
    if (!qavIsZero(contentFrame_->smallAmountNoPasscodeF()))
        cashierContentView_->addSubview(smallAmountNoPasscode());
    if (!qavIsZero(contentFrame_->payMethodLableF()))
        cashierContentView_->addSubview(payMethodLable());
    if (!qavIsZero(contentFrame_->changePayMethodButtonF())) {
        cashierContentView_->addSubview(changePayMethodButton());
        if (viewScheme() != 0) {
            payMethodBackground_ = ui::ImageView::create(kvmpImageForName("select_pay_method_bg"));
            payMethodBackground_->setFrame(contentFrame_->changePayMethodButtonF());
            // Index 0 puts the background beneath the subviews added before it, which it would
            // otherwise cover.
            cashierContentView_->insertSubview(payMethodBackground_, 0);
        }
    }
    if (!qavIsZero(contentFrame_->confiremPaymentButtonF()))
        cashierContentView_->addSubview(confirmPaymentButton());
    view()->addSubview(cashierContentView_);
}

void QAVCashierController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    // Focus waits until the page is on screen, so the keyboard comes up over a visible panel.
    focusPasscode();
}

void QAVCashierController::focusPasscode()
{
    // Tests the member and not the getter, so asking for focus never builds a field.
    if (!passcodeTextField_)
        return;
    auto field = passcodeTextField_->passcodeTextField();
    if (field && field->canBecomeFirstResponder())
        field->becomeFirstResponder();
}

// Works in two ways: with defaultModel it adopts the mode marked as checked and ignores the index,
// otherwise it switches to the mode at the index and rearranges the panel if needed. An index
// outside the list changes no mode. Both ways end by refreshing the method label and the agreement
// link.
void QAVCashierController::setDefaultPayModeWith(long index, bool defaultModel)
{
    auto model = contentFrame_ ? contentFrame_->cashierViewModel() : nullptr;
    if (!model)
        return;
    // Tells whether a mode gets the instalment line: it has to be "CreditPay" and allow
    // instalments. A null mode has none.
    auto lineFlag = [](const std::shared_ptr<WQMPayModeStamp>& mode) {
        return mode && mode->payMode() == std::optional<std::string>("CreditPay") && mode->canInstallment();
    };
    const auto& modes = model->payModeStamp();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const auto& mode = modes[i];
        if (!mode)
            continue;
        if (defaultModel) {
            if (!mode->isChecked())
                continue;
            payModeStamp_ = mode;
            const auto& count = mode->installments();
            if (qavIsRealText(count)) {
                const long periods = Value(*count).integerValue();
                // A count below 2 is no instalment plan. "6" gives the title "分6期>" and 6 periods,
                // while "1" changes neither the title nor the count.
                if (periods >= 2) {
                    if (installmentButton_)
                        installmentButton_->setTitle("分" + *count + "期>", ui::ControlStateNormal);
                    installments_ = periods;
                }
            }
        } else if (static_cast<long>(i) == index) {
            // Has to be read before payModeStamp_ is replaced, or the old and the new mode would
            // be the same one.
            const bool oldLine = lineFlag(payModeStamp_);
            payModeStamp_ = mode;
            // The choice is the order's checked mode from now on.
            mode->setIsChecked(true);
            const bool newLine = lineFlag(mode);
            // If both modes have the line or both lack it, the layout stays as it is and so does
            // the chosen count. Without a content view there is nothing to arrange.
            if (oldLine == newLine || !cashierContentView_)
                continue;
            // The frames are recalculated first, because installmentButton() may be built just
            // below and takes its initial frame from them.
            contentFrame_->makeFrames(newLine);
            if (newLine) {
                auto button = installmentButton();
                // A view can be inserted above the amount label just when that label is itself in
                // the content view; otherwise the button is added on top.
                if (paymentAmountLable_ && paymentAmountLable_->superview())
                    cashierContentView_->insertSubviewAbove(button, paymentAmountLable_);
                else
                    cashierContentView_->addSubview(button);
            } else {
                if (installmentButton_)
                    installmentButton_->removeFromSuperview();
                // Without the line the earlier count no longer applies. The 0 is sent as 1 by
                // makeSubmitPayParameters, and the label goes back to the order's total.
                installments_ = 0;
                paymentAmountLable()->setText("￥" + qavTotalYuan());
            }
            std::weak_ptr<QAVCashierController> weak = self();
            // The new frames are already in contentFrame_; the animation moves the existing views
            // to them.
            ui::View::animateWithDuration(kSlideDuration, 0, ui::AnimationOptionCurveEaseOut, [weak] {
                if (auto page = weak.lock())
                    page->updateContentViewFrames();
            });
        }
    }
    if (payMethodLable_)
        payMethodLable_->setText(
            "使用" + (payModeStamp_ ? payModeStamp_->payModeTitle() : std::string()) + "支付");
    // Comes last because the link depends on the mode chosen above.
    showProtocolLink();
}

// Moves the views that exist and creates none. The agreement link needs no line of its own, as it
// lies inside the change button.
void QAVCashierController::updateContentViewFrames()
{
    if (!contentFrame_)
        return;
    if (paymentAmountLable_)
        paymentAmountLable_->setFrame(contentFrame_->paymentAmountLableF());
    if (installmentButton_)
        installmentButton_->setFrame(contentFrame_->installmentButtonF());
    if (passcodeTextField_)
        passcodeTextField_->setCenter(contentFrame_->passcodeTextFieldC());
    if (smallAmountNoPasscode_)
        smallAmountNoPasscode_->setFrame(contentFrame_->smallAmountNoPasscodeF());
    if (payMethodLable_)
        payMethodLable_->setFrame(contentFrame_->payMethodLableF());
    if (changePayMethodButton_)
        changePayMethodButton_->setFrame(contentFrame_->changePayMethodButtonF());
    if (confirmPaymentButton_)
        confirmPaymentButton_->setFrame(contentFrame_->confiremPaymentButtonF());
    if (cashierContentView_) {
        auto frame = contentFrame_->cashierDeskF();
        // The horizontal position belongs to the slide animations, which move the content view to
        // the left of the screen and back. Taking x from the content frame would interfere with
        // them.
        frame.origin.x = cashierContentView_->frame().origin.x;
        cashierContentView_->setFrame(frame);
    }
    if (payMethodBackground_)
        payMethodBackground_->setFrame(contentFrame_->changePayMethodButtonF());
}

std::shared_ptr<ui::Button> QAVCashierController::protocolUrlButton()
{
    if (!protocolUrlButton_) {
        protocolUrlButton_
            = ui::Button::create(contentFrame_ ? contentFrame_->protocolUrlButtonF() : gfx::Rect());
        protocolUrlButton_->setTitle(std::string("《使用协议》"), ui::ControlStateNormal);
        protocolUrlButton_->setTitleColor(qavGrey(153), ui::ControlStateNormal);
        protocolUrlButton_->setTitleColor(qavGrey(153), ui::ControlStateHighlighted);
        protocolUrlButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
        protocolUrlButton_->setBackgroundColor(gfx::Color::clearColor());
        // The wide left inset makes the button larger than its text, so touches beside the title
        // count as well.
        protocolUrlButton_->setContentEdgeInsets(gfx::EdgeInsets(11, 100, 9, 15));
        protocolUrlButton_->setAccessibilityIdentifier("QAVCashierController_protocolUrlButton");
        std::weak_ptr<QAVCashierController> weak = self();
        protocolUrlButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->goReadprotocol();
            },
            ui::ControlEventTouchUpInside);
    }
    return protocolUrlButton_;
}

// For "CreditPay" the link is hidden just when both statuses are "00": "00" with "01" shows it,
// and so does an absent status. Other modes show it when they have an agreement address. Without a
// chosen mode there is no link.
void QAVCashierController::showProtocolLink()
{
    bool link = false;
    if (payModeStamp_) {
        if (payModeStamp_->payMode() == std::optional<std::string>("CreditPay"))
            link = !(payModeStamp_->activeStatus() == std::optional<std::string>("00")
                && payModeStamp_->autoRepayStatus() == std::optional<std::string>("00"));
        else
            link = payModeStamp_->protocolUrl().has_value();
    }
    // The link lives inside the change button, so without that button it cannot be shown.
    if (link && changePayMethodButton_) {
        if (protocolUrlButton()->superview() != changePayMethodButton_)
            changePayMethodButton_->addSubview(protocolUrlButton());
    } else if (protocolUrlButton_) {
        // Goes by the member, so no button is built merely to be removed.
        protocolUrlButton_->removeFromSuperview();
    }
}

void QAVCashierController::goReadprotocol()
{
    if (!payModeStamp_)
        return;
    // The agreement is presented from the host's controller and not from this panel; without that
    // controller the tap does nothing.
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto agreement = QAVBankAgreementServiceViewController::create();
    agreement->setTitleString(payModeStamp_->name().value_or("") + "使用协议");
    agreement->setProtocolURLString(payModeStamp_->protocolUrl().value_or(""));
    // The agreement is the sole page of a new navigation, so its close() finds fewer than two
    // pages and dismisses the navigation instead of popping.
    caller->presentViewController(QAVBaseNavgationController::create(agreement), true);
}

std::shared_ptr<QAVSelectPayMethodController> QAVCashierController::selectPayMethodController()
{
    // One panel is made and reused, so each opening has to set its position again.
    if (!selectPayMethodController_)
        selectPayMethodController_ = QAVSelectPayMethodController::create();
    return selectPayMethodController_;
}

void QAVCashierController::changePayMethod()
{
    // The keyboard goes away while the panel is open; slideOut asks for the focus again on the way
    // back.
    if (passcodeTextField_ && passcodeTextField_->passcodeTextField()->isFirstResponder())
        passcodeTextField_->passcodeTextField()->resignFirstResponder();
    auto panel = selectPayMethodController();
    const double width = WQMainScreenManager::sharedInstance().deviceWidth();
    auto frame = panel->view()->frame();
    // Starts 10 points beyond the right edge, at 330 on a 320 point screen, and
    // slideInViewAnimateBy brings it to 0.
    frame.origin.x = width + 10;
    panel->view()->setFrame(frame);
    panel->setIsFirstIn(false);
    std::weak_ptr<QAVCashierController> weak = self();
    panel->setSelectionHandler([weak](long index) {
        auto page = weak.lock();
        if (!page)
            return;
        // A passcode typed before the change is dropped, so it has to be entered again for the new
        // choice.
        if (page->passcodeTextField_)
            page->passcodeTextField_->clearTextfieldText();
        page->slideOutPayModeViewAnimateWith(index);
    });
    // The controller is added before its view, as view controller containment expects. The end of
    // slideOut undoes both.
    addChildViewController(panel);
    view()->addSubview(panel->view());
    panel->prepareForShowing();
    slideInViewAnimateBy(panel);
}

void QAVCashierController::slideInViewAnimateBy(const std::shared_ptr<ui::ViewController>& child)
{
    // The panel is reused and slideOut hid its view the last time, so it has to be made visible
    // again.
    child->view()->setHidden(false);
    auto content = cashierContentView_;
    auto childView = child->view();
    const double width = WQMainScreenManager::sharedInstance().deviceWidth();
    // Content and panel move together, one to the left of the screen and the other into its place.
    // The animation holds the two views and not the page.
    ui::View::animateWithDuration(
        kSlideDuration, 0, ui::AnimationOptionCurveEaseOut, [content, childView, width] {
            if (content) {
                auto frame = content->frame();
                frame.origin.x = -width;
                content->setFrame(frame);
            }
            auto frame = childView->frame();
            frame.origin.x = 0;
            childView->setFrame(frame);
        });
}

// The reverse of slideInViewAnimateBy. Without a child it returns at once and the follow-up is not
// called.
void QAVCashierController::slideOut(
    const std::shared_ptr<ui::ViewController>& child, std::function<void()> then)
{
    if (!child)
        return;
    auto content = cashierContentView_;
    auto childView = child->view();
    const double width = WQMainScreenManager::sharedInstance().deviceWidth();
    std::weak_ptr<ui::ViewController> weakChild = child;
    // Asked for before the animation, so the keyboard returns while the content slides back in.
    focusPasscode();
    ui::View::animateWithDuration(
        kSlideDuration, 0, ui::AnimationOptionCurveEaseOut,
        [content, childView, width] {
            if (content) {
                auto frame = content->frame();
                frame.origin.x = 0;
                content->setFrame(frame);
            }
            auto frame = childView->frame();
            frame.origin.x = width + 10;
            childView->setFrame(frame);
        },
        [then = std::move(then), weakChild, childView](bool) {
            // The follow-up runs when the content is back at 0 but before the panel is taken out.
            // The view is held strongly for the clean-up, while the controller is detached just if
            // it still exists.
            if (then)
                then();
            childView->setHidden(true);
            childView->removeFromSuperview();
            if (auto panel = weakChild.lock())
                panel->removeFromParentViewController();
        });
}

void QAVCashierController::slideOutPayModeViewAnimateWith(long index)
{
    std::weak_ptr<QAVCashierController> weak = self();
    // The mode changes after the slide has ended, so the layout animation it may start does not
    // run against the slide.
    slideOut(selectPayMethodController_, [weak, index] {
        if (auto page = weak.lock())
            page->setDefaultPayModeWith(index, false);
    });
}

void QAVCashierController::slideOutInstallmentView()
{
    std::weak_ptr<QAVCashierController> weak = self();
    slideOut(installmentController_, [weak] {
        auto page = weak.lock();
        // Controller and result are tested again because this runs later, at the end of the
        // animation. The button then shows the text that belongs to the result's current choice.
        if (page && page->installmentController_ && page->installmentController_->instalmentResutl())
            page->installmentButton()->setTitle(
                page->installmentController_->instalmentResutl()->instalmentButtonText(),
                ui::ControlStateNormal);
    });
}

std::shared_ptr<QAVInstallmentController> QAVCashierController::installmentController()
{
    if (!installmentController_)
        installmentController_ = QAVInstallmentController::create();
    return installmentController_;
}

void QAVCashierController::installmentAction()
{
    if (passcodeTextField_ && passcodeTextField_->passcodeTextField()->isFirstResponder())
        passcodeTextField_->passcodeTextField()->resignFirstResponder();
    // A plan list fetched earlier is shown again without a request. An empty one does not count,
    // so the next tap asks the server once more.
    if (installmentController_ && installmentController_->instalmentResutl()
        && !installmentController_->instalmentResutl()->instalmentInfos().empty()) {
        showInstallmentView();
        return;
    }
    auto& dataCenter = WQDataCenter::sharedInstance();
    // Covers the content view during the request; both the reply and the error handler take it
    // away again.
    QAVPayCommon::showLoadingViewOn(cashierContentView_);
    std::weak_ptr<QAVCashierController> weak = self();
    WQHTTPClient::fetchInstallmentInfoWith(
        Value::dictionary({ { "amount", dataCenter.orderInfo_totalFee() },
            { "payOrderId", dataCenter.orderInfo_payOrderId() } }),
        [weak](const std::optional<std::string>& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            QAVPayCommon::dismissHuDForView(page->cashierContentView_);
            auto result = std::make_shared<QAVMInstalmentResutl>(wqDictionaryFromJson(reply));
            // The default comes from the pay mode at the time of the reply. It is set before the
            // panel gets the result, so the panel opens with it.
            result->setDefaultInstalments(
                page->payModeStamp_ ? page->payModeStamp_->installments() : std::nullopt);
            page->installmentController()->setInstalmentResutl(result);
            page->showInstallmentView();
        },
        [weak](const WQError&) {
            if (auto page = weak.lock())
                QAVPayCommon::dismissHuDForView(page->cashierContentView_);
        });
}

void QAVCashierController::showInstallmentView()
{
    auto panel = installmentController();
    std::weak_ptr<QAVCashierController> weak = self();
    panel->setComfirmHandler([weak](long count) {
        auto page = weak.lock();
        if (!page)
            return;
        // A new instalment choice also drops the passcode typed so far.
        if (page->passcodeTextField_)
            page->passcodeTextField_->clearTextfieldText();
        page->slideOutInstallmentView();
        // A count of 0 or less closes the panel and keeps the earlier number of periods.
        if (count > 0)
            page->installments_ = count;
    });
    const double width = WQMainScreenManager::sharedInstance().deviceWidth();
    auto frame = panel->view()->frame();
    frame.origin.x = width + 10;
    panel->view()->setFrame(frame);
    addChildViewController(panel);
    view()->addSubview(panel->view());
    panel->prepareForShowing();
    slideInViewAnimateBy(panel);
}

void QAVCashierController::samplePasscodeDidCompleteInput(const std::string&)
{
    // The completed text is not used; makeSubmitPayParameters reads the field itself. A call
    // during a running submit is turned away by submitting_.
    doSubmitToPay();
}

void QAVCashierController::complexPasscodeDidCompleteInput()
{
    if (!confirmPaymentButton_ || !passcodeTextField_)
        return;
    // Five characters leave the button disabled and six enable it; deleting one disables it again,
    // as this runs on each edit.
    confirmPaymentButton_->setEnabled(Text::length(passcodeTextField_->passcodeTextField()->text()) >= 6);
}

Value QAVCashierController::makeSubmitPayParameters()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    std::string passcode;
    // Scheme 0 gives its passcode through the field wrapper, the other scheme with a field through
    // the inner text field. Without a field the passcode stays empty, and so does payPwd.
    if (passcodeTextField_)
        passcode = viewScheme() == 0 ? passcodeTextField_->passcode()
                                     : passcodeTextField_->passcodeTextField()->text();
    std::string digest = passcode.empty() ? std::string() : wqMD5Hash(passcode);
    // The plain passcode is overwritten as soon as the digest exists; nothing below needs it.
    qavWipe(passcode);
    std::shared_ptr<WQMQpayStamp> qpay = payModeStamp_ ? payModeStamp_->qpayStamp() : nullptr;
    // 0 stands for no bank resource, whether there is no quick-pay record or the record holds 0.
    // It is sent as an empty text, while 42 would be sent as "42".
    const long long bankRescId = qpay ? qpay->bankRescId() : 0;
    // A payment in one sum has installments_ at 0 and is sent as 1; a plan of 6 is sent as 6.
    // Missing mode data becomes empty text, so the keys are there in any case.
    Value parameters = Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "tradeOrderId", dataCenter.orderInfo_tradeOrderId() }, { "payPwd", digest },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "payMode", payModeStamp_ ? payModeStamp_->payMode().value_or("") : std::string() },
        { "instalments", static_cast<long long>(installments_ != 0 ? installments_ : 1) },
        { "quickPayInfo",
            Value::dictionary({ { "authPK", qpay ? qpay->authPK().value_or("") : std::string() },
                { "bankRescId", bankRescId != 0 ? std::to_string(bankRescId) : std::string() } }) } });
    // Must follow the building of the dictionary, which takes the digest from this text.
    qavWipe(digest);
    return parameters;
}

void QAVCashierController::doSubmitToPay()
{
    // Drops a second tap or a repeated completion while a request is running. Both answer handlers
    // reset the flag, without which no further try would be possible.
    if (submitting_)
        return;
    if (passcodeTextField_ && passcodeTextField_->passcodeTextField()->isFirstResponder())
        passcodeTextField_->passcodeTextField()->resignFirstResponder();
    Value parameters = makeSubmitPayParameters();
    QAVPayCommon::showProgressingViewOn(cashierContentView_);
    submitting_ = true;
    // Held strongly on purpose of the flow: the answer has to be handled even if the panel was
    // closed meanwhile, since it decides between the SMS step, success and an error.
    auto page = self();
    WQHTTPClient::operation(
        kSubmitPath, parameters,
        [page](const std::optional<std::string>& replyText) { page->onSubmitSuccess(replyText); },
        [page](const WQError& error) { page->onSubmitFailure(error); });
    // The request left encrypted; nothing here keeps the password.
    parameters.set("payPwd", "");
}

void QAVCashierController::onSubmitSuccess(const std::optional<std::string>& replyText)
{
    submitting_ = false;
    // An absent or unreadable reply is treated as an empty dictionary, so the result model is
    // built in any case.
    auto result = std::make_shared<WQMPayResultModel>(
        Value::fromJSON(replyText.value_or("")).value_or(Value::dictionary()));
    if (result->reqCheckSmsCode()) {
        // The SMS step takes over.
        QAVPayCommon::dismissHuDForView(cashierContentView_);
        // The panel closes before the SMS step opens. The page itself lives on through the
        // submit's handler, so the mode and the count can still be read for the next call.
        closeCashierDesk();
        QAVPayCommon::showSmsValidation(result, payModeStamp_, installments_);
        return;
    }
    QAVPayCommon::showPaySuccessViewOn(cashierContentView_);
    std::weak_ptr<QAVCashierController> weak = self();
    // Leaves the success view up for kSuccessDelay. The page is held weakly here, but
    // didPaymentOrderSuccess stands outside the tests: the payment is reported even if the page is
    // gone by then.
    DispatchQueue::main().after(kSuccessDelay, [weak] {
        auto page = weak.lock();
        if (page)
            QAVPayCommon::dismissHuDForView(page->cashierContentView_);
        if (page)
            page->closeCashierDesk();
        QAVPayCommon::didPaymentOrderSuccess();
    });
}

void QAVCashierController::onSubmitFailure(const WQError& error)
{
    // Reset before the alert, so a retry from it can submit again.
    submitting_ = false;
    QAVPayCommon::dismissHuDForView(cashierContentView_);
    // The page goes along to receive the alert's answer, which clickedButtonAtIndex sorts by tag.
    QAVPayCommon::showErrorAlertViewWith(error, self());
}

void QAVCashierController::forgetPasscodeLater()
{
    std::weak_ptr<QAVCashierController> weak = self();
    // After the delay the passcode recovery is started whether or not the page still exists;
    // cancelling the payment needs the page and comes second.
    DispatchQueue::main().after(kForgetPasscodeDelay, [weak] {
        QAVPayCommon::forgetPasscodeHandel();
        if (auto page = weak.lock())
            page->canclePayment();
    });
}

// The tag tells which question was asked. Where the button matters, index 1 is the alternative
// offered and any other index the way out, which cancels the payment except under
// kTagRetryOrForget, where it means another try.
void QAVCashierController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    switch (alertView.tag()) {
    case QAVPayCommon::kTagCancelPay:
        canclePayment();
        break;
    case QAVPayCommon::kTagOtherPayMethod:
        if (buttonIndex == 1)
            changePayMethod();
        else
            canclePayment();
        break;
    case QAVPayCommon::kTagCancelOrRecover:
        if (buttonIndex == 1)
            forgetPasscodeLater();
        else
            canclePayment();
        break;
    case QAVPayCommon::kTagRetryOrForget:
        if (buttonIndex == 1) {
            forgetPasscodeLater();
        } else {
            // A retry starts from an empty, focused field. The confirm button is disabled by hand,
            // because clearing a text field in code does not send the editing event that would do
            // it.
            if (passcodeTextField_)
                passcodeTextField_->clearTextfieldText();
            focusPasscode();
            if (viewScheme() == 1)
                confirmPaymentButton()->setEnabled(false);
        }
        break;
    default:
        break;
    }
}

void QAVCashierController::canclePayment()
{
    // The panel is closed first, then the cancellation is reported.
    closeCashierDesk();
    QAVPayCommon::didCanceSDKPayment();
}

void QAVCashierController::closeCashierDesk()
{
    // Closing is left to the handler set from outside; without one nothing happens. No outcome is
    // reported here, which lets cancelling, success and the SMS step share this method.
    if (closeCashierDeskHandle_)
        closeCashierDeskHandle_();
}
