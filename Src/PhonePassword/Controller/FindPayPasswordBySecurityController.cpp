#include "Src/PhonePassword/Controller/FindPayPasswordBySecurityController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"

#include <mutex>

using namespace platform;

std::shared_ptr<FindPayPasswordBySecurityView> FindPayPasswordBySecurityView::create(const gfx::Rect& frame)
{
    std::shared_ptr<FindPayPasswordBySecurityView> view(new FindPayPasswordBySecurityView(frame));
    const double width = frame.size.width;
    view->setBackgroundColor(gfx::Color::colorWithWhite(0.96));
    view->backdrop_ = ui::ImageView::create(gfx::Image::imageNamed("orderPay_secondPay.png"));
    view->backdrop_->setBackgroundColor(gfx::Color::whiteColor());
    view->addSubview(view->backdrop_);
    view->questionLabel_ = ui::Label::create();
    view->questionLabel_->setFont(gfx::Font::systemFontOfSize(15));
    view->questionLabel_->setNumberOfLines(0);
    view->questionLabel_->setText("你的出生地？");
    view->addSubview(view->questionLabel_);
    view->answerField_ = ui::TextField::create();
    view->answerField_->setReturnKeyType(ui::ReturnKeyType::Done);
    view->answerField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    view->answerField_->setBackgroundColor(gfx::Color::whiteColor());
    view->answerField_->setLeftView(ui::View::create({ { 0, 0 }, { 10, 40 } }));
    view->answerField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    view->addSubview(view->answerField_);
    view->forgetButton_ = ui::Button::create();
    view->forgetButton_->setTitle(std::string("我忘记密保答案了？"));
    view->forgetButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    view->forgetButton_->setTitleColor(gfx::Color::colorWithRed(46 / 255.0, 143 / 255.0, 253 / 255.0));
    view->addSubview(view->forgetButton_);
    view->nextButton_ = ui::Button::create();
    view->nextButton_->setTitle(std::string("下一步"));
    view->nextButton_->setTitleColor(gfx::Color::whiteColor());
    view->nextButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    view->addSubview(view->nextButton_);
    view->setNextEnabled(false);
    (void)width;
    view->setQuestionLableText("");
    return view;
}

void FindPayPasswordBySecurityView::setNextEnabled(bool enabled)
{
    nextButton_->setEnabled(enabled);
    auto image = gfx::Image::imageNamed(enabled ? "KVnext_button" : "KVnext_button_disable");
    if (image)
        nextButton_->setBackgroundImage(image);
    else
        nextButton_->setBackgroundColor(gfx::Color::fromHex(enabled ? 0x228FFF : 0xB8C7D6));
}

void FindPayPasswordBySecurityView::setQuestionLableText(const std::string& question)
{
    const double width = frame().size.width;
    if (!question.empty())
        questionLabel_->setText(question);
    const double height = std::min(100.0,
        heightWithFont(
            questionLabel_->text(), gfx::Font::systemFontOfSize(15), width - 10, gfx::LineBreakMode::WordWrap)
            .height);
    questionLabel_->setFrame({ { 5, 15 }, { width - 10, height } });
    backdrop_->setFrame({ { 0, 0 }, { width, height + 30 } });
    const double fieldY = height + 30 + 15;
    answerField_->setFrame({ { 5, fieldY }, { width - 10, 40 } });
    forgetButton_->setFrame({ { width - 155, fieldY + 40 + 30 - 30 }, { 150, 30 } });
    nextButton_->setFrame({ { 5, fieldY + 40 + 80 - 40 }, { width - 10, 40 } });
}

std::shared_ptr<FindPayPasswordBySecurityController> FindPayPasswordBySecurityController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FindPayPasswordBySecurityController>(
            kClassName, "", [] { return FindPayPasswordBySecurityController::create(); });
    });
    return std::shared_ptr<FindPayPasswordBySecurityController>(new FindPayPasswordBySecurityController());
}

const std::shared_ptr<FindPayPasswordService>& FindPayPasswordBySecurityController::findPayPasswordService()
{
    if (!findPayPasswordService_) {
        findPayPasswordService_ = FindPayPasswordService::create();
        findPayPasswordService_->setDelegate(
            std::static_pointer_cast<FindPayPasswordBySecurityController>(sharedController()));
    }
    return findPayPasswordService_;
}

void FindPayPasswordBySecurityController::viewDidLoad()
{
    auto navigation = navigationController();
    auto record = FindPayPasswordDTO::inFlow(navigation.get());
    setTitle(PayPasswordPages::resetTitle(record ? record->findPwdType : 0));
    CommonViewController::viewDidLoad();
    setPageTitle("账户-支付设置-找回支付密码（安保）");
    std::string question;
    if (record) {
        record->findPwdMode = 1;
        (void)record->storeInFlow(navigation.get());
        question = record->securityQuestion;
    }
    view()->setBackgroundColor(gfx::Color::colorWithWhite(237 / 255.0));
    const auto screen = ui::Screen::mainScreen().bounds();
    rootView_ = FindPayPasswordBySecurityView::create({ { 5, 79 }, { screen.size.width - 10, 300 } });
    rootView_->setQuestionLableText(question);
    auto self = std::static_pointer_cast<FindPayPasswordBySecurityController>(sharedController());
    std::weak_ptr<FindPayPasswordBySecurityController> weak = self;
    rootView_->answerField()->setDelegate(self);
    rootView_->nextButton()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextPressed();
        },
        ui::ControlEventTouchUpInside);
    rootView_->forgetButton()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->forgetPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(rootView_);
}

bool FindPayPasswordBySecurityController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    rootView_->setNextEnabled(!Text::replacingCharacters(field.text(), range, replacement).empty());
    return true;
}

void FindPayPasswordBySecurityController::textFieldDidEndEditing(ui::TextField& field)
{
    securAnswer_ = field.text();
}

bool FindPayPasswordBySecurityController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool FindPayPasswordBySecurityController::textFieldShouldClear(ui::TextField&)
{
    rootView_->setNextEnabled(false);
    return true;
}

void FindPayPasswordBySecurityController::nextPressed()
{
    PayPasswordPages::reportClick("100302");
    rootView_->answerField()->resignFirstResponder();
    securAnswer_ = rootView_->answerField()->text();
    auto record = FindPayPasswordDTO::inFlow(navigationController().get());
    displayImageGifOverFlowView(sharedController());
    findPayPasswordService()->beginValidateSecurityQuestionRequest(
        securAnswer_, record ? record->securityQuestionNo : std::string());
}

void FindPayPasswordBySecurityController::getValidateSecurityQuestionInfoResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    auto self = sharedController();
    removeImageGifOverFlowView(self);
    if (!result) {
        presentSheet(self, errorMsg.value_or(""));
        return;
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (auto record = FindPayPasswordDTO::inFlow(navigation.get())) {
        record->securityAnswer = securAnswer_;
        (void)record->storeInFlow(navigation.get());
    }
    navigation->pushViewController(ResetPayPasswordSendMessageViewController::create(), true);
}

void FindPayPasswordBySecurityController::forgetPressed()
{
    PayPasswordPages::reportClick("100301");
    auto navigation = navigationController();
    auto record = FindPayPasswordDTO::inFlow(navigation.get());
    if (!record) {
        presentSheet(sharedController(), "请到PC端找回！");
        return;
    }
    if (record->assetsStatus) {
        record->findPwdMode = 0;
        (void)record->storeInFlow(navigation.get());
        navigation->pushViewController(ResetPayPasswordSendMessageViewController::create(), true);
        return;
    }
    if (record->securityType == 3)
        presentSheet(sharedController(), "您已绑定银行卡，可通过银行卡找回密码");
    else if (record->securityType == 1)
        presentSheet(sharedController(), "您还没有绑定银行卡，请绑定后重置支付密码");
    else
        presentSheet(sharedController(), "请到PC端找回！");
}

void FindPayPasswordBySecurityController::backNavItemTapped()
{
    PayPasswordPages::reportClick("100303");
    auto navigation = navigationController();
    if (!navigation)
        return;
    const auto& pages = navigation->viewControllers();
    if (!pages.empty() && std::dynamic_pointer_cast<FindPayPasswordBySecurityController>(pages.front())) {
        navigation->dismissViewControllerAnimated(true);
        return;
    }
    navigation->popViewControllerAnimated(true);
}
