/*
 * Runs the phone top-up screen with one controller as data source, layout delegate, text field
 * delegate and payment delegate, so those callbacks all work on the same members. A number, once
 * validated, is priced into a shared price object, and the grid callbacks present the offers of
 * the current mode. The mode is a long that selects between two value lists and two remembered
 * selections. Paying goes from the recharge button through order creation to the cashier, whose
 * outcome comes back in one of three delegate callbacks. Pricing has to come before ordering,
 * because the offers depend on the number.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/TextField.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class SegmentedControl;
} // namespace platform::ui

class KVTopNavigationView;
class PLMBusinessUnOpenedFooterView;
class PLMDropDownMenuViewController;
class PLMFlowBuyFooterView;
class PLMInputPhoneNumberView;
class PLMMobilQueryNumPriceInfoDTO;
class PLMMobileHistoryList;
class PLMParDTO;
class PLMPhonefarRechargeFooterView;
class PLMPhonerFuzzyMatchView;

// The top-up page "手机充值": a number (typed, from the top-up history, a contact or a corrected near
// miss) priced by the back end, the offers of the mode (credit 0, data 1) in a grid with the
// preselected one marked, and the order paid through the payment component's cashier; a paid order
// opens the success page. Only a signed-in user reaches it. Main thread.
class PLMMobileRechargeViewController : public CommonViewController,
                                        public platform::ui::CollectionViewDataSource,
                                        public platform::ui::CollectionViewDelegateFlowLayout,
                                        public platform::ui::TextFieldDelegate,
                                        public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "PLMMobileRechargeViewController";
    static constexpr const char* kTitle = "手机充值";
    static constexpr const char* kCreditPageName = "手机充值-手机充值首页-手机充值首页";
    static constexpr const char* kDataPageName = "流量充值-流量充值首页-流量充值首页";
    static constexpr const char* kMerchantAppId = "120001";
    // An empty field and a malformed number have separate messages: this one asks for a correct
    // number, the next asks for a number to be entered first.
    static constexpr const char* kBadNumber = "请输入正确的手机号码";
    static constexpr const char* kEmptyNumber = "请先输入手机号码";
    static constexpr const char* kChooseFaceValue = "请选择面额";
    static constexpr const char* kContactsDenied
        = "请在设置－隐私－通讯录 选项中，选择允许巴扎罗访问你的通讯录";
    static constexpr const char* kContactsQuestion = "是否允许使用您的电话簿?";
    // The spelling is part of the key. Correcting it would leave any value stored under the
    // present string unfindable, so a flag already set would read as unset.
    static constexpr const char* kContactsAlertKey = "isShowAddressBookAlsert";
    static constexpr const char* kGuideKey = "isShowMobileRechargeNewGuide";
    // Relative on purpose: there is no leading slash because the base address ends in one, and it
    // stops at the equals sign so that the order number can be appended. Order 42 gives
    // sffs/phone/success.htm?orderNo=42 after the base.
    static constexpr const char* kSuccessPath = "sffs/phone/success.htm?orderNo=";

    // The constructor is protected, so outside code obtains the page here and holds it through a
    // shared pointer from the start.
    static std::shared_ptr<PLMMobileRechargeViewController> create();
    ~PLMMobileRechargeViewController() override;

    // The success page's base address (ending in "/"); the static host's when none was set.
    static std::string successBaseURL();
    // Static, so the address applies to every instance of the page and not just one. Pass it with
    // the trailing slash; without it the host and the first path segment would run together.
    static void setSuccessBaseURL(std::string url);
    // The help page of a mode.
    static std::string helpURL(long viewShowType);
    // The name part of the tip and the number's place: name + "[" + province + carrier + "]", or the
    // province alone without a carrier.
    static std::string composedTip(const std::string& name, const PLMMobilQueryNumPriceInfoDTO& info);

    long viewShowType() const { return viewShowType_; }
    // Each mode has its own remembered selection, so choosing a data offer need not disturb the
    // credit choice. Check for -1 before using either value as an index.
    long lastBillSelectedItem() const { return lastBillSelectedItem_; }
    long lastFlowSelectedItem() const { return lastFlowSelectedItem_; }
    const std::string& lastPhoneNum() const { return lastPhoneNum_; }
    const std::string& nameFromAddressBook() const { return nameFromAddressBook_; }
    const std::string& orderNo() const { return orderNo_; }
    const std::vector<std::string>& phonenumArr() const { return phonenumArr_; }
    // Returns a reference although the member behind it starts as a null pointer, so the object
    // has to exist before this returns. Callers need no null check, but the reference lasts only
    // as long as the object it names.
    PLMMobilQueryNumPriceInfoDTO& mobilQueryNumPriceInfoDTO();
    PLMMobileHistoryList& mobileHistoryList();
    const std::shared_ptr<PLMInputPhoneNumberView>& inputPhoneNumberView();
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<platform::ui::SegmentedControl>& segmentedControl() const { return segment_; }
    const std::shared_ptr<PLMPhonefarRechargeFooterView>& rechargeFooterView();
    const std::shared_ptr<PLMFlowBuyFooterView>& flowBuyFooterView();
    const std::shared_ptr<PLMDropDownMenuViewController>& dropVirwCtl();
    // Null while no prompt is held. This is a reference to the member itself, so copy the shared
    // pointer if the view must outlive a call that may remove the prompt.
    const std::shared_ptr<PLMPhonerFuzzyMatchView>& fuzzyMatchView() const { return fuzzyMatchView_; }
    // Const, unlike dropVirwCtl(), so a const caller can ask whether the list is up without
    // reaching for its controller.
    bool isDropDownShown() const;
    const std::map<std::string, std::string>& mobileInfoDic() const { return mobileInfoDic_; }
    bool contactsRead() const { return contactsRead_; }

    // Pricing: 0 the cached offers stand (nothing sent), 1 priced, 2 refused.
    void mobilQueryNumPriceInfoRequest(const std::string& number, std::function<void(int)> result);
    void showTipAndnumPriceInfoRequest(const std::string& number);
    bool validateMobileNum();
    std::shared_ptr<PLMParDTO> getPLMParDTOWithIndex(long index);
    long getNumberOfItemsInSection();
    bool isAddressBookContaintsPhone(const std::string& number) const;

    void didClicksegmentedControlAction(long index);
    void rechargeBtnAction();
    void createOrderRequtstWithType(const std::string& type);
    // Returns nothing about the payment. The outcome arrives later through didFinishSDKPayment,
    // didFailLoadSDKWithError or didCanceSDKPayment, so work that depends on being paid belongs
    // there and not after this call.
    void presentCashierDesk(const std::string& orderString);
    void addressBookBtnAction();
    void showAddressBookViewController();
    void moreBtnClick();
    void rightButtonTable(long index);
    void hidenKeyBoard();
    void noReplaceBtnClicked();
    void fuzzyMatchRowSelected(long row);
    void dropDownRowSelected(long row);
    void deletePhoneNumberAtRow(long row);
    // A contact chosen in the picker.
    void contactChosen(const std::string& mobileNum, const std::string& name);

    // Collection view.
    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElementOfKind(
        platform::ui::CollectionView& collectionView, const std::string& kind,
        const platform::ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(
        platform::ui::CollectionView&, const platform::ui::IndexPath& indexPath) override;
    void didEndDisplayingCell(platform::ui::CollectionView&, platform::ui::CollectionViewCell&,
        const platform::ui::IndexPath&) override;
    std::optional<platform::gfx::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
        platform::ui::CollectionViewLayout&, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::gfx::EdgeInsets> insetForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override
    {
        // The parameters are unnamed and unused, so every section gets the same gap. It matches
        // the spacing between items, which keeps the grid even in both directions.
        return 14;
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override
    {
        // A minimum the cell width has to allow for: three cells in a row need 2 x 14 = 28 on top
        // of their widths, or the last one wraps to the next line.
        return 14;
    }
    // A zero size is still an answer, distinct from an empty optional, which gives no size at all.
    std::optional<platform::gfx::Size> referenceSizeForHeaderInSection(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long section) override;
    std::optional<platform::gfx::Size> referenceSizeForFooterInSection(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long section) override;

    // Number field.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    // Not an override, unlike its neighbours: the delegate interface does not deliver it, so it
    // has to be connected to the field separately.
    void textFieldDidChange(platform::ui::TextField& field);

    // Payment component.
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

protected:
    PLMMobileRechargeViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // A shared pointer to this object exists only once a shared owner has taken it, so the
    // constructor cannot use this. Setup that hands the page to others has to wait, for example
    // until viewDidLoad().
    std::shared_ptr<PLMMobileRechargeViewController> self();
    std::string fieldText() const;
    // Kept apart from fieldText() because displayed text can contain spacing: "138 1234" reads as
    // 1381234 here. The history lookups below take digits, so give them this form.
    std::string fieldDigits() const;
    void setFieldText(const std::string& text);
    void setTip(const std::string& tip);
    std::string tipText() const;
    void reload();
    void addSubViewForFlowBuyFooterView();
    void viewUPOrDown(bool up);
    void showDropDown(const std::vector<std::string>& numbers);
    void closeDropDown();
    void removeFuzzyMatchView();
    void showFuzzyMatches(const std::vector<std::shared_ptr<class PLMPhonenumberToleranceDTO>>& matches);
    std::string nameForHistoryNumber(const std::string& digits) const;
    std::string remarkOfHistoryNumber(const std::string& digits) const;
    std::string historyIdOfNumber(const std::string& digits) const;
    std::string outOfContactsText() const;
    void readContacts();
    void fetchHistory();
    void reportClick(const std::string& code);

    long viewShowType_ = 0;
    std::vector<std::string> billValueArray_;
    std::vector<std::string> flowValueArray_;
    // Zero is a valid first position, so "nothing selected" needs a value outside the range, here
    // -1.
    long lastBillSelectedItem_ = -1;
    long lastFlowSelectedItem_ = -1;
    std::string lastPhoneNum_;
    std::string lastPhoneTip_;
    std::string nameFromAddressBook_;
    std::string orderNo_;
    std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> mobilQueryNumPriceInfoDTO_;
    std::shared_ptr<PLMMobileHistoryList> mobileHistoryList_;
    std::vector<std::string> phonenumArr_;
    std::map<std::string, std::string> mobileInfoDic_;
    // A std::map iterates in key order, so any other order of the contacts has to be kept in this
    // list. Update it together with mobileInfoDic_, or the two will disagree.
    std::vector<std::pair<std::string, std::string>> contactOrder_;
    bool contactAccess_ = false;
    // Separate from contactAccess_ because permission and loading are different states. An empty
    // mobileInfoDic_ cannot tell "not read yet" from "read, no contacts"; this flag can.
    bool contactsRead_ = false;
    std::shared_ptr<PLMPhonerFuzzyMatchView> fuzzyMatchView_;
    std::shared_ptr<PLMDropDownMenuViewController> dropVirwCtl_;
    // The drop-down's and the prompt's row handlers (the views hold them weakly).
    std::shared_ptr<void> dropDownRows_;
    // Held as shared_ptr<void> so the header need not name the handler type; the right destructor
    // still runs. Since the view's link is weak, releasing this while the prompt is showing would
    // leave its rows without a handler.
    std::shared_ptr<void> fuzzyRows_;
    std::shared_ptr<KVTopNavigationView> moreView_;
    std::shared_ptr<PLMInputPhoneNumberView> inputPhoneNumberView_;
    std::shared_ptr<PLMPhonefarRechargeFooterView> rechargeFooterView_;
    std::shared_ptr<PLMFlowBuyFooterView> flowBuyFooterView_;
    std::shared_ptr<PLMBusinessUnOpenedFooterView> businessUnOpenedFooterView_;
    std::shared_ptr<platform::ui::SegmentedControl> segment_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    double cellWidth_ = 0;
    double lastCellWidth_ = 0;
};
