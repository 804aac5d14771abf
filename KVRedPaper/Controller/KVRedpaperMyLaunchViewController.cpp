#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperProtocolViewViewController.h"
#include "KVRedPaper/Model/KVRedPaperLaunchConfigDTO.h"
#include "KVRedPaper/Model/KVRedPaperLaunchRules.h"
#include "KVRedPaper/Model/KVRedPaperLaunchTaskDTO.h"
#include "KVRedPaper/Model/KVRedPaperSendCirleDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"
#include "KVRedPaper/View/MyLaunchTableViewCell.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Injection/Injector.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/TextInputMode.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

#include <cstdio>

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;
using Rules = KVRedPaperLaunchRules;

namespace {

std::string myLaunchFormat(const char* format, long value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct MyLaunchRowSpec {
    const char* title;
    long tag; // 0: no field
    const char* placeholder;
    const char* unit;
    platform::ui::KeyboardType keyboard;
};

constexpr MyLaunchRowSpec kMyLaunchPersonRows[] = {
    { "   主        题", Rules::kPersonTheme, "拼手气任务", "", platform::ui::KeyboardType::Default },
    { "   总  人  数", Rules::kPersonNum, "包括自己，最多50人", "人", platform::ui::KeyboardType::NumberPad },
    { "   每人支付", Rules::kPersonAmount, "至少1元", "元", platform::ui::KeyboardType::DecimalPad },
    { "   展示在任务大厅", 0, "", "", platform::ui::KeyboardType::Default },
};
constexpr MyLaunchRowSpec kMyLaunchTimeRows[] = {
    { "   主        题", Rules::kTimeTheme, "拼手气任务", "", platform::ui::KeyboardType::Default },
    { "   每人支付", Rules::kTimeAmount, "至少1元", "元", platform::ui::KeyboardType::DecimalPad },
    { "   开抢时间", 0, "", "", platform::ui::KeyboardType::Default },
    { "   红包个数", Rules::kTimePackets, "请输入红包个数", "个", platform::ui::KeyboardType::NumberPad },
};

} // namespace

std::shared_ptr<KVRedpaperMyLaunchViewController> KVRedpaperMyLaunchViewController::create()
{
    return std::shared_ptr<KVRedpaperMyLaunchViewController>(new KVRedpaperMyLaunchViewController());
}

void KVRedpaperMyLaunchViewController::registerClass()
{
    KVPageRegistration::registerType<KVRedpaperMyLaunchViewController>(
        "KVRedpaperMyLaunchViewController", "CommonViewController", [] { return create(); });
}

KVRedpaperMyLaunchViewController::KVRedpaperMyLaunchViewController() = default;

KVRedpaperMyLaunchViewController::~KVRedpaperMyLaunchViewController()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(textToken_);
    center.removeObserver(showToken_);
    center.removeObserver(hideToken_);
}

std::shared_ptr<KVRedpaperMyLaunchViewController> KVRedpaperMyLaunchViewController::self()
{
    return std::static_pointer_cast<KVRedpaperMyLaunchViewController>(sharedController());
}

void KVRedpaperMyLaunchViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    setPageTitle(kPageName);
    view()->setBackgroundColor(Color::whiteColor());
    requestConfiguration();
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    const double footHeight = H - 310 - 64;
    personFootView_ = KVRedPaperMyLaunchTaskFootView::initWithFrame(Rect(0, 0, W, footHeight));
    timeFootView_ = KVRedPaperMyLaunchTaskFootView::initWithFrame(Rect(0, 0, W, footHeight));
    personFootView_->labBtnTop()->setHidden(true);
    personFootView_->btnChange()->setHidden(true);
    timeFootView_->labFoot()->setText("时间场任务不会展示在任务大厅哦");
    std::weak_ptr<KVRedpaperMyLaunchViewController> weak = self();
    auto on = [weak](void (KVRedpaperMyLaunchViewController::*action)()) {
        return [weak, action](platform::ui::Control&) {
            if (auto page = weak.lock())
                ((*page).*action)();
        };
    };
    const unsigned tap = platform::ui::ControlEventTouchUpInside;
    timeFootView_->btnChange()->addAction(on(&KVRedpaperMyLaunchViewController::timeFootChangePerson), tap);
    for (const auto& foot : { personFootView_, timeFootView_ }) {
        foot->btnxieyi()->addAction(
            [weak](platform::ui::Control&) {
                auto page = weak.lock();
                if (!page)
                    return;
                redPaperClick("050203");
                if (auto navigation = page->navigationController())
                    navigation->pushViewController(KVRedPaperProtocolViewViewController::create(), true);
            },
            tap);
        foot->btnLaunchRedPaper()->addAction(on(&KVRedpaperMyLaunchViewController::launchred), tap);
    }
    personFootView_->btnagree()->addAction(on(&KVRedpaperMyLaunchViewController::clickPersonAgree), tap);
    timeFootView_->btnagree()->addAction(on(&KVRedpaperMyLaunchViewController::clickTimeAgree), tap);

    for (auto* table : { &tablePerson_, &tableTime_ }) {
        *table = platform::ui::TableView::create(Rect(0, 70, W, H - 70));
        (*table)->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
        (*table)->setDataSource(self());
        (*table)->setDelegate(self());
        view()->addSubview(*table);
    }
    buildRows();
    tablePerson_->setTableFooterView(personFootView_);
    tableTime_->setTableFooterView(timeFootView_);
    // While a field is typed in, "发起红包" shows above the keyboard with it.
    platform::ui::KeyboardAvoidance::keepInReach(tablePerson_, personFootView_->btnLaunchRedPaper());
    platform::ui::KeyboardAvoidance::keepInReach(tableTime_, timeFootView_->btnLaunchRedPaper());
    tableTime_->setHidden(true);

    auto introduce = platform::ui::Button::create(Rect(W - 40, 17, 25, 25));
    introduce->setImage(redPaperImage("repaper_launch_introduce"));
    introduce->setAccessibilityIdentifier("redpaper.launch.introduce");
    introduce->addAction(
        [weak](platform::ui::Control&) {
            auto page = weak.lock();
            if (!page)
                return;
            auto detail = KVRedPaperIntroduceDetailViewController::create();
            detail->setNum(page->hbType_ == "1" ? 1 : 2);
            if (auto navigation = page->navigationController())
                navigation->pushViewController(detail, true);
        },
        tap);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(introduce));

    modeSwitch_ = platform::ui::SegmentedControl::create(std::vector<std::string> { "人数场", "时间场" });
    modeSwitch_->setFrame(Rect(48, 20, W - 96, 40));
    modeSwitch_->layer().setCornerRadius(20);
    modeSwitch_->layer().setBorderWidth(1);
    modeSwitch_->layer().setBorderColor(redPaperColor("f15641"));
    modeSwitch_->setTintColor(redPaperColor("f15641"));
    modeSwitch_->setFont(Font::boldSystemFontOfSize(17));
    modeSwitch_->setSelectedSegmentIndex(0);
    modeSwitch_->addAction(
        [weak](platform::ui::Control& control) {
            if (auto page = weak.lock())
                page->segChange(static_cast<platform::ui::SegmentedControl&>(control).selectedSegmentIndex());
        },
        platform::ui::ControlEventValueChanged);
    view()->addSubview(modeSwitch_);

    auto& center = platform::NotificationCenter::defaultCenter();
    textToken_ = center.addObserver(
        platform::ui::TextFieldTextDidChangeNotification, nullptr, [weak](const platform::Notification& n) {
            auto page = weak.lock();
            if (!page || !n.object)
                return;
            for (long tag : { Rules::kPersonTheme, Rules::kPersonNum, Rules::kPersonAmount, Rules::kTimeTheme,
                     Rules::kTimeAmount, Rules::kTimePackets })
                if (auto field = page->fieldWithTag(tag); field && field.get() == n.sender)
                    page->textChanged(static_cast<platform::ui::TextField&>(*field));
        });
    auto keyboard = [weak](bool showing) {
        return [weak, showing](const platform::Notification& n) {
            auto page = weak.lock();
            if (!page)
                return;
            const double duration
                = n.userInfo[platform::ui::KeyboardAnimationDurationUserInfoKey].doubleValue();
            platform::ui::View::animateWithDuration(duration, [weak, showing] {
                auto p = weak.lock();
                if (!p)
                    return;
                if (redPaperIsSmallScreen()) {
                    p->tablePerson_->setContentOffset({ 0, showing ? 180.0 : 0.0 });
                    p->tableTime_->setContentOffset({ 0, showing ? 240.0 : 0.0 });
                }
                p->view()->layoutIfNeeded();
            });
        };
    };
    showToken_ = center.addObserver(platform::ui::KeyboardWillShowNotification, nullptr, keyboard(true));
    hideToken_ = center.addObserver(platform::ui::KeyboardWillHideNotification, nullptr, keyboard(false));
    auto recogniser = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto page = weak.lock())
            for (long tag : { 100L, 101L, 102L, 200L, 201L, 203L })
                if (auto field = page->fieldWithTag(tag))
                    field->resignFirstResponder();
    });
    recogniser->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(recogniser);
}

void KVRedpaperMyLaunchViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        bar->setBackgroundImage(imageWithColor(redPaperColor("f15641"), { 4, 4 }));
        bar->setTranslucent(false);
    }
    std::weak_ptr<KVRedpaperMyLaunchViewController> weak = self();
    KVRedPaperService::requsetMyRedpaperIsOpenNumWithQueryType(
        "3", {}, [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (auto page = weak.lock(); page && message)
                presentSheet(page->sharedController(), *message);
        });
}

void KVRedpaperMyLaunchViewController::requestConfiguration()
{
    std::weak_ptr<KVRedpaperMyLaunchViewController> weak = self();
    KVRedPaperService::requestMyLaunchConfigWithHbType(
        "1",
        [weak](KVRedPaperLaunchConfigDTO& config) {
            auto page = weak.lock();
            if (!page)
                return;
            page->keyPeopleMax_ = config.peopleMaxPerson();
            page->keyPeopleMoneyMax_ = config.peopleMaxMoney();
            page->keyTimeMoneyMax_ = config.timeMaxMoney();
            if (auto field
                = std::static_pointer_cast<platform::ui::TextField>(page->fieldWithTag(Rules::kPersonNum)))
                field->setPlaceholder(myLaunchFormat("包括自己，最多%ld人", page->keyPeopleMax_));
            page->arrTimeOpenMin_ = Rules::timeMinutes(config.timeOptions());
            page->arrTimeOpen_ = Rules::timeLabels(page->arrTimeOpenMin_);
            // The opening times can be picked only once they are known.
            page->timeButtonLive_ = true;
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (auto page = weak.lock())
                presentSheet(page->sharedController(), message.value_or("抱歉，服务器忙，请稍后重试。"));
        });
}

std::shared_ptr<MyLaunchTableViewCell> KVRedpaperMyLaunchViewController::makeRow(bool person, long row)
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    const MyLaunchRowSpec& spec = person ? kMyLaunchPersonRows[row] : kMyLaunchTimeRows[row];
    auto cell = MyLaunchTableViewCell::create(W);
    cell->labTitle()->setText(spec.title);
    const auto& field = cell->textContent();
    if (spec.tag == 0) {
        field->setHidden(true);
    } else {
        field->setTag(spec.tag);
        field->setPlaceholder(spec.placeholder);
        field->setKeyboardType(spec.keyboard);
        field->setDelegate(self());
        field->setAccessibilityIdentifier("redpaper.launch." + std::to_string(spec.tag));
        cell->labunit()->setText(spec.unit);
    }
    cell->labunit()->setTag((person ? 300 : 400) + row);
    std::weak_ptr<KVRedpaperMyLaunchViewController> weak = self();
    auto on = [weak](void (KVRedpaperMyLaunchViewController::*action)()) {
        return [weak, action](platform::ui::Control&) {
            if (auto page = weak.lock())
                ((*page).*action)();
        };
    };
    const unsigned tap = platform::ui::ControlEventTouchUpInside;
    if (person && row == 3) {
        cell->switchToAssignment()->setHidden(false);
        cell->switchToAssignment()->setAccessibilityIdentifier("redpaper.launch.showType");
        cell->switchToAssignment()->addAction(
            [weak](platform::ui::Control& control) {
                if (auto page = weak.lock())
                    page->strShowType_ = static_cast<platform::ui::Switch&>(control).isOn() ? "1" : "0";
            },
            platform::ui::ControlEventValueChanged);
        cell->btnaboutToAssignment()->setHidden(false);
        cell->btnaboutToAssignment()->setFrame(Rect(129, 10, 40, 40));
        cell->btnaboutToAssignment()->addAction(
            on(&KVRedpaperMyLaunchViewController::aboutToAssignment), tap);
    }
    if (!person && row == 2) {
        cell->btnTime()->setHidden(false);
        cell->btnTime()->setTag(502);
        cell->btnTime()->addAction(on(&KVRedpaperMyLaunchViewController::selectTime), tap);
        cell->btnaboutToAssignment()->setHidden(false);
        cell->btnaboutToAssignment()->setFrame(Rect(85, 10, 40, 40));
        cell->btnaboutToAssignment()->addAction(on(&KVRedpaperMyLaunchViewController::aboutToTime), tap);
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void KVRedpaperMyLaunchViewController::buildRows()
{
    for (long row = 0; row < 4; ++row) {
        personRows_.push_back(makeRow(true, row));
        timeRows_.push_back(makeRow(false, row));
    }
}

std::shared_ptr<platform::ui::View> KVRedpaperMyLaunchViewController::fieldWithTag(long tag) const
{
    const auto& rows = tag < 200 ? personRows_ : timeRows_;
    for (const auto& row : rows) {
        if (row->textContent()->tag() == tag)
            return row->textContent();
        if (tag == 502 && row->btnTime()->tag() == 502)
            return row->btnTime();
    }
    return nullptr;
}

long KVRedpaperMyLaunchViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long KVRedpaperMyLaunchViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return 4;
}

std::shared_ptr<platform::ui::TableViewCell> KVRedpaperMyLaunchViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    const auto& rows = &tableView == tablePerson_.get() ? personRows_ : timeRows_;
    if (redPaperIsSmallScreen()) {
        tableView.setContentSize({ platform::ui::Screen::mainScreen().bounds().size.width, 500 });
        const double W = platform::ui::Screen::mainScreen().bounds().size.width;
        for (const auto& foot : { personFootView_, timeFootView_ })
            foot->labFoot()->setFrame(Rect((W - 230) / 2, 150, 230, 30));
    }
    return rows[static_cast<std::size_t>(indexPath.row)];
}

std::optional<double> KVRedpaperMyLaunchViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    return 60;
}

bool KVRedpaperMyLaunchViewController::shouldChangeCharactersInRange(
    platform::ui::TextField& field, platform::Range range, const std::string& replacement)
{
    const auto decision
        = Rules::keystroke(field.tag(), field.text(), range, field.selectedRange(), replacement);
    if (decision.replacedText) {
        // The lone "0" gives way to the typed digit; the form follows at once.
        field.setText(*decision.replacedText);
        textChanged(field);
    }
    return decision.accepted;
}

void KVRedpaperMyLaunchViewController::setFieldValid(platform::ui::TextField& field, bool valid)
{
    field.setTextColor(redPaperColor(valid ? "666666" : "f15641"));
}

void KVRedpaperMyLaunchViewController::numberChecked(platform::ui::TextField& field, bool valid,
    const std::string& invalidTip, KVRedPaperMyLaunchTaskFootView& foot, long unitTag)
{
    // A wrong number is told at once and turns its form's launch button off.
    if (!valid) {
        presentSheet(sharedController(), invalidTip);
        foot.setLaunchEnabled(false);
    }
    setFieldValid(field, valid);
    placeUnit(field, unitTag);
}

void KVRedpaperMyLaunchViewController::placeUnit(platform::ui::TextField& field, long unitTag)
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    const bool filled = !field.text().empty();
    field.setFrame(Rect(100, 10, filled ? W - 158 : W - 128, 40));
    const auto& rows = unitTag < 400 ? personRows_ : timeRows_;
    for (const auto& row : rows)
        if (row->labunit()->tag() == unitTag)
            row->labunit()->setHidden(!filled);
}

void KVRedpaperMyLaunchViewController::textChanged(platform::ui::TextField& field)
{
    const std::string text = field.text();
    switch (field.tag()) {
    case Rules::kPersonTheme:
    case Rules::kTimeTheme: {
        const std::string cut
            = Rules::cutTheme(text, platform::ui::TextInputMode::currentInputMode().primaryLanguage(),
                platform::ui::Keyboard::shared().hasMarkedText());
        if (cut != text)
            field.setText(cut);
        (field.tag() == Rules::kPersonTheme ? personHbTheme_ : timeHbTheme_) = cut;
        break;
    }
    case Rules::kPersonNum:
        isPersonRight_ = Rules::isValidPersonNum(text, keyPeopleMax_);
        numberChecked(field, isPersonRight_, myLaunchFormat("最少2人,最多%ld人参与哦", keyPeopleMax_),
            *personFootView_, 301);
        personNum_ = text;
        break;
    case Rules::kPersonAmount:
        isMoneyRight_ = Rules::isValidAmount(text, keyPeopleMoneyMax_);
        numberChecked(field, isMoneyRight_, myLaunchFormat("最低1元，最高%ld元哦", keyPeopleMoneyMax_),
            *personFootView_, 302);
        personSingleAmount_ = text;
        break;
    case Rules::kTimeAmount:
        isTimeMoneyRight_ = Rules::isValidAmount(text, keyTimeMoneyMax_);
        numberChecked(field, isTimeMoneyRight_, myLaunchFormat("最低1元，最高%ld元哦", keyTimeMoneyMax_),
            *timeFootView_, 401);
        timeSingleAmount_ = text;
        break;
    case Rules::kTimePackets:
        isTimePersonRight_ = Rules::isValidPacketCount(text);
        numberChecked(field, isTimePersonRight_, "请输入正确的红包个数", *timeFootView_, 403);
        grantNum_ = text;
        break;
    default:
        break;
    }
    updateLaunchButtons();
}

void KVRedpaperMyLaunchViewController::updateLaunchButtons()
{
    if (isPersonRight_ && isMoneyRight_) {
        isclickPersonAgree_ = true;
        if (!personFootView_->btnagree()->isSelected())
            personFootView_->setLaunchEnabled(true);
    } else {
        isclickPersonAgree_ = false;
    }
    if (isTimeMoneyRight_ && !grantNum_.empty() && (!changNumber_ || isTimePersonRight_)) {
        isclickTimeAgree_ = true;
        if (!timeFootView_->btnagree()->isSelected())
            timeFootView_->setLaunchEnabled(true);
    } else {
        isclickTimeAgree_ = false;
    }
}

void KVRedpaperMyLaunchViewController::segChange(long segment)
{
    hbType_ = segment == 0 ? "1" : "2";
    tablePerson_->setHidden(segment != 0);
    tableTime_->setHidden(segment == 0);
}

void KVRedpaperMyLaunchViewController::clickPersonAgree()
{
    auto& box = personFootView_->btnagree();
    if (box->isSelected()) {
        box->setSelected(false);
        personFootView_->setLaunchEnabled(isclickPersonAgree_);
    } else {
        box->setSelected(true);
        personFootView_->setLaunchEnabled(false);
    }
}

void KVRedpaperMyLaunchViewController::clickTimeAgree()
{
    auto& box = timeFootView_->btnagree();
    if (box->isSelected()) {
        box->setSelected(false);
        timeFootView_->setLaunchEnabled(isclickTimeAgree_);
    } else {
        box->setSelected(true);
        timeFootView_->setLaunchEnabled(false);
    }
}

void KVRedpaperMyLaunchViewController::timeFootChangePerson()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto field = std::static_pointer_cast<platform::ui::TextField>(fieldWithTag(Rules::kTimePackets));
    if (changNumber_) {
        timeFootView_->labBtnTop()->setText("设置为部分可获得红包，");
        placeUnit(*field, 403);
        for (const auto& row : timeRows_)
            if (row->labunit()->tag() == 403)
                row->labunit()->setHidden(true);
        field->setFrame(Rect(100, 10, W - 128, 40));
        field->setText("人人有份");
        field->setTextColor(redPaperColor("666666"));
        field->setUserInteractionEnabled(false);
        grantNum_ = "0";
        changNumber_ = false;
        if (isTimeMoneyRight_ && !timeSingleAmount_.empty()) {
            isclickTimeAgree_ = true;
            timeFootView_->setLaunchEnabled(!timeFootView_->btnagree()->isSelected());
        } else {
            timeFootView_->setLaunchEnabled(false);
        }
    } else {
        isclickTimeAgree_ = false;
        timeFootView_->labBtnTop()->setText("设置为全员均可获得红包，");
        field->setText("");
        field->setUserInteractionEnabled(true);
        grantNum_.clear();
        isTimePersonRight_ = false;
        changNumber_ = true;
        timeFootView_->setLaunchEnabled(false);
    }
    timeFootView_->layoutSwitchLine();
}

void KVRedpaperMyLaunchViewController::selectTime()
{
    if (!timeButtonLive_)
        return;
    timePickerView_ = KVCustomPickerView::initWithFrame(view()->bounds());
    auto& picker = timePickerView_->myPickerView();
    picker->setDataSource(self());
    picker->setDelegate(self());
    timePickerView_->setDelegate(self());
    picker->reloadAllComponents();
    if (timeSelectIndex_ < static_cast<long>(arrTimeOpen_.size()))
        picker->selectRow(timeSelectIndex_, 0, false);
    timePickerView_->showInView(*view());
}

long KVRedpaperMyLaunchViewController::numberOfComponentsInPickerView(platform::ui::PickerView&)
{
    return 1;
}

long KVRedpaperMyLaunchViewController::numberOfRowsInComponent(platform::ui::PickerView&, long)
{
    return static_cast<long>(arrTimeOpen_.size());
}

std::optional<std::string> KVRedpaperMyLaunchViewController::titleForRow(
    platform::ui::PickerView&, long row, long)
{
    if (row < 0 || row >= static_cast<long>(arrTimeOpen_.size()))
        return std::nullopt;
    return arrTimeOpen_[static_cast<std::size_t>(row)];
}

void KVRedpaperMyLaunchViewController::customPickerDoneAction(platform::ui::PickerView& pickerView)
{
    const long row = pickerView.selectedRowInComponent(0);
    // With no options offered there is nothing to store.
    if (row < 0 || row >= static_cast<long>(arrTimeOpen_.size()))
        return;
    timeSelectIndex_ = row;
    if (auto button = std::static_pointer_cast<platform::ui::Button>(fieldWithTag(502)))
        button->setTitle(arrTimeOpen_[static_cast<std::size_t>(row)]);
    taskEndTime_ = arrTimeOpenMin_[static_cast<std::size_t>(row)];
}

void KVRedpaperMyLaunchViewController::aboutToAssignment()
{
    redPaperClick("050204");
    showTipViewAtCenter(view(), "展示在大厅让更多人看到任务完成更快哦！", 130);
}

void KVRedpaperMyLaunchViewController::aboutToTime()
{
    showTipViewAtCenter(view(), "到达开抢时间记得立即去抢红包哦！先到先得，数量有限", 130);
}

void KVRedpaperMyLaunchViewController::launchred()
{
    // One order at a time: a tap while one is made, paid or confirmed is not a second launch.
    if (launching_)
        return;
    redPaperClick("050202");
    launching_ = true;
    requestCreateTaskOrder();
}

platform::Value KVRedpaperMyLaunchViewController::requestCreateTaskOrderDic() const
{
    const auto user = platform::Injector::defaultInjector().getObject<KVUserInfoProtocol>();
    const bool people = hbType_ == "1";
    const std::string& theme = people ? personHbTheme_ : timeHbTheme_;
    platform::Value fields = platform::Value::dictionary({
        { "userName", user ? user->getUserName() : std::string() },
        { "userAlias", user ? user->getLoginId() : std::string() },
        { "hbType", hbType_ },
        { "channelNo", KVRedPaperService::kChannelNo },
        { "singleAmount", Rules::fenText(people ? personSingleAmount_ : timeSingleAmount_) },
        { "hbTheme", theme.empty() ? std::string("拼手气任务") : theme },
        { "showType", people ? strShowType_ : std::string("0") },
        { "version", KVSystemInfo::appVersion() },
        { "taskEndTime", taskEndTime_ },
        { "grantNum", grantNum_ },
    });
    if (people)
        fields.set("personNum", personNum_);
    return fields;
}

void KVRedpaperMyLaunchViewController::requestCreateTaskOrder()
{
    std::weak_ptr<KVRedpaperMyLaunchViewController> weak = self();
    KVRedPaperService::requestCreateTaskOrderWithDic(
        requestCreateTaskOrderDic(),
        [weak](const std::shared_ptr<KVRedPaperLaunchTaskDTO>& record) {
            if (auto page = weak.lock())
                page->orderCreated(record);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (auto page = weak.lock())
                page->launchEnded(message.value_or(kServerBusyTip));
        });
}

void KVRedpaperMyLaunchViewController::orderCreated(const std::shared_ptr<KVRedPaperLaunchTaskDTO>& record)
{
    // "0000" without an order to pay is no order.
    if (!record || record->orderInfo.empty() || record->strsubTaskOrderNo.empty()) {
        launchEnded(std::string(kServerBusyTip));
        return;
    }
    strsubTaskOrderNo_ = record->strsubTaskOrderNo;
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(record->orderInfo);
    request.setMerchantAppId(std::string(KVRedPaperService::kMerchantNo));
    request.setShowCashierType(1);
    VAZUdoVAD::submitOrderRequest(request, std::static_pointer_cast<VAZUdoVADDelegate>(self()));
}

void KVRedpaperMyLaunchViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>&)
{
    launching_ = true;
    displayImageGifOverFlowView(sharedController());
    lunxunNum_ = 0;
    sendCircle();
}

void KVRedpaperMyLaunchViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    launchEnded(message.value_or(""));
}

void KVRedpaperMyLaunchViewController::didCanceSDKPayment()
{
    launchEnded(std::nullopt);
}

platform::Value KVRedpaperMyLaunchViewController::requestSendCircleDic() const
{
    return platform::Value::dictionary(
        { { "subTaskOrderNo", strsubTaskOrderNo_ }, { "version", KVSystemInfo::appVersion() } });
}

void KVRedpaperMyLaunchViewController::sendCircle()
{
    std::weak_ptr<KVRedpaperMyLaunchViewController> weak = self();
    KVRedPaperService::requestSendCirleWithDic(
        requestSendCircleDic(),
        [weak](const std::shared_ptr<KVRedPaperSendCirleDTO>& record) {
            if (auto page = weak.lock())
                page->statusAnswered(record);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (auto page = weak.lock())
                page->launchEnded(message.value_or(kServerBusyTip));
        });
}

void KVRedpaperMyLaunchViewController::statusAnswered(const std::shared_ptr<KVRedPaperSendCirleDTO>& record)
{
    if (!record) {
        launchEnded(std::string(kServerBusyTip));
        return;
    }
    if (record->statue == "11") {
        launchEnded(std::nullopt);
        auto success = KVLaunchSucessViewController::create();
        success->strshareUrl = record->shareUrl;
        success->taskOrderNo = record->taskOrderNo;
        success->secretCode = record->secretCode;
        success->redPaperType = hbType_ == "1" ? 0 : 1;
        if (hbType_ == "2")
            success->taskEndTime = record->taskEndTime;
        char amount[48];
        std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(record->maxGetAmount / 100.0f));
        success->maxGetAmount = amount;
        if (auto navigation = navigationController())
            navigation->pushViewController(success, true);
        return;
    }
    ++lunxunNum_;
    if (lunxunNum_ > kMostUnconfirmedReplies) {
        launchEnded(std::string(kUnknownPaymentTip));
        return;
    }
    sendCircle();
}

void KVRedpaperMyLaunchViewController::launchEnded(const std::optional<std::string>& tip)
{
    launching_ = false;
    removeImageGifOverFlowView(sharedController());
    if (tip && !tip->empty())
        presentSheet(sharedController(), *tip);
}
