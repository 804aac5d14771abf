#include "Src/PhonePassword/Controller/ModifyPayPasswordViewController.h"

#include "KVCommonLibs/KVShared/TableCell/KVPasswordRow.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+SecureEye.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Service/ModifyPasswordService.h"
#include "Src/LoginAndUserInfo/Util/PasswordChangeInput.h"
#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include <mutex>

using namespace platform;

std::shared_ptr<ModifyPayPasswordViewController> ModifyPayPasswordViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ModifyPayPasswordViewController>(
            kClassName, "", [] { return ModifyPayPasswordViewController::create(); });
    });
    return std::shared_ptr<ModifyPayPasswordViewController>(new ModifyPayPasswordViewController());
}

ModifyPayPasswordViewController::ModifyPayPasswordViewController()
{
    setTitle("修改支付密码");
}

std::shared_ptr<ModifyPasswordCell> ModifyPayPasswordViewController::makeCell(
    const char* title, const char* placeholder, long fieldTag, long buttonTag)
{
    auto cell = ModifyPasswordCell::create();
    // A pay password is never on screen unless the user asks for it.
    setUpPasswordRow(*cell, std::static_pointer_cast<ModifyPayPasswordViewController>(sharedController()),
        title, placeholder, fieldTag, buttonTag, false,
        &ModifyPayPasswordViewController::passwordIsDisplayBtnPressed,
        &ModifyPayPasswordViewController::isButtonCanPressed);
    return cell;
}

const std::shared_ptr<ModifyPasswordCell>& ModifyPayPasswordViewController::inputOldPasswordCell()
{
    if (!oldCell_)
        oldCell_ = makeCell("原支付密码", "请输入原支付密码", 103, 101);
    return oldCell_;
}

const std::shared_ptr<ModifyPasswordCell>& ModifyPayPasswordViewController::inputNewPasswordCell()
{
    if (!newCell_)
        newCell_ = makeCell("新支付密码", "请输入新支付密码", 104, 102);
    return newCell_;
}

void ModifyPayPasswordViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    auto footer = PayPasswordPages::footerWithButton(screen.size.width, "完成", submitBtn_);
    std::weak_ptr<ModifyPayPasswordViewController> weak
        = std::static_pointer_cast<ModifyPayPasswordViewController>(sharedController());
    submitBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->submitBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    table->setTableFooterView(footer);
    view()->addSubview(table);
    table->reloadData();
}

void ModifyPayPasswordViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-修改支付密码（知道原密码）");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> ModifyPayPasswordViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.section == 0 ? inputOldPasswordCell() : inputNewPasswordCell();
}

std::shared_ptr<ui::View> ModifyPayPasswordViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    if (section == 0)
        return nullptr;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto holder = ui::View::create({ { 0, 0 }, { width, 40 } });
    // Two lines of 12 points fit the 40-point footer on a narrow screen.
    auto label = ui::Label::create({ { 14, 2 }, { width - 28, 36 } });
    // The footer's own wording (the refusal sheet says "新密码…").
    label->setText("密码为6-20位字母＋数字或符号，不要与登录密码相同");
    label->setNumberOfLines(0);
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(gfx::Color::fromHex(0x909090));
    label->setBackgroundColor(gfx::Color::clearColor());
    holder->addSubview(label);
    return holder;
}

void ModifyPayPasswordViewController::passwordIsDisplayBtnPressed(long tag)
{
    std::shared_ptr<ModifyPasswordCell> cell;
    if (tag == 101)
        cell = inputOldPasswordCell();
    else if (tag == 102)
        cell = inputNewPasswordCell();
    else
        return;
    toggleSecureEye(*cell->detailTextField(), *cell->rightButton());
}

bool ModifyPayPasswordViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    return PasswordChangeInput::acceptsEdit(field.text(), range, replacement, field.tag() == 103);
}

void ModifyPayPasswordViewController::isButtonCanPressed()
{
    if (submitBtn_)
        PayPasswordPages::setButtonEnabled(*submitBtn_,
            PasswordChangeInput::canSubmit(inputOldPasswordCell()->detailTextField()->text(),
                inputNewPasswordCell()->detailTextField()->text()));
}

void ModifyPayPasswordViewController::textFieldDidEndEditing(ui::TextField&)
{
    isButtonCanPressed();
}

bool ModifyPayPasswordViewController::textFieldShouldClear(ui::TextField& field)
{
    field.setText("");
    isButtonCanPressed();
    return true;
}

bool ModifyPayPasswordViewController::textFieldShouldReturn(ui::TextField& field)
{
    if (field.tag() == 103 || field.tag() == 104)
        field.resignFirstResponder();
    return true;
}

void ModifyPayPasswordViewController::submitBtnPressed()
{
    PayPasswordPages::reportClick("108100");
    auto newField = inputNewPasswordCell()->detailTextField();
    auto oldField = inputOldPasswordCell()->detailTextField();
    if (newField->isEditing())
        newField->resignFirstResponder();
    if (oldField->isEditing())
        oldField->resignFirstResponder();
    auto self = std::static_pointer_cast<ModifyPayPasswordViewController>(sharedController());
    const std::string newPassword = newField->text();
    if (!PasswordVerifyUtil::verifyLoginPassword(newPassword)) {
        presentSheet(self, kRuleMessage);
        return;
    }
    std::weak_ptr<ModifyPayPasswordViewController> weak = self;
    displayImageGifOverFlowView(self);
    ModifyPasswordService::beginModefyPayPasswordRequest(
        oldField->text(), newPassword,
        [weak](bool, const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            if (auto hub = PayPasswordPages::popToPasswordHub(*page, true))
                presentSheet(hub, kDoneMessage);
        },
        [weak](const std::string&, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, message);
            }
        });
}
