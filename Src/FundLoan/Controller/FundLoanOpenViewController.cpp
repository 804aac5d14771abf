/*
 * Shows the user's account data, lets them read the agreements and opens the loan on request. The
 * foot view drives it through three callbacks: one flips the agreement flag, one shows the
 * agreements in an action sheet, one sends the request. The sheet's answer comes back to
 * clickedButtonAtIndex, which pushes a web page, and the service's answer to
 * getOpenFundLoanInfoResult, which either returns to the loan home or shows the error. The
 * callbacks rely on views made in viewDidLoad.
 */
#include "Src/FundLoan/Controller/FundLoanOpenViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/FundLoan/Controller/FundLoanProtocolViewController.h"
#include "Src/FundLoan/View/FundLoanOpenFootView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <mutex>

using namespace platform;

// The first call also registers the class by name, with this function as its factory; call_once
// keeps later pages from registering it again.
std::shared_ptr<FundLoanOpenViewController> FundLoanOpenViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FundLoanOpenViewController>(
            kClassName, "", [] { return create(); });
    });
    return std::shared_ptr<FundLoanOpenViewController>(new FundLoanOpenViewController());
}

FundLoanOpenViewController::FundLoanOpenViewController()
{
    setTitle("开通朔月");
}

std::shared_ptr<FundLoanOpenViewController> FundLoanOpenViewController::self()
{
    return std::static_pointer_cast<FundLoanOpenViewController>(sharedController());
}

// Everything but the nickname passes through an InsureValidate formatter before it is shown. A row
// outside 0 to 3 gives an empty text.
std::string FundLoanOpenViewController::rowValue(const UserInfoDTO& user, long row)
{
    switch (row) {
    case 0: {
        const std::string logon = user.logonId();
        // The logon id may be an email or a phone number, and whatever fails the email test is
        // treated as a phone number.
        if (ValueStringUnit::ValidateEmail(logon) == ValueStringUnit::kSuccess)
            return InsureValidate::email(logon);
        return InsureValidate::phonenum(logon);
    }
    case 1:
        return user.nickName();
    case 2:
        // An empty or null-like value leaves the row blank instead of being formatted as if it
        // were an id number. The mobile row below does the same.
        return user.qavAccoutIdNo().empty() || FundRequest::isNullLike(user.qavAccoutIdNo())
            ? std::string()
            : InsureValidate::idCard(user.qavAccoutIdNo());
    case 3:
        return user.isBindMobile().empty() || FundRequest::isNullLike(user.isBindMobile())
            ? std::string()
            : InsureValidate::phonenum(user.isBindMobile());
    default:
        return {};
    }
}

// Drops all trailing slashes first, so a base with none, one or two gives the same result. An
// empty base gives just "/qavClientApp".
std::string FundLoanOpenViewController::staticPageBase()
{
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp";
}

// The order matters: the sheet's buttons are made from this list and a tap is mapped back by
// position. The loan agreement is last for users without a fund account and the sole entry for the
// others.
std::vector<FundLoanOpenViewController::Agreement> FundLoanOpenViewController::agreements(
    bool holdsFundAccount, const std::string& staticBase)
{
    const Agreement loan { "朔月协议", "朔月服务协议",
        staticBase + "/html/agreement/changeCrediNewPage.html" };
    if (holdsFundAccount)
        return { loan };
    return { { "澄苑服务协议", "澄苑服务协议", staticBase + "/html/agreement/changeCredit.html" },
        { "广发基金网上直销前台协议", "广发基金网上直销协议",
            staticBase + "/html/agreement/GFFundCompany.html" },
        loan };
}

void FundLoanOpenViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto size = view()->bounds().size;
    const double width = size.width - 10;
    auto user = UserCenter::defaultCenter().userInfoDTO();
    const char* titles[] = { "普路摩账号:", "真实姓名:", "身份证号:", "手机号码:" };
    // Four rows of 50 start at 79, 129, 179 and 229 and end at 279, which is where the foot view
    // begins (79 + 200).
    for (long row = 0; row < 4; ++row) {
        auto cell = ui::View::create({ { 5, 79 + row * 50.0 }, { width, 50 } });
        cell->setBackgroundColor(gfx::Color::whiteColor());
        auto left = ui::Label::create({ { 10, 0 }, { 100, 49 } });
        left->setText(titles[row]);
        left->setFont(gfx::Font::systemFontOfSize(14));
        left->setTextColor(gfx::Color::fromHex(0x666666));
        left->setTextAlignment(gfx::TextAlignment::Right);
        cell->addSubview(left);
        auto right = ui::Label::create({ { 120, 0 }, { 200, 49 } });
        // Without a user the rows are still drawn, with empty values.
        right->setText(user ? rowValue(*user, row) : std::string());
        right->setFont(gfx::Font::systemFontOfSize(14));
        right->setTextColor(gfx::Color::fromHex(0x333333));
        right->setAccessibilityIdentifier("fundLoanOpen.row" + std::to_string(row));
        cell->addSubview(right);
        // Top, left and right frame lines; the next row's top closes this one.
        for (const gfx::Rect& line : { gfx::Rect { { 0, 0 }, { width, 0.5 } },
                 gfx::Rect { { 0, 0 }, { 0.5, 50 } }, gfx::Rect { { width - 0.5, 0 }, { 0.5, 50 } } }) {
            auto edge = ui::View::create(line);
            edge->setBackgroundColor(gfx::Color::fromHex(0xdddddd));
            cell->addSubview(edge);
        }
        view()->addSubview(cell);
    }
    // The page owns the foot view, which is given these actions, so they hold the page weakly to
    // avoid a cycle. A callback that outlives the page does nothing.
    std::weak_ptr<FundLoanOpenViewController> weak = self();
    FundLoanOpenFootView::Actions actions;
    actions.rememberProtocol = [weak] {
        if (auto page = weak.lock())
            page->rememberProtocol();
    };
    actions.gotoFundLoanProtocolCtr = [weak] {
        if (auto page = weak.lock())
            page->gotoFundLoanProtocolCtr();
    };
    actions.beginOpenFundLoanRequest = [weak] {
        if (auto page = weak.lock())
            page->beginOpenFundLoanRequest();
    };
    // Starting at 279 with a height of size.height - 294, the foot view ends 15 above the bottom
    // edge.
    footView_ = FundLoanOpenFootView::initWithFrame(
        { { 5, 79 + 200 }, { width, size.height - 200 - 30 - 64 } }, std::move(actions));
    footView_->drawLineTop(true, true, true, true);
    view()->addSubview(footView_);
}

// Flips the flag, then brings the icon and the next button in line with it, so the button is
// enabled exactly when the box is ticked. Needs footView_, so it must not run before viewDidLoad.
void FundLoanOpenViewController::rememberProtocol()
{
    isAgreeProtocol_ = !isAgreeProtocol_;
    footView_->rememberProtocolBtn()->setImage(
        gfx::Image::imageNamed(isAgreeProtocol_ ? "selectedIcon.png" : "unSelectedIcon.png"));
    footView_->nextBtn()->setEnabled(isAgreeProtocol_);
}

void FundLoanOpenViewController::gotoFundLoanProtocolCtr()
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    // The list is kept in a member so that a tap is matched against what the sheet showed, even if
    // the account state changes while it is open. No user counts as no fund account.
    sheetAgreements_ = agreements(user && user->isOpenAccount(), staticPageBase());
    std::vector<std::string> buttons;
    for (const auto& agreement : sheetAgreements_)
        buttons.push_back(agreement.button);
    auto sheet = ui::ActionSheet::create("", self(), std::string("取消"), std::nullopt, buttons);
    // The tag tells the one-agreement sheet (666) from the longer one (888); clickedButtonAtIndex
    // works from the stored list and does not read it.
    sheet->setTag(sheetAgreements_.size() == 1 ? 666 : 888);
    sheet->showInView(view());
}

void FundLoanOpenViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex)
{
    if (buttonIndex == sheet.cancelButtonIndex())
        return;
    // Button indexes count from the sheet's first other button. If that is 1, button 3 gives index
    // 2, the loan agreement in the list of three.
    const long index = buttonIndex - sheet.firstOtherButtonIndex();
    // Guards the vector access, as the sheet may report an index that belongs to no agreement.
    if (index < 0 || index >= static_cast<long>(sheetAgreements_.size()))
        return;
    const auto& agreement = sheetAgreements_[static_cast<std::size_t>(index)];
    if (navigationController())
        navigationController()->pushViewController(
            FundLoanProtocolViewController::initWithFundLoanUrl(agreement.url, agreement.title), true);
}

// The overlay goes up before the request, so the result handler finds it there to remove even if
// the answer comes at once. The service is made on first use and kept for further attempts.
void FundLoanOpenViewController::beginOpenFundLoanRequest()
{
    displayImageGifOverFlowView(sharedController());
    if (!fundLoanService_) {
        fundLoanService_ = KVFundLoanService::create();
        fundLoanService_->setDelegate(self());
    }
    fundLoanService_->beginOpenFundLoanRequest();
}

void FundLoanOpenViewController::getOpenFundLoanInfoResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    // Removed before the branch, so neither success nor failure leaves the overlay on the page.
    removeImageGifOverFlowView(sharedController());
    if (result) {
        gotoNextCtr();
        return;
    }
    // The server-busy text stands in when no message came; a message that is present but empty is
    // shown as it is.
    presentSheet(sharedController(), errorMsg.value_or(FundRequest::kServerBusy));
}

// Goes back to the first loan root page found from the bottom of the stack. With no navigation
// controller or no such page, this page stays.
void FundLoanOpenViewController::gotoNextCtr()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers())
        if (KVPageClassRegistry::isMemberOfClass(*page, "KVFundLoanRootViewController")) {
            navigation->popToViewController(page, true);
            // Leaves at once, because the pop changes the stack this loop walks.
            return;
        }
}
