#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQChangeSimplePwdViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQRegistSimplePwdModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

std::shared_ptr<WQChangeSimplePwdViewController> WQChangeSimplePwdViewController::create()
{
    return std::shared_ptr<WQChangeSimplePwdViewController>(new WQChangeSimplePwdViewController());
}

WQChangeSimplePwdViewController::~WQChangeSimplePwdViewController()
{
    WQSixDigitTwiceEntry::wipe(firstpassword_);
    if (pwdField_)
        pwdField_->clearTextfieldText();
}

std::shared_ptr<WQChangeSimplePwdViewController> WQChangeSimplePwdViewController::self()
{
    return std::static_pointer_cast<WQChangeSimplePwdViewController>(sharedController());
}

const std::shared_ptr<ui::Label>& WQChangeSimplePwdViewController::tipFstLineLabel()
{
    if (tipFstLineLabel_)
        return tipFstLineLabel_;
    tipFstLineLabel_ = ui::Label::create(gfx::Rect(20, 30, view()->bounds().size.width - 40, 28));
    tipFstLineLabel_->setBackgroundColor(gfx::Color::clearColor());
    tipFstLineLabel_->setText(WQSixDigitTwiceEntry::kFirstPrompt);
    tipFstLineLabel_->setNumberOfLines(2);
    tipFstLineLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    tipFstLineLabel_->setTextAlignment(gfx::TextAlignment::Left);
    tipFstLineLabel_->setFont(gfx::Font::systemFontOfSize(14));
    tipFstLineLabel_->setTextColor(gfx::Color(102 / 255.0, 102 / 255.0, 102 / 255.0, 1));
    if (!hintStr_.empty()) {
        tipFstLineLabel_->setNumberOfLines(1);
        tipFstLineLabel_->setText(hintStr_);
    }
    return tipFstLineLabel_;
}

void WQChangeSimplePwdViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    setTitle(kTitle);
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    navigationItem()->setHidesBackButton(true);
    std::weak_ptr<WQChangeSimplePwdViewController> weak = self();
    wqAddImageBackButton(*this, "WQ_backbtn2_icon", [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    auto prompt = tipFstLineLabel();
    pwdField_ = WQPasscodeField::samplePasscodeField();
    pwdField_->setDelegate(std::static_pointer_cast<WQPasscodeFieldDelegate>(self()));
    pwdField_->setAccessibilityIdentifier("WQChangeSimplePwd.passcode");
    auto field = pwdField_->frame();
    field.origin.x = (view()->bounds().size.width - field.size.width) / 2;
    field.origin.y = prompt->frame().maxY() + 40 - field.size.height / 2;
    pwdField_->setFrame(field);
    // The prompt stands over the field, as wide as it; two lines get the height they need.
    auto frame = prompt->frame();
    frame.origin.x = field.origin.x;
    frame.size.width = field.size.width;
    frame.size.height = hintStr_.empty()
        ? std::max(field.size.height, prompt->sizeThatFits(gfx::Size(field.size.width, 1000)).height)
        : field.size.height;
    prompt->setFrame(frame);
    if (frame.maxY() > field.origin.y - 4) {
        field.origin.y = frame.maxY() + 4;
        pwdField_->setFrame(field);
    }
    view()->addSubview(prompt);
    view()->addSubview(pwdField_);
}

void WQChangeSimplePwdViewController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    restartEntry();
}

void WQChangeSimplePwdViewController::restartEntry()
{
    if (!pwdField_)
        return;
    pwdField_->clearTextfieldText();
    auto field = pwdField_->passcodeTextField();
    if (field && field->canBecomeFirstResponder())
        field->becomeFirstResponder();
}

void WQChangeSimplePwdViewController::backAction()
{
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void WQChangeSimplePwdViewController::samplePasscodeDidCompleteInput(const std::string& passcode)
{
    if (auto field = pwdField_ ? pwdField_->passcodeTextField() : nullptr; field && field->isFirstResponder())
        field->resignFirstResponder();
    std::weak_ptr<WQChangeSimplePwdViewController> weak = self();
    WQSixDigitTwiceEntry::Actions actions;
    actions.makeConfirmation = [](const std::string& digits) {
        auto confirm = create();
        confirm->setHintStr(WQSixDigitTwiceEntry::kConfirmPrompt);
        confirm->setFirstpassword(digits);
        return std::static_pointer_cast<ui::ViewController>(confirm);
    };
    actions.matched = [weak] {
        if (auto page = weak.lock())
            page->registSimplePwd();
    };
    actions.toast = [weak](const std::string& text) {
        if (auto page = weak.lock())
            page->presentBaseSheet(Value(text));
    };
    actions.restart = [weak] {
        if (auto page = weak.lock())
            page->restartEntry();
    };
    WQSixDigitTwiceEntry::handle(self(), tipFstLineLabel()->text() == WQSixDigitTwiceEntry::kFirstPrompt,
        firstpassword_, passcode, inputCount_, actions);
}

void WQChangeSimplePwdViewController::registSimplePwd()
{
    WQPayCommon::showLoadingViewOn(view());
    WQRegistSimplePwdModel model;
    model.setUuid(WQDataCenter::sharedInstance().payOrderUUID());
    model.setPaymentSimplepwd(wqMD5Hash(firstpassword_));
    auto keep = self();
    WQNetWorkClient::registSimplePwdWithParameters(
        model.toDictionary(),
        [keep](const Value&) {
            WQPayCommon::showSuccessViewOn(keep->view(), kSuccessTitle);
            DispatchQueue::main().after(2.0, [keep] { WQPayCommon::closeAfterPaymentPage(*keep); });
        },
        [keep](const std::string&, const std::optional<std::string>& message) {
            WQPayCommon::dismissHuDForView(keep->view());
            ui::AlertView::create("", message.value_or(""), {}, std::string("确认"))->show();
            WQPayCommon::closeAfterPaymentPage(*keep);
        });
}
