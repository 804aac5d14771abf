#include "Src/QuickConfirm/IdentifySuccess/Controller/ConfirmQuickPayBankInfoViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace {

// A picture stretched over its middle point, its corners kept.
std::shared_ptr<gfx::Image> stretched(const char* name)
{
    auto image = gfx::Image::imageNamed(name);
    if (!image)
        return nullptr;
    return image->stretchableImageWithLeftCapWidth(
        static_cast<long>(image->size().width / 2), static_cast<long>(image->size().height / 2));
}

} // namespace

void ConfirmQuickPayBankInfoViewController::registerClass()
{
    KVPageClassRegistry::registerType<ConfirmQuickPayBankInfoViewController>(
        kClassName, "", [] { return ConfirmQuickPayBankInfoViewController::create(); });
}

std::shared_ptr<ConfirmQuickPayBankInfoViewController> ConfirmQuickPayBankInfoViewController::create()
{
    return std::shared_ptr<ConfirmQuickPayBankInfoViewController>(
        new ConfirmQuickPayBankInfoViewController());
}

void ConfirmQuickPayBankInfoViewController::takeIdentity(const IdentityInformationDTO& identity,
    const std::shared_ptr<IdentityInformationRqestBackDTO>& reply, int gotoVerifyMode)
{
    setIdentityInformationDTO(identity);
    setConfirmQuickDto(reply);
    setGotoVerifyMode(gotoVerifyMode);
}

std::string ConfirmQuickPayBankInfoViewController::cardKindSuffix(const std::string& bankcardType)
{
    return std::atoi(bankcardType.c_str()) == 1 ? "-储蓄卡" : "-信用卡";
}

ConfirmQuickPayBankInfoViewController::ConfirmQuickPayBankInfoViewController()
{
    setTitle("实名认证");
    // The identity is matched: the flow goes on only through "确定".
    setIsHidenBackBtn(true);
    navigationItem()->setHidesBackButton(true, true);
}

void ConfirmQuickPayBankInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto table = tpTableView();
    table->setFrame({ { 5, 0 }, { screen.width - 10, screen.height } });
    // The card starts below the navigation bar, the table resting at the top of its inset.
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setTableFooterView(footerView());
    view()->addSubview(table);
}

const std::shared_ptr<ui::View>& ConfirmQuickPayBankInfoViewController::footerView()
{
    if (footerView_)
        return footerView_;
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double width = screen.width - 10;
    const double height = std::max(100.0, screen.height - 20 - 44 - kRowHeight - 15);
    footerView_ = ui::View::create({ { 0, 0 }, { width, height } });
    auto background = ui::ImageView::create({ { 0, 0 }, { width, height } });
    background->setImage(stretched("tableview_bg_bottom"));
    footerView_->addSubview(background);
    confirmButton_ = ui::Button::create({ { 10, 60 }, { screen.width - 30, 40 } });
    confirmButton_->setTitle(std::string("确定"));
    confirmButton_->setTitleColor(gfx::Color::whiteColor());
    confirmButton_->setBackgroundImage(stretched("makesure_button_able"));
    std::weak_ptr<ConfirmQuickPayBankInfoViewController> weak
        = std::static_pointer_cast<ConfirmQuickPayBankInfoViewController>(sharedController());
    confirmButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->confirm();
        },
        ui::ControlEventTouchUpInside);
    footerView_->addSubview(confirmButton_);
    return footerView_;
}

std::shared_ptr<ui::TableViewCell> ConfirmQuickPayBankInfoViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    if (cell_)
        return cell_;
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    const double cellWidth = screenWidth - 10;
    cell_ = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell_->setFrame({ { 0, 0 }, { cellWidth, kRowHeight } });
    cell_->setBackgroundColor(gfx::Color::clearColor());
    cell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto content = cell_->contentView();
    auto panel = ui::ImageView::create({ { 0, 15 }, { screenWidth - 10, 180 } });
    panel->setImage(stretched("tableview_bg_down_top"));
    content->addSubview(panel);
    auto note = ui::Label::create({ { 10, 25 }, { screenWidth - 20, 60 } });
    note->setFont(gfx::Font::systemFontOfSize(14));
    note->setTextColor(gfx::Color::fromHex(0x666666));
    note->setNumberOfLines(0);
    note->setText(std::string(kNote));
    content->addSubview(note);
    auto inner = ui::ImageView::create({ { 10, 95 }, { screenWidth - 30, 100 } });
    inner->setImage(stretched("realBackgr"));
    content->addSubview(inner);
    const gfx::Color grey = gfx::Color::fromHex(0x666666);
    const gfx::Color ink = gfx::Color::colorWithRed(52 / 255.0, 51 / 255.0, 51 / 255.0);
    auto makeLabel = [&](const gfx::Rect& frame, const char* text) {
        auto label = ui::Label::create(frame);
        label->setFont(gfx::Font::systemFontOfSize(17));
        label->setTextColor(grey);
        label->setText(std::string(text));
        content->addSubview(label);
        return label;
    };
    leftLabel_ = makeLabel({ { 15, 105 }, { 80, 30 } }, kKindTitle);
    downLabel_ = makeLabel({ { 15, 155 }, { 80, 30 } }, kNumberTitle);
    bankIconImageView_ = EGOImageViewEx::create({ { 100, 102 }, { 36, 36 } });
    bankIconImageView_->layer().setCornerRadius(5);
    bankIconImageView_->setClipsToBounds(true);
    bankIconImageView_->setPlaceholderImage(gfx::Image::imageNamed("schoolPicture"));
    content->addSubview(bankIconImageView_);
    const double nameX = 100 + 36 + 5;
    bankNameLabel_ = ui::Label::create({ { nameX, 102 + 13 }, { cellWidth - nameX, 30 } });
    content->addSubview(bankNameLabel_);
    const double numberX = 15 + 80 + 5;
    cardNumLabel_ = ui::Label::create({ { numberX, 155 }, { cellWidth - numberX, 30 } });
    cardNumLabel_->setFont(gfx::Font::systemFontOfSize(17));
    cardNumLabel_->setTextColor(ink);
    content->addSubview(cardNumLabel_);
    if (confirm_) {
        gfx::TextAttributes name;
        name.font = gfx::Font::boldSystemFontOfSize(16);
        name.foregroundColor = ink;
        gfx::TextAttributes suffix;
        suffix.font = gfx::Font::systemFontOfSize(12);
        suffix.foregroundColor = ink;
        gfx::AttributedString text(confirm_->bankName, name);
        text.append(cardKindSuffix(confirm_->bankcardType), suffix);
        bankNameLabel_->setAttributedText(text);
        bankIconImageView_->setImageURL(
            confirm_->bankIconURL.empty() ? std::nullopt : std::optional<std::string>(confirm_->bankIconURL));
        cardNumLabel_->setText(confirm_->bankcardNo);
    }
    return cell_;
}

void ConfirmQuickPayBankInfoViewController::confirm()
{
    if (auto user = UserCenter::defaultCenter().userInfoDTO()) {
        user->setIDIdentifyStatusFlag(3);
        user->setExport_User_IdentifyFlag(2);
        user->setUserName(confirm_ ? confirm_->userName : identity_.name);
    }
    // The real-name flow's last page, in its primary-success mode (a new page's).
    auto next = KVPageClassRegistry::makePage(BankInformationViewController::kVerifySuccessClass);
    if (!next)
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(next, false);
}
