#include "Src/RealName/Controller/VerifySuccessViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/InterfaceRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/RealName/Controller/RealNameFlow.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Model/RealNameHomePageService.h"
#include "Src/RealName/View/PrimarySuccessView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <mutex>

using namespace platform;

namespace {
constexpr const char* kAutoSeniorPageName = "账户-认证成功（初级认证自动升高级）";
}

std::shared_ptr<VerifySuccessViewController> VerifySuccessViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<VerifySuccessViewController>(
            kClassName, "", [] { return VerifySuccessViewController::create(); });
    });
    auto page = std::shared_ptr<VerifySuccessViewController>(new VerifySuccessViewController());
    // Left only through its buttons.
    page->setIsHidenBackBtn(true);
    page->navigationItem()->setHidesBackButton(true);
    return page;
}

const std::shared_ptr<ui::Label>& VerifySuccessViewController::tipBigLabel()
{
    if (!tipBigLabel_) {
        tipBigLabel_ = ui::Label::create();
        tipBigLabel_->setText(std::string("资料已成功上传"));
        tipBigLabel_->setFont(gfx::Font::systemFontOfSize(16));
        tipBigLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
    }
    return tipBigLabel_;
}

const std::shared_ptr<ui::Label>& VerifySuccessViewController::tipLabel()
{
    if (!tipLabel_) {
        tipLabel_ = ui::Label::create();
        tipLabel_->setText(std::string("恭喜你获得更快更便捷的普路摩服务"));
        tipLabel_->setFont(gfx::Font::systemFontOfSize(16));
        tipLabel_->setNumberOfLines(0);
    }
    return tipLabel_;
}

const std::shared_ptr<ui::Button>& VerifySuccessViewController::confirmBtn()
{
    if (!confirmBtn_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        confirmBtn_ = ui::Button::create({ { 10, 64 + 130 + 30 }, { width - 20, 40 } });
        confirmBtn_->setTitle(std::string("确定"));
        confirmBtn_->setTitleColor(gfx::Color::whiteColor());
        confirmBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
        std::weak_ptr<VerifySuccessViewController> weak
            = std::static_pointer_cast<VerifySuccessViewController>(sharedController());
        confirmBtn_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->confirmVerify();
            },
            ui::ControlEventTouchUpInside);
    }
    return confirmBtn_;
}

const std::shared_ptr<ui::ImageView>& VerifySuccessViewController::successImageView()
{
    if (!successImageView_) {
        successImageView_ = ui::ImageView::create({ { 40, 31 }, { 30, 30 } });
        successImageView_->setImage(gfx::Image::imageNamed("sucess_icon.png"));
    }
    return successImageView_;
}

void VerifySuccessViewController::viewDidLoad()
{
    setTitle(realNameSuccessType_ == 0 ? "认证成功" : "提交成功");
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
    if (realNameSuccessType_ == 0)
        RealNameMessageRequest();
    else
        remindTipLabel();
}

void VerifySuccessViewController::viewDidAppear(bool animated)
{
    if (realNameSuccessType_ == 2)
        setPageTitle("账户-高级实名提交成功");
    else if (realNameSuccessType_ == 0)
        setPageTitle("账户-实名认证5.6版本-实名认证（初级成功）");
    CommonViewController::viewDidAppear(animated);
}

void VerifySuccessViewController::viewDidDisappear(bool animated)
{
    if (realNameSuccessType_ == 1)
        VQXIOSKVDataCollection::PagesOutCollection(kAutoSeniorPageName);
    CommonViewController::viewDidDisappear(animated);
}

void VerifySuccessViewController::RealNameMessageRequest()
{
    auto self = std::static_pointer_cast<VerifySuccessViewController>(sharedController());
    displayOverFlowActivityView(self);
    std::weak_ptr<VerifySuccessViewController> weak = self;
    RealNameHomePageService::beginRealNameMessageGetRequestWith(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page);
            if (PayPasswordRequest::replyText(reply, "authLevel") == "02") {
                if (auto user = UserCenter::defaultCenter().userInfoDTO())
                    user->setExport_User_IdentifyFlag(3);
                page->realNameSuccessType_ = 1;
            } else if (PayPasswordRequest::replyText(reply, "isExistsAdvanced") == "1") {
                page->realNameSuccessType_ = 3;
            }
            page->remindTipLabel();
            if (page->realNameSuccessType_ == 1)
                VQXIOSKVDataCollection::PagesInCollection(kAutoSeniorPageName);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page);
            presentSheet(
                page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 200);
            // The flow must still be able to end: the primary content follows the tip.
            page->remindTipLabel();
        });
}

void VerifySuccessViewController::remindTipLabel()
{
    contentBuilt_ = true;
    const auto bounds = view()->bounds();
    std::weak_ptr<VerifySuccessViewController> weak
        = std::static_pointer_cast<VerifySuccessViewController>(sharedController());
    if (realNameSuccessType_ == 0) {
        PrimarySuccessView::registerLayout();
        auto scroll = ui::ScrollView::create(bounds);
        scroll->setAlwaysBounceVertical(true);
        scroll->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
        auto layout = ui::InterfaceRegistry::shared().load(PrimarySuccessView::kName);
        if (!layout || !layout->view)
            return;
        layout->view->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
        if (auto senior = std::dynamic_pointer_cast<ui::Control>(
                layout->view->viewWithTag(PrimarySuccessView::kSeniorTag)))
            senior->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->confirmVerify();
                },
                ui::ControlEventTouchUpInside);
        if (auto skip
            = std::dynamic_pointer_cast<ui::Control>(layout->view->viewWithTag(PrimarySuccessView::kSkipTag)))
            skip->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->jumpVerify();
                },
                ui::ControlEventTouchUpInside);
        primaryContent_ = layout->view;
        scroll->addSubview(layout->view);
        view()->addSubview(scroll);
        return;
    }
    auto band = ui::ImageView::create({ { 0, 64 }, { bounds.size.width, 130 } });
    band->setImage(gfx::Image::imageNamed("payServiceTop_background"));
    view()->addSubview(band);
    std::string explanation;
    if (realNameSuccessType_ == 1) {
        tipBigLabel()->setText(std::string("初级实名认证成功"));
        explanation = "前期您已留存证件信息，已升级为高级实名会员，可享受更高的交易额度";
    } else if (realNameSuccessType_ == 2) {
        tipBigLabel()->setText(std::string("资料已成功上传"));
        explanation = "我们会在两个工作日内完成审核，并以短信形式通知到您";
        confirmBtn()->setTitle(std::string("完成"));
    } else if (realNameSuccessType_ == 3) {
        tipBigLabel()->setText(std::string("初级实名认证成功"));
        explanation = "您有提交的高级实名认证申请正在审核中";
        successImageView()->setImage(gfx::Image::imageNamed("Auditingicon"));
    }
    if (!explanation.empty()) {
        gfx::ParagraphStyle paragraph;
        paragraph.lineSpacing = 5;
        const gfx::TextAttributes grey { gfx::Font::systemFontOfSize(13), gfx::Color::fromHex(0x909090) };
        gfx::AttributedString styled(explanation, grey);
        gfx::TextAttributes wrap;
        wrap.paragraphStyle = paragraph;
        styled.addAttributes(wrap);
        if (realNameSuccessType_ == 1) {
            const std::string senior = "高级实名";
            const auto at = explanation.find(senior);
            const long start = platform::Text::length(explanation.substr(0, at));
            gfx::TextAttributes orange;
            orange.foregroundColor = gfx::Color::fromHex(0xFF5A00);
            styled.addAttributes(orange, { start, platform::Text::length(senior) });
        }
        tipLabel()->setAttributedText(styled);
    }
    const double x = (bounds.size.width - 210 - 30 - 14) / 2;
    successImageView()->setFrame({ { x, 64 + 32 }, { 30, 30 } });
    tipBigLabel()->setFrame({ { x + 44, 64 + 32 }, { 210, 20 } });
    tipLabel()->setFrame({ { x + 44, 64 + 62 }, { 210, 60 } });
    view()->addSubview(successImageView());
    view()->addSubview(tipBigLabel());
    view()->addSubview(tipLabel());
    view()->addSubview(confirmBtn());
}

void VerifySuccessViewController::openSenior()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto senior = SeniorRealNameViewController::create("高级实名");
    senior->setIsPushType(true);
    navigation->pushViewController(senior, true);
}

void VerifySuccessViewController::confirmVerify()
{
    if (realNameSuccessType_ == 0) {
        openSenior();
        return;
    }
    comefromType();
}

void VerifySuccessViewController::jumpVerify()
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    if (!user || !user->isFoundFreeze()) {
        comefromType();
        return;
    }
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, std::string(kFrozenText), nullptr, {}, std::string("确定"), std::string("取消"));
    std::weak_ptr<VerifySuccessViewController> weak
        = std::static_pointer_cast<VerifySuccessViewController>(sharedController());
    alert->setCancelBlock([weak] {
        if (auto page = weak.lock())
            page->openSenior();
    });
    alert->setConfirmBlock([weak] {
        if (auto page = weak.lock())
            page->comefromType();
    });
    alert->show();
}

void VerifySuccessViewController::comefromType()
{
    RealNameFlow::finish(sharedController());
}
