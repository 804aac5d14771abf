#include "Src/Assets/View/AssetsHeadTableViewCell.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using namespace platform;

namespace {

bool avatarSwitchOpen()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    auto avatar = switches ? switches->headImgSetDto() : nullptr;
    return avatar && avatar->moduleStatus() == AppsSwitch::kOpenStatus;
}

} // namespace

std::shared_ptr<AssetsHeadTableViewCell> AssetsHeadTableViewCell::create()
{
    std::shared_ptr<AssetsHeadTableViewCell> cell(new AssetsHeadTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

AssetsHeadTableViewCell::AssetsHeadTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void AssetsHeadTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    std::weak_ptr<AssetsHeadTableViewCell> weak
        = std::static_pointer_cast<AssetsHeadTableViewCell>(shared_from_this());
    auto action = [weak](ui::Control& control) {
        if (auto self = weak.lock())
            self->headAllBtns(static_cast<ui::Button&>(control));
    };
    faceBtn_ = ui::Button::create();
    faceBtn_->setTag(kFaceTag);
    faceBtn_->setAccessibilityIdentifier("assets.face");
    faceBtn_->layer().setCornerRadius(32);
    faceBtn_->layer().setMasksToBounds(true);
    faceBtn_->addAction(action, ui::ControlEventTouchUpInside);
    contentView()->addSubview(faceBtn_);
    faceImage_ = EGOImageView::create();
    faceImage_->setUserInteractionEnabled(false);
    faceImage_->setHidden(true);
    faceBtn_->addSubview(faceImage_);
    userNameLb_ = ui::Label::create();
    userNameLb_->setFont(gfx::Font::boldSystemFontOfSize(16));
    userNameLb_->setAdjustsFontSizeToFitWidth(true);
    userNameLb_->setMinimumScaleFactor(0.7);
    userNameLb_->setTextColor(gfx::Color::whiteColor());
    contentView()->addSubview(userNameLb_);
    userTypeLb_ = ui::Label::create();
    userTypeLb_->setFont(gfx::Font::systemFontOfSize(13));
    userTypeLb_->setTextColor(gfx::Color::colorWithWhite(1, 0.85));
    contentView()->addSubview(userTypeLb_);
    auto headButton = [&](const char* title, long tag, const char* identifier) {
        auto button = ui::Button::create();
        button->setTitle(std::string(title));
        button->setTitleColor(gfx::Color::whiteColor());
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
        button->layer().setCornerRadius(13);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(gfx::Color::colorWithWhite(1, 0.7));
        button->setTag(tag);
        button->setAccessibilityIdentifier(identifier);
        button->addAction(action, ui::ControlEventTouchUpInside);
        contentView()->addSubview(button);
        return button;
    };
    bankCardBtn_ = headButton("银行卡", kBankCardTag, "assets.bankCards");
    couponBtn_ = headButton("电子券", kCouponTag, "assets.coupons");
}

void AssetsHeadTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    faceBtn_->setFrame({ { 14, 23 }, { 64, 64 } });
    faceImage_->setFrame(faceBtn_->bounds());
    // The name has the row's whole width, as a masked e-mail name is long; the two buttons sit
    // under it, beside the level.
    userNameLb_->setFrame({ { 88, 26 }, { width - 88 - 8, 24 } });
    userTypeLb_->setFrame({ { 88, 58 }, { width - 88 - 122, 20 } });
    bankCardBtn_->setFrame({ { width - 118, 55 }, { 52, 26 } });
    couponBtn_->setFrame({ { width - 60, 55 }, { 52, 26 } });
}

void AssetsHeadTableViewCell::headAllBtns(ui::Button& sender)
{
    if (auto delegate = delegate_.lock())
        delegate->headAllBtnsInput(sender);
}

std::optional<std::string> AssetsHeadTableViewCell::levelText(bool active, long identifyFlag)
{
    if (!active)
        return std::string("未激活");
    switch (identifyFlag) {
    case 1:
        return std::string("未实名");
    case 2:
        return std::string("初级实名");
    case 3:
        return std::string("高级实名");
    default:
        return std::nullopt;
    }
}

std::string AssetsHeadTableViewCell::avatarAddress(
    const std::string& faceUrl, const std::string& userImageURL)
{
    const bool given = !faceUrl.empty() && faceUrl != "null" && faceUrl != "(null)";
    const std::string address = given ? faceUrl : userImageURL;
    return address.rfind("https://", 0) == 0 ? address : std::string();
}

void AssetsHeadTableViewCell::setHeadCellContent(bool, const std::string& faceUrl)
{
    auto& center = UserCenter::defaultCenter();
    auto record = center.userInfoDTO();
    if (!center.isLogined() || !record) {
        userNameLb_->setText(std::string("立即登录"));
        userTypeLb_->setText(std::string("开启财富新生活"));
        faceBtn_->setBackgroundImage(gfx::Image::imageNamed("assets_face"));
        faceImage_->setImageURL(std::nullopt);
        faceImage_->setHidden(true);
        return;
    }
    if (avatarSwitchOpen()) {
        faceBtn_->setBackgroundImage(gfx::Image::imageNamed("assets_face_hightLight"));
        faceImage_->setPlaceholderImage(gfx::Image::imageNamed("assets_face_hightLight"));
        const std::string address = avatarAddress(faceUrl, record->userImageURL());
        faceImage_->setImageURL(address.empty() ? std::nullopt : std::optional<std::string>(address));
        faceImage_->setHidden(address.empty());
    } else {
        faceBtn_->setBackgroundImage(gfx::Image::imageNamed("assets_face"));
        faceImage_->setImageURL(std::nullopt);
        faceImage_->setHidden(true);
    }
    const std::string& name = record->logonId();
    userNameLb_->setText(ValueStringUnit::ValidateEmail(name) == "Success" ? InsureValidate::email(name)
                                                                           : InsureValidate::phonenum(name));
    if (auto level = levelText(record->isActive(), record->Export_User_IdentifyFlag()))
        userTypeLb_->setText(*level);
}
