/*
 * Drives a one-row form page that gathers a school and a card number and asks the service for the
 * balance. The form row pushes the chosen school into schoolInfo_ through setSchoolInfo, while the
 * card number stays in the row's text field and is read only when the footer button is tapped.
 * requestQueryBalanceInfo puts up a loading overlay and sends the request. The reply arrives in
 * netWorkCallBackWidthResult, which takes the overlay down, completes the account with the
 * school's details and passes it to the delegate.
 */
#include "Src/CampusCard/Controller/BlanceQueryFillInCampusController.h"

#include "KVCommonLibs/KVFoundation/Model/KVBaseModel.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/PatternTextField.h"
#include "Src/CampusCard/Controller/BlanceQueryFillInCell.h"
#include "Src/CampusCard/Controller/CampusCardBaseViewDelegate.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using namespace platform;

std::shared_ptr<BlanceQueryFillInCampusController> BlanceQueryFillInCampusController::create()
{
    return std::shared_ptr<BlanceQueryFillInCampusController>(new BlanceQueryFillInCampusController());
}

void BlanceQueryFillInCampusController::viewDidLoad()
{
    CampusCardBaseViewController::viewDidLoad();
    const double width = view()->bounds().size.width;
    auto button = nextStepButton();
    button->setTitle(std::string("下一步"));
    // Starts disabled because nothing has been typed yet; the row's text field reports each edit
    // to changenextStepButtonStatus.
    button->setEnabled(false);
    // The page holds the footer and the footer holds the button, so a strong capture in the action
    // would close a cycle and keep the page alive.
    std::weak_ptr<BlanceQueryFillInCampusController> weak
        = std::static_pointer_cast<BlanceQueryFillInCampusController>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->requestQueryBalanceInfo();
        },
        ui::ControlEventTouchUpInside);
    auto footer = ui::ImageView::create(gfx::Image::imageNamed("tableview_footer_bg"));
    // The 165 is the row height given by heightForRowAtIndexPath, so the footer takes up what is
    // left under the row. A view 568 high gives 568 - 165 - 64 - 1 = 338; one 300 high would give
    // 70 and gets the floor of 120, which leaves room for the button at y 50.
    footer->setFrame({ { 0, 0 }, { width, std::max(120.0, view()->bounds().size.height - 165 - 64 - 1) } });
    footer->setUserInteractionEnabled(true);
    footer->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto frame = button->frame();
    frame.origin = { (width - frame.size.width) / 2, 50 };
    button->setFrame(frame);
    button->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    footer->addSubview(button);
    footerView_ = footer;
    tableView()->setTableFooterView(footerView_);
    tableView()->reloadData();
}

// The cell is made on the first call because creating it also sends the city list request; a fresh
// cell for each reload would send that request again.
std::shared_ptr<ui::TableViewCell> BlanceQueryFillInCampusController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    // One form row that keeps what was typed and chosen.
    if (!cell_)
        cell_ = BlanceQueryFillInCell::create(
            std::static_pointer_cast<BlanceQueryFillInCampusController>(sharedController()));
    return cell_;
}

void BlanceQueryFillInCampusController::requestQueryBalanceInfo()
{
    hideKeyboard();
    // The prompt on the school line is no school, whatever was chosen before.
    if (!schoolInfo_ || !cell_ || cell_->schoolLineText() == BlanceQueryFillInCell::kSchoolPrompt) {
        presentSheet(frame(), kNoSchool);
        return;
    }
    // One typed number is sent under both cardNo and studentNo. A missing user record gives empty
    // userNo and studentName, and the request still goes out.
    const std::string cardNo = cell_->cardNoTextField()->text();
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    displayImageGifOverFlowView(frame());
    netService().queryBalanceInfoWithParams({ { "cardNo", cardNo }, { "studentNo", cardNo },
        { "userNo", user ? user->qavAccoutNO() : std::string() },
        { "studentName", user ? user->userName() : std::string() }, { "schoolId", schoolInfo_->schoolId } });
}

void BlanceQueryFillInCampusController::netWorkCallBackWidthResult(
    bool result, const std::optional<std::string>& errorMsg, const Value& responseObject, int cmdCode)
{
    // Comes before every check, so a failed reply or one for another command cannot leave the
    // overlay on the page.
    removeImageGifOverFlowView(frame());
    if (cmdCode != CampusCardNetWorkService::kSchoolBalance)
        return;
    // A reply marked successful but without a dictionary body is handled as a failure, since the
    // account model is filled from a dictionary. A missing message becomes empty text.
    if (!result || !responseObject.isDictionary()) {
        presentSheet(frame(), errorMsg.value_or(""));
        return;
    }
    auto account = KVBaseModel::initWithDataDic<CampusCardUserInfoModel>(responseObject);
    if (schoolInfo_) {
        account->campusName = Value(schoolInfo_->schoolName);
        account->campusIconUrl = Value(schoolInfo_->schoolLogoUrl);
    }
    // The delegate is held weakly; if it is gone, the account is dropped and no page opens.
    if (auto delegate = this->delegate().lock())
        delegate->pushNavCtrlWithControllerType(5, { account });
}
