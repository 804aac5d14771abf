/*
 * Shows the user's real-name state and starts the flow that leads to the next one. The state
 * number in realNameType_ comes from a status query, sent by openFrom() before the page exists and
 * by RealNameMessageRequest() on a refresh; it picks the action row, the footer and the flow to
 * start. The header picture and the name come from the signed-in record of UserCenter instead.
 * Flows are presented with this page as their delegate, and their reports lead back to the
 * refresh.
 */
#include "Src/RealName/Controller/RealNameHomePageViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/RealName/Controller/KVProtocolNavigationRootVC.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Model/RealNameHomePageService.h"
#include "Src/RealName/Model/RealNameSettings.h"

#include <mutex>

using namespace platform;

std::shared_ptr<RealNameHomePageViewController> RealNameHomePageViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RealNameHomePageViewController>(
            kClassName, "", [] { return RealNameHomePageViewController::create(); });
    });
    return std::shared_ptr<RealNameHomePageViewController>(new RealNameHomePageViewController());
}

// The page is created only after the query has answered, so the opener carries the waiting overlay
// and, on failure, the error sheet. Both handlers hold the opener weakly and do nothing once it is
// gone.
void RealNameHomePageViewController::openFrom(const std::shared_ptr<ui::ViewController>& opener)
{
    std::weak_ptr<ui::ViewController> weak = opener;
    displayImageGifOverFlowView(opener);
    RealNameHomePageService::beginRealNameMessageGetRequestWith(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            auto home = create();
            home->setIdNo(PayPasswordRequest::replyText(reply, "idNo"));
            // A reply that maps to no state opens the page as state 0. The state is set before the
            // push because viewDidLoad() derives the section count from it.
            home->setRealNameType(RealNameHomePageService::mapState(reply).value_or(0));
            if (auto navigation = page->navigationController())
                navigation->pushViewController(home, true);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            presentSheet(
                page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 200);
        });
}

// State 3 covers two kinds of application, told apart by the flag: 2 means the user is applying
// for the senior level, any other value that a certificate is being updated. States without a next
// step, such as 2, give an empty title.
std::string RealNameHomePageViewController::actionTitle(int state, int identifyFlag)
{
    switch (state) {
    case 0:
        return "去初级实名认证";
    case 1:
    case 5:
        return "去高级实名认证";
    case 3:
        return identifyFlag == 2 ? "去高级实名认证" : "更新证件";
    case 6:
        return "更新证件";
    default:
        return {};
    }
}

// Eight characters pass unchanged, while nine become the first eight plus three stars, hiding just
// the last one.
std::string RealNameHomePageViewController::shownName(const std::string& name)
{
    if (Text::length(name) < 9)
        return name;
    return Text::substringTo(name, 8) + "***";
}

std::string RealNameHomePageViewController::helpAddress() const
{
    return RealNameSettings::staticResourceBaseURL() + "/html/help/index.html?helpType=1#1";
}

void RealNameHomePageViewController::viewDidLoad()
{
    setTitle("实名认证");
    CommonViewController::viewDidLoad();
    // State 2 has no next step, so its action section is left out. RealNameMessageRequest()
    // repeats this rule when the state changes.
    sectionCount_ = realNameType_ == 2 ? 1 : 2;
    initRightBarButton("帮助");
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    auto header = ui::View::create({ { 0, 0 }, { screen.size.width, 150 } });
    header->setBackgroundColor(gfx::Color::whiteColor());
    headerImageView_ = ui::ImageView::create({ { (screen.size.width - 83) / 2, 24 }, { 83, 77.5 } });
    header->addSubview(headerImageView_);
    realNameStatusLable_ = ui::Label::create({ { 0, 24 + 77.5 + 10 }, { screen.size.width, 21 } });
    realNameStatusLable_->setFont(gfx::Font::systemFontOfSize(14));
    realNameStatusLable_->setTextColor(gfx::Color::fromHex(0x353D44));
    realNameStatusLable_->setTextAlignment(gfx::TextAlignment::Center);
    header->addSubview(realNameStatusLable_);
    table->setTableHeaderView(header);
    // Must follow the creation of the image view and the label, which it fills.
    updateHeader();
    view()->addSubview(table);
    table->reloadData();
}

void RealNameHomePageViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-实名认证（首页）");
    CommonViewController::viewDidAppear(animated);
}

// The header follows the stored record, not realNameType_: no record, an inactive user or flag 1
// counts as not verified, flag 2 as primary, and any other flag as senior.
void RealNameHomePageViewController::updateHeader()
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    const int flag = user ? user->Export_User_IdentifyFlag() : 1;
    std::string image = "SeniorRealnameHeader";
    std::string text = "高级实名认证";
    if (!user || !user->isActive() || flag == 1) {
        image = "NotRealnameHeader";
        text = "未实名";
    } else if (flag == 2) {
        image = "PrimaryRealnameHeader";
        text = "初级实名认证";
    }
    headerImageView_->setImage(gfx::Image::imageNamed(image));
    realNameStatusLable_->setText(text);
}

std::shared_ptr<ui::TableViewCell> RealNameHomePageViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, "personalinformationCellId");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setTextColor(gfx::Color::fromHex(0x353D44));
    cell->detailTextLabel()->setTextColor(gfx::Color::fromHex(0x666666));
    auto user = UserCenter::defaultCenter().userInfoDTO();
    if (indexPath.section == 0) {
        if (indexPath.row == 0) {
            cell->textLabel()->setText(std::string("姓名"));
            cell->detailTextLabel()->setText(shownName(user ? user->userName() : std::string()));
        } else {
            cell->textLabel()->setText(std::string("身份证"));
            // Without a usable number the detail text stays unset; otherwise the row shows the
            // form that InsureValidate::idCard() returns.
            if (!idNo_.empty() && idNo_ != "null" && idNo_ != "(null)")
                cell->detailTextLabel()->setText(InsureValidate::idCard(idNo_));
        }
        return cell;
    }
    cell->textLabel()->setText(actionTitle(realNameType_, user ? user->Export_User_IdentifyFlag() : 1));
    // An application under review has nothing to open, so the row shows its status in place of the
    // arrow; a tap is still answered, with a sheet.
    if (realNameType_ == 3) {
        cell->detailTextLabel()->setText(std::string("审核中"));
        cell->detailTextLabel()->setTextColor(gfx::Color::fromHex(0xFF5A00));
    } else {
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

// States 0 and 1 get a note and a help link, 5 and 6 a note alone, 3 a refresh link alone, and the
// rest an empty footer.
std::shared_ptr<ui::View> RealNameHomePageViewController::viewForFooterInSection(ui::TableView&, long section)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    if (section == 0)
        return ui::View::create({ { 0, 0 }, { width, 10 } });
    auto footer = ui::View::create({ { 0, 0 }, { width, 44 } });
    std::weak_ptr<RealNameHomePageViewController> weak
        = std::static_pointer_cast<RealNameHomePageViewController>(sharedController());
    // The lambda borrows footer and weak by reference, which holds because it runs only inside
    // this method; the button's handler outlives the method and so copies the weak pointer.
    auto link = [&](const std::string& title, const gfx::Rect& frame) {
        auto button = ui::Button::create(frame);
        button->setTitle(title);
        button->setTitleColor(gfx::Color::fromHex(0x3399FF));
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
        button->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->helpBtnClick();
            },
            ui::ControlEventTouchUpInside);
        footer->addSubview(button);
    };
    std::string note;
    std::string linkTitle;
    switch (realNameType_) {
    case 0:
        note = "绑定银行卡申请初级实名";
        linkTitle = "初级实名认证是什么？";
        break;
    case 1:
        note = "上传身份证照片即可申请高级实名";
        linkTitle = "高级实名认证是什么？";
        break;
    case 3:
        link("点击刷新实名状态", { { width - 134, 0 }, { 120, 40 } });
        return footer;
    case 5:
        note = "您的身份证已经到期，请重新进行高级实名认证";
        break;
    case 6:
        note = "身份证有效期即将到期，建议立即更新照片，以免影响您的高级实名状态";
        break;
    default:
        return footer;
    }
    // On a screen 320 wide the label is 292 wide, or 320 in state 5. State 6 has a long note, so
    // it gets a height of 40 and may wrap; the others get 16.
    auto label = ui::Label::create(
        { { 14, 10 }, { realNameType_ == 5 ? width : width - 28, realNameType_ == 6 ? 40.0 : 16.0 } });
    label->setText(note);
    label->setTextColor(gfx::Color::fromHex(0x909090));
    label->setFont(gfx::Font::systemFontOfSize(12));
    if (realNameType_ == 6)
        label->setNumberOfLines(0);
    footer->addSubview(label);
    // The link's top is 10 + 13 + 8 = 31, clear of the label, which ends at 10 + 16 = 26 in the
    // two states that have a link here.
    if (!linkTitle.empty())
        link(linkTitle, { { 14, 10 + 13 + 8 }, { 120, 20 } });
    return footer;
}

// Starts the flow that fits the state. Each flow carries a type under kRealNameTypeKey, and the
// delegate set on it must be the one for that type, since the end of a flow is reported according
// to it.
void RealNameHomePageViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0)
        return;
    auto self = std::static_pointer_cast<RealNameHomePageViewController>(sharedController());
    auto user = UserCenter::defaultCenter().userInfoDTO();
    switch (realNameType_) {
    case 0: {
        auto root = KVProtocolNavigationRootVC::rootViewControllerWithType(2);
        if (!root)
            return;
        auto flow = KVProtocolNavigationController::initWithRootViewController(root);
        flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
            KVProtocolNavigationController::kPrimaryRealname);
        flow->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(self));
        presentViewController(flow, true);
        return;
    }
    case 3:
        // The same test as in actionTitle(), so the sheet names the kind of application that the
        // row shows.
        presentSheet(self,
            user && user->Export_User_IdentifyFlag() == 2
                ? "您当前有未完结的高级实名认证申请，不得重复提交实名申请"
                : "您当前有未完结的更新证件申请，不得重复提交申请");
        return;
    case 1:
    case 5:
    case 6: {
        // States 1 and 5 apply for the senior level; state 6 already has it and opens the same
        // page as a certificate update.
        auto senior = SeniorRealNameViewController::create(realNameType_ == 6 ? "更新证件" : "高级实名");
        auto flow = KVProtocolNavigationController::initWithRootViewController(senior);
        flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
            KVProtocolNavigationController::kSeniorRealNameType);
        flow->setSeniorRealNameDelegate(std::weak_ptr<SeniorRealNameDelegate>(self));
        presentViewController(flow, true);
        return;
    }
    default:
        return;
    }
}

// The footer link has two meanings: in state 3 it asks for the status again, otherwise it opens
// help.
void RealNameHomePageViewController::helpBtnClick()
{
    if (realNameType_ == 3) {
        RealNameMessageRequest();
        return;
    }
    helpRightBtnClick();
}

void RealNameHomePageViewController::submitEvent(ui::Button&)
{
    helpRightBtnClick();
}

void RealNameHomePageViewController::helpRightBtnClick()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(HelpCenterWebViewController::initWithUrl(helpAddress()), true);
}

// Asks for the status again and redraws the page in place. The handlers hold the page weakly, so
// an answer that comes after it is gone is dropped.
void RealNameHomePageViewController::RealNameMessageRequest()
{
    auto self = std::static_pointer_cast<RealNameHomePageViewController>(sharedController());
    displayImageGifOverFlowView(self);
    std::weak_ptr<RealNameHomePageViewController> weak = self;
    RealNameHomePageService::beginRealNameMessageGetRequestWith(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            page->idNo_ = PayPasswordRequest::replyText(reply, "idNo");
            // An unmapped reply keeps the old state, header and section count, unlike openFrom(),
            // which falls back to 0; the identity number is still replaced and the table redrawn.
            if (auto state = RealNameHomePageService::mapState(reply)) {
                page->realNameType_ = *state;
                // Must change along with the state and before reloadData(): going from 3 to 2 the
                // count drops from 2 to 1, or an action row without a title would remain.
                page->sectionCount_ = *state == 2 ? 1 : 2;
                page->updateHeader();
            }
            page->groupTableView()->reloadData();
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            presentSheet(
                page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 200);
        });
}

// The result and data are not read, because the query brings the state itself.
void RealNameHomePageViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    RealNameMessageRequest();
}

void RealNameHomePageViewController::seniorRealNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    RealNameMessageRequest();
}
