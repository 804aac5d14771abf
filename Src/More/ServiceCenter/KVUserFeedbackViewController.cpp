#include "Src/More/ServiceCenter/KVUserFeedbackViewController.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/ServiceCenter/KVUserFeedbackService.h"
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"

#include <cmath>

using namespace platform;

namespace {

constexpr const char* kFeedbackCellIdentifier = "UserFeedbackIdentifier";
constexpr const char* kThanksLine1 = "感谢您对普路摩的支持，我们";
constexpr const char* kThanksLine2 = "将尽快跟进并解决您的问题。";

gfx::Size ufScreen()
{
    return ui::Screen::mainScreen().bounds().size;
}

std::shared_ptr<ui::View> ufClearView(double height)
{
    auto v = ui::View::create({ { 0, 0 }, { ufScreen().width, height } });
    v->setBackgroundColor(gfx::Color::clearColor());
    return v;
}

} // namespace

// The text area's and the number field's delegate: the page cannot be both itself (its base is the
// table's delegate already), so this small object forwards to it.
class KVUserFeedbackViewController::InputDelegate : public ui::TextViewDelegate,
                                                    public ui::TextFieldDelegate {
public:
    explicit InputDelegate(std::weak_ptr<KVUserFeedbackViewController> page)
        : page_(std::move(page))
    {
    }
    bool shouldChangeTextInRange(ui::TextView& textView, Range range, const std::string& replacement) override
    {
        // The hint goes as soon as the edit leaves any text, and comes back when it leaves none.
        if (auto page = page_.lock()) {
            const std::string result = Text::replacingCharacters(textView.text(), range, replacement);
            page->placeHolder()->setHidden(!result.empty());
        }
        return true;
    }
    void textViewDidChange(ui::TextView&) override
    {
        if (auto page = page_.lock())
            page->commentDidChange();
    }
    void textViewDidEndEditing(ui::TextView&) override
    {
        if (auto page = page_.lock())
            page->commentDidEndEditing();
    }
    bool shouldChangeCharactersInRange(
        ui::TextField& field, Range range, const std::string& replacement) override
    {
        return Text::length(Text::replacingCharacters(field.text(), range, replacement))
            <= KVUserFeedbackService::kPhoneLength;
    }
    void textFieldDidEndEditing(ui::TextField&) override
    {
        if (auto page = page_.lock())
            page->phoneDidChange();
    }

private:
    std::weak_ptr<KVUserFeedbackViewController> page_;
};

std::shared_ptr<KVUserFeedbackViewController> KVUserFeedbackViewController::create()
{
    return std::shared_ptr<KVUserFeedbackViewController>(new KVUserFeedbackViewController());
}

void KVUserFeedbackViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVUserFeedbackViewController>(kClassName, "", [] { return create(); });
}

KVUserFeedbackViewController::KVUserFeedbackViewController() = default;

KVUserFeedbackViewController::~KVUserFeedbackViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void KVUserFeedbackViewController::viewDidLoad()
{
    setIsHidenBackBtn(false);
    CommonViewController::viewDidLoad();
    setTitle("意见反馈");
    isFinished_ = false;
    comment_.clear();
    phoneNumber_.clear();
    const auto screen = ufScreen();
    view()->setFrame({ { 0, 0 }, screen });
    auto self = std::static_pointer_cast<KVUserFeedbackViewController>(sharedController());
    std::weak_ptr<KVUserFeedbackViewController> weak = self;
    inputDelegate_ = std::make_shared<InputDelegate>(weak);
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(std::weak_ptr<void>(self), ui::TextViewTextDidChangeNotification, nullptr,
        [weak](const Notification&) {
            if (auto page = weak.lock())
                page->validDownButtonEnable();
        });
    for (const char* name : { ui::KeyboardWillShowNotification, ui::KeyboardWillHideNotification }) {
        const bool shows = std::string(name) == ui::KeyboardWillShowNotification;
        center.addObserver(std::weak_ptr<void>(self), name, nullptr, [weak, shows](const Notification& note) {
            auto page = weak.lock();
            if (!page)
                return;
            // The table ends above the keyboard, and the field being edited scrolls to its top.
            const auto size = ufScreen();
            double keyboard = 0;
            if (shows) {
                const Value& end = note.userInfo[ui::KeyboardFrameEndUserInfoKey];
                if (end.isDictionary() && end["height"].isNumber())
                    keyboard = end["height"].doubleValue();
            }
            page->groupTableView()->setFrame({ { 0, 64 }, { size.width, size.height - 64 - keyboard } });
            if (!shows) {
                page->groupTableView()->setContentOffset({ 0, 0 }, true);
                return;
            }
            if (page->inputView_ && page->inputView_->isFirstResponder())
                page->groupTableView()->scrollToRowAtIndexPath(
                    ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, true);
            else if (!page->isFinished_ && page->phoneText_ && page->phoneText_->isFirstResponder())
                page->groupTableView()->scrollToRowAtIndexPath(
                    ui::IndexPath(0, 1), ui::TableViewScrollPosition::Top, true);
        });
    }

    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.width, screen.height - 64 } });
    table->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setTableFooterView(footerView());
    view()->addSubview(table);
}

void KVUserFeedbackViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-账户首页-用户反馈");
    CommonViewController::viewDidAppear(animated);
}

const std::shared_ptr<ui::TextView>& KVUserFeedbackViewController::inputView()
{
    if (!inputView_) {
        const double width = ufScreen().width;
        inputView_ = ui::TextView::create({ { 0, 0 }, { width, 130 } });
        inputView_->setFont(gfx::Font::systemFontOfSize(15));
        inputView_->setBackgroundColor(gfx::Color::clearColor());
        inputView_->setTextContainerInset({ 14, 12, 0, 12 });
        inputView_->setEditable(true);
        inputView_->setDelegate(inputDelegate_);
        inputView_->setAccessibilityIdentifier("feedback.text");
        inputView_->addSubview(placeHolder());
    }
    return inputView_;
}

const std::shared_ptr<ui::Label>& KVUserFeedbackViewController::placeHolder()
{
    if (!placeHolder_) {
        const double width = ufScreen().width - 28;
        gfx::TextLayout layout(kPlaceholderText, gfx::Font::systemFontOfSize(15));
        layout.setMaxWidth(width);
        layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
        const auto size = layout.size();
        placeHolder_ = ui::Label::create({ { 14, 14 }, { std::ceil(size.width), std::ceil(size.height) } });
        placeHolder_->setFont(gfx::Font::systemFontOfSize(15));
        placeHolder_->setTextColor(gfx::Color::fromHex(0xCACACA));
        placeHolder_->setNumberOfLines(0);
        placeHolder_->setText(kPlaceholderText);
        placeHolder_->setUserInteractionEnabled(false);
    }
    return placeHolder_;
}

const std::shared_ptr<ui::Label>& KVUserFeedbackViewController::infoLabel()
{
    if (!infoLabel_) {
        infoLabel_ = ui::Label::create({ { 0, 130 }, { ufScreen().width, 30 } });
        infoLabel_->setFont(gfx::Font::systemFontOfSize(15));
        infoLabel_->setTextAlignment(gfx::TextAlignment::Right);
        infoLabel_->setTextColor(gfx::Color::fromHex(0xCACACA));
        infoLabel_->setText(KVUserFeedbackService::counterText(""));
        infoLabel_->setAccessibilityIdentifier("feedback.counter");
    }
    return infoLabel_;
}

const std::shared_ptr<KVPatternTextField>& KVUserFeedbackViewController::phoneText()
{
    if (!phoneText_) {
        const double width = ufScreen().width;
        phoneText_ = KVPatternTextField::create({ { 90, 0 }, { width - 90, 44 } });
        phoneText_->setPattern(kPhonePattern);
        phoneText_->setKeyboardType(ui::KeyboardType::NumberPad);
        phoneText_->setTextAlignment(gfx::TextAlignment::Left);
        phoneText_->setPlaceholder("请输入手机号码，方便我们联系您");
        phoneText_->setTextColor(gfx::Color::fromHex(0x353D44));
        phoneText_->setFont(gfx::Font::systemFontOfSize(14));
        phoneText_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        phoneText_->setDelegate(inputDelegate_);
        phoneText_->setAccessibilityIdentifier("feedback.phone");
        std::weak_ptr<KVUserFeedbackViewController> weak
            = std::static_pointer_cast<KVUserFeedbackViewController>(sharedController());
        phoneText_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->phoneDidChange();
            },
            ui::ControlEventEditingChanged);
        // "完成" above the number pad gives the keyboard up.
        auto bar = ui::View::create({ { 0, 0 }, { width, 40 } });
        bar->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
        auto done = ui::Button::create({ { width - 64, 0 }, { 60, 40 } });
        done->setTitle(std::string("完成"));
        done->setTitleColor(gfx::Color::fromHex(0x1F86ED));
        std::weak_ptr<KVPatternTextField> weakField = phoneText_;
        done->addAction(
            [weakField](ui::Control&) {
                if (auto field = weakField.lock())
                    field->resignFirstResponder();
            },
            ui::ControlEventTouchUpInside);
        bar->addSubview(done);
        phoneText_->setInputAccessoryView(bar);
        const std::string last = UserDefaults::standard().stringForKey(kLastCommitPhoneKey);
        if (!last.empty()) {
            phoneText_->setText(last);
            phoneNumber_ = last;
        }
    }
    return phoneText_;
}

std::shared_ptr<ui::View> KVUserFeedbackViewController::phoneNumberView()
{
    if (!phoneNumberView_) {
        phoneNumberView_ = ufClearView(44);
        auto label = ui::Label::create({ { 0, 0 }, { 90, 44 } });
        label->setText("手机号码:");
        label->setTextColor(gfx::Color::fromHex(0x353D44));
        label->setFont(gfx::Font::systemFontOfSize(16));
        label->setTextAlignment(gfx::TextAlignment::Center);
        phoneNumberView_->addSubview(label);
        phoneNumberView_->addSubview(phoneText());
    }
    return phoneNumberView_;
}

const std::shared_ptr<ui::Button>& KVUserFeedbackViewController::downButton()
{
    if (!downButton_) {
        downButton_ = ui::Button::create({ { 14, 14 }, { ufScreen().width - 28, 44 } });
        downButton_->setBackgroundColor(gfx::Color::whiteColor());
        downButton_->setTitle(std::string("提交"));
        downButton_->setTitleColor(gfx::Color::whiteColor());
        downButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
        downButton_->setBackgroundImage(
            ServiceCenterSettings::buttonImage("button_normal.png"), ui::ControlStateNormal);
        downButton_->setBackgroundImage(
            ServiceCenterSettings::buttonImage("button_pressed.png"), ui::ControlStateHighlighted);
        downButton_->setBackgroundImage(
            ServiceCenterSettings::buttonImage("bank_button_disable.png"), ui::ControlStateDisabled);
        downButton_->layer().setCornerRadius(5);
        downButton_->layer().setMasksToBounds(true);
        downButton_->setEnabled(false);
        downButton_->setAccessibilityIdentifier("feedback.submit");
        std::weak_ptr<KVUserFeedbackViewController> weak
            = std::static_pointer_cast<KVUserFeedbackViewController>(sharedController());
        downButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->commitUsercomments();
            },
            ui::ControlEventTouchUpInside);
    }
    return downButton_;
}

std::shared_ptr<ui::View> KVUserFeedbackViewController::footerView()
{
    if (!footerView_) {
        footerView_ = ui::View::create({ { 0, 0 }, { ufScreen().width, 60 } });
        footerView_->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
        footerView_->addSubview(downButton());
    }
    return footerView_;
}

const std::shared_ptr<ui::View>& KVUserFeedbackViewController::commentSuccessView()
{
    if (!commentSuccessView_) {
        const double width = ufScreen().width;
        commentSuccessView_ = ui::View::create({ { 0, 0 }, { width, 160 } });
        commentSuccessView_->setBackgroundColor(gfx::Color::whiteColor());
        const double w = gfx::TextLayout(kThanksLine1, gfx::Font::systemFontOfSize(13)).size().width;
        const double x = (width - w - 40) / 2;
        auto icon = ui::ImageView::create(gfx::Rect { { x, 46 }, { 30, 30 } });
        icon->setImage(gfx::Image::imageNamed("icon_userFeedback"));
        commentSuccessView_->addSubview(icon);
        auto title = ui::Label::create({ { x + 40, 46 }, { width - x - 40, 30 } });
        title->setText("已收到您的反馈");
        title->setFont(gfx::Font::boldSystemFontOfSize(16));
        title->setTextColor(gfx::Color::fromHex(0x353D44));
        commentSuccessView_->addSubview(title);
        double y = 81;
        for (const char* line : { kThanksLine1, kThanksLine2 }) {
            auto label = ui::Label::create({ { x + 40, y }, { width - x - 40, 17 } });
            label->setText(line);
            label->setFont(gfx::Font::systemFontOfSize(13));
            label->setTextColor(gfx::Color::fromHex(0x999999));
            commentSuccessView_->addSubview(label);
            y += 17;
        }
    }
    return commentSuccessView_;
}

long KVUserFeedbackViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return isFinished_ ? 1 : 2;
}

std::shared_ptr<ui::TableViewCell> KVUserFeedbackViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kFeedbackCellIdentifier);
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kFeedbackCellIdentifier);
    const auto leftovers = cell->contentView()->subviews();
    for (const auto& subview : leftovers)
        subview->removeFromSuperview();
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (isFinished_) {
        cell->contentView()->addSubview(commentSuccessView());
    } else if (indexPath.section == 0) {
        cell->contentView()->addSubview(inputView());
        cell->contentView()->addSubview(infoLabel());
    } else {
        cell->contentView()->addSubview(phoneNumberView());
    }
    return cell;
}

std::optional<double> KVUserFeedbackViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return !isFinished_ && indexPath.section == 1 ? 44 : 160;
}

std::optional<double> KVUserFeedbackViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return 14;
}

std::shared_ptr<ui::View> KVUserFeedbackViewController::viewForHeaderInSection(ui::TableView&, long)
{
    return ufClearView(14);
}

std::optional<double> KVUserFeedbackViewController::heightForFooterInSection(ui::TableView&, long section)
{
    return isFinished_ || section == 1 ? 16 : 0.1;
}

std::shared_ptr<ui::View> KVUserFeedbackViewController::viewForFooterInSection(
    ui::TableView& tableView, long section)
{
    return ufClearView(*heightForFooterInSection(tableView, section));
}

void KVUserFeedbackViewController::commentDidChange()
{
    const std::string& text = inputView_->text();
    placeHolder()->setHidden(!text.empty());
    comment_ = text;
    validDownButtonEnable();
    // The cut and the counter follow after the event that changed the text, so a paste is whole when
    // they look at it.
    const long generation = ++cutGeneration_;
    std::weak_ptr<KVUserFeedbackViewController> weak
        = std::static_pointer_cast<KVUserFeedbackViewController>(sharedController());
    RunLoop::main().post([weak, generation] {
        auto page = weak.lock();
        if (!page || !page->inputView_ || generation != page->cutGeneration_)
            return;
        const std::string& current = page->inputView_->text();
        if (Text::length(current) > KVUserFeedbackService::kLongestComment) {
            page->inputView_->setText(KVUserFeedbackService::cutToLength(current));
            page->comment_ = page->inputView_->text();
        }
        page->infoLabel()->setText(KVUserFeedbackService::counterText(page->inputView_->text()));
    });
}

void KVUserFeedbackViewController::commentDidEndEditing()
{
    comment_ = inputView_->text();
    inputView_->resignFirstResponder();
}

void KVUserFeedbackViewController::phoneDidChange()
{
    phoneNumber_ = phoneText()->text();
    validDownButtonEnable();
}

void KVUserFeedbackViewController::validDownButtonEnable()
{
    downButton()->setEnabled(!comment_.empty());
}

void KVUserFeedbackViewController::enterBackground()
{
    if (phoneText_)
        phoneText_->resignFirstResponder();
    if (inputView_)
        inputView_->resignFirstResponder();
}

void KVUserFeedbackViewController::commitUsercomments()
{
    if (!KVUserFeedbackService::isAcceptablePhone(phoneNumber_)) {
        enterBackground();
        presentSheet(sharedController(), kWrongPhoneText);
        return;
    }
    if (UserCenter::defaultCenter().isLogined()) {
        send();
        return;
    }
    // The back end keeps feedback per member: sign in first, then send what the form holds.
    std::weak_ptr<KVUserFeedbackViewController> weak
        = std::static_pointer_cast<KVUserFeedbackViewController>(sharedController());
    loginWithFinishBlock(
        sharedController(),
        [weak](bool) {
            if (auto page = weak.lock())
                page->send();
        },
        nullptr);
}

void KVUserFeedbackViewController::send()
{
    downButton()->setUserInteractionEnabled(false);
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVUserFeedbackViewController> weak
        = std::static_pointer_cast<KVUserFeedbackViewController>(sharedController());
    KVUserFeedbackService::userFeedbackRequestWithSuccess(
        comment_, phoneNumber_,
        [weak](const Value&) {
            if (auto page = weak.lock())
                page->onSent();
        },
        [weak](const std::optional<std::string>&, const std::string& message) {
            if (auto page = weak.lock())
                page->onFailed(message);
        });
}

void KVUserFeedbackViewController::onSent()
{
    removeImageGifOverFlowView(sharedController());
    isFinished_ = true;
    enterBackground();
    setTitle("提交成功");
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(nullptr);
    updateDownButton();
    groupTableView()->reloadData();
    downButton()->setUserInteractionEnabled(true);
    if (!phoneNumber_.empty()) {
        auto& defaults = UserDefaults::standard();
        defaults.setObject(Value(phoneNumber_), kLastCommitPhoneKey);
        (void)defaults.synchronize();
    }
}

void KVUserFeedbackViewController::onFailed(const std::string& message)
{
    removeImageGifOverFlowView(sharedController());
    presentSheet(sharedController(), message);
    downButton()->setUserInteractionEnabled(true);
}

void KVUserFeedbackViewController::updateDownButton()
{
    if (!isFinished_)
        return;
    auto button = downButton();
    button->setTitle(std::string("完成"));
    button->removeTarget(nullptr);
    button->setEnabled(true);
    std::weak_ptr<KVUserFeedbackViewController> weak
        = std::static_pointer_cast<KVUserFeedbackViewController>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->gotoBack();
        },
        ui::ControlEventTouchUpInside);
}

void KVUserFeedbackViewController::gotoBack()
{
    backNavItemTapped();
}

void KVUserFeedbackViewController::backNavItemTapped()
{
    enterBackground();
    CommonViewController::backNavItemTapped();
}
