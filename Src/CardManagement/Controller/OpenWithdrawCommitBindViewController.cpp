#include "Src/CardManagement/Controller/OpenWithdrawCommitBindViewController.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Module/BankImageUtil.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <mutex>

using namespace platform;

namespace {

std::string commitBindHolder()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string name = user ? user->userName() : std::string();
    return CardManagementText::isNullLike(name) ? std::string() : name;
}

gfx::AttributedString commitBindLine(const std::string& head, const std::string& value)
{
    const auto font = gfx::Font::systemFontOfSize(16);
    gfx::AttributedString text(head, { .font = font, .foregroundColor = gfx::Color::darkGrayColor() });
    text.append(value,
        { .font = font, .foregroundColor = gfx::Color::colorWithRed(17 / 255.0, 17 / 255.0, 17 / 255.0) });
    return text;
}

} // namespace

std::shared_ptr<OpenWithdrawCommitBindViewController> OpenWithdrawCommitBindViewController::create()
{
    registerClass();
    return std::shared_ptr<OpenWithdrawCommitBindViewController>(new OpenWithdrawCommitBindViewController());
}

void OpenWithdrawCommitBindViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenWithdrawCommitBindViewController>(
            kClassName, "", [] { return OpenWithdrawCommitBindViewController::create(); });
    });
}

OpenWithdrawCommitBindViewController::OpenWithdrawCommitBindViewController()
{
    setTitle("添加提现卡");
}

OpenWithdrawCommitBindViewController::~OpenWithdrawCommitBindViewController()
{
    withdrawService_.reset();
}

std::string OpenWithdrawCommitBindViewController::bankAndKindText(const WithdrawDTO& card)
{
    const std::string kind = card.cardType == "1" ? "储蓄卡" : card.cardType == "2" ? "信用卡" : "";
    return card.bankName + "-" + kind;
}

void OpenWithdrawCommitBindViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setIOS7FullScreenLayout(true);
    CardManagementPages::paintBackground(*view());
    if (!withdrawDTO_)
        withdrawDTO_ = std::make_shared<WithdrawDTO>();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    auto row = ui::View::create({ { 0, 64 }, { W, H - 79 } });
    auto top = ui::ImageView::create({ { 5, 15 }, { W - 10, 50 } });
    top->setImage(gfx::Image::imageNamed("bank_bg_up"));
    auto bottom = ui::ImageView::create({ { 5, 65 }, { W - 10, H - 20 - 44 - 30 - 50 } });
    bottom->setImage(gfx::Image::imageNamed("bg_down"));
    if (!top->image()) {
        top->setBackgroundColor(gfx::Color::whiteColor());
        bottom->setBackgroundColor(gfx::Color::whiteColor());
    }
    row->addSubview(top);
    row->addSubview(bottom);
    auto name = ui::Label::create({ { 23, 30 }, { W - 40, 40 } });
    name->setAttributedText(commitBindLine("姓名: ", commitBindHolder()));
    name->setBackgroundColor(gfx::Color::clearColor());
    row->addSubview(name);
    auto frame = [&](double y) {
        auto made = ui::ImageView::create({ { 15, y }, { W - 30, 40 } });
        made->setImage(gfx::Image::imageNamed("textField_frame"));
        if (!made->image()) {
            made->layer().setBorderWidth(0.5);
            made->layer().setBorderColor(gfx::Color::fromHex(0xDDDDDD));
            made->layer().setCornerRadius(4);
        }
        row->addSubview(made);
    };
    frame(75);
    auto number = ui::Label::create({ { 23, 75 }, { W - 40, 40 } });
    number->setAttributedText(
        commitBindLine("银行卡号: ", CardManagementText::digitsOnly(withdrawDTO_->cardNo)));
    number->setBackgroundColor(gfx::Color::clearColor());
    row->addSubview(number);
    frame(125);
    auto kindLabel = ui::Label::create({ { 23, 125 }, { 70, 40 } });
    kindLabel->setText(std::string("卡类型:"));
    kindLabel->setFont(gfx::Font::systemFontOfSize(14));
    kindLabel->setTextColor(gfx::Color::darkGrayColor());
    kindLabel->setBackgroundColor(gfx::Color::clearColor());
    row->addSubview(kindLabel);
    cardBankLogoImage_ = EGOImageViewEx::create({ { 100, 130 }, { 30, 30 } });
    cardBankLogoImage_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    cardBankLogoImage_->setImageURL(
        BankImageUtil::getWithdrawBankImageURLWithBankCode(withdrawDTO_->bankCode));
    row->addSubview(cardBankLogoImage_);
    cardBankNaleLabel_ = ui::Label::create({ { 140, 125 }, { 150, 40 } });
    cardBankNaleLabel_->setText(bankAndKindText(*withdrawDTO_));
    cardBankNaleLabel_->setTextColor(gfx::Color::blackColor());
    cardBankNaleLabel_->setFont(gfx::Font::systemFontOfSize(14));
    cardBankNaleLabel_->setBackgroundColor(gfx::Color::clearColor());
    row->addSubview(cardBankNaleLabel_);
    confirmButton_ = CardManagementPages::actionButton({ { 15, 235 }, { W - 30, 41 } }, "下一步");
    std::weak_ptr<OpenWithdrawCommitBindViewController> weak
        = std::static_pointer_cast<OpenWithdrawCommitBindViewController>(sharedController());
    confirmButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->confirmButtonClick();
        },
        ui::ControlEventTouchUpInside);
    row->addSubview(confirmButton_);
    view()->addSubview(row);
}

void OpenWithdrawCommitBindViewController::viewDidAppear(bool animated)
{
    setPageTitle("银行卡-我的银行卡-添加提现卡（确认卡号）");
    CommonViewController::viewDidAppear(animated);
}

void OpenWithdrawCommitBindViewController::confirmButtonClick()
{
    displayImageGifOverFlowView(sharedController());
    if (!withdrawService_) {
        withdrawService_ = std::make_shared<CardWithdrawService>();
        withdrawService_->delegate = std::static_pointer_cast<CardWithdrawServiceDelegate>(
            std::static_pointer_cast<OpenWithdrawCommitBindViewController>(sharedController()));
    }
    withdrawService_->beginCommitWithdrawBindCardNO(withdrawDTO_->cardNo, withdrawDTO_->bankCode);
}

void OpenWithdrawCommitBindViewController::withdrawBindServiceCompleteResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    auto success = OpenFastSuccessViewController::create();
    success->successLabel()->setText(std::string("添加提现卡成功"));
    success->setType(1);
    if (auto navigation = navigationController())
        navigation->pushViewController(success, true);
    NotificationCenter::defaultCenter().post(CardManagementText::kAddCardSucceeded);
}
