#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/AlertView.h"
#include "Src/Order/View/KVBillDetailShareViews.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <string>

class KVBillDetailDTO;
class KVBillDetailInfoDTO;
class KVBillDetailRepayService;
class KVBillDetailService;

// The detail of one bill of any kind: the top row (kind, amount, fee, status), a failure-reason row
// when the order has one, the kind's content rows and the entry into its progress or refunds; an
// unpaid order that may be paid again gets the "立即支付" bar. The opener sets the bill mode, the
// KVBillDetailInfoDTO the mode needs and the kind's icon before the view loads; the detail is asked
// once, when the view loads.
class KVTopNavigationView;

class KVBillDetailViewController : public CommonViewController,
                                   public VAZUdoVADDelegate,
                                   public platform::ui::AlertViewDelegate,
                                   public KVBillDetailBottomViewDelegate,
                                   public KVBillDetailShareMessageDelegate {
public:
    static constexpr const char* kClassName = "KVBillDetailViewController";
    static constexpr const char* kReasonPrefix = "失败原因：";
    static constexpr const char* kMerchantAppId = "952780";
    // The product code a paid order of the bill mode is recorded with; empty for none.
    static std::string productCodeOfBillMode(long billMode);
    static std::shared_ptr<KVBillDetailViewController> create();
    static void registerClass();

    long billMode() const { return billMode_; }
    void setBillMode(long mode) { billMode_ = mode; }
    const std::string& iconImageUrl() const { return iconImageUrl_; }
    void setIconImageUrl(std::string address) { iconImageUrl_ = std::move(address); }
    const std::shared_ptr<KVBillDetailInfoDTO>& billDetailInfoDTO() const { return billDetailInfoDTO_; }
    void setBillDetailInfoDTO(std::shared_ptr<KVBillDetailInfoDTO> info)
    {
        billDetailInfoDTO_ = std::move(info);
    }

    const std::shared_ptr<KVBillDetailDTO>& billDetailDTO() const { return billDetailDTO_; }
    bool isHasRepayView() const { return isHasRepayView_; }
    const std::shared_ptr<platform::ui::View>& repayView() const { return repayView_; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    // The title of the bottom row in this page's bill mode.
    std::string bottomTitle() const;
    // Whether the detail gets the "立即支付" bar, by the three conditions of the page.
    static bool needsRepayView(long billMode, const KVBillDetailInfoDTO& info, const KVBillDetailDTO& detail);

    // "立即支付": the mode's re-issue, then the cashier.
    void repayBtnAction();
    void presentCashierDesk(const std::string& orderInfo);
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override { }
    // The over-limit codes of an account transfer's risk check, which lead to real-name verification.
    static bool isOverLimitCode(const std::string& code);
    static constexpr long kRealNameAlertTag = 205;
    void didDismissWithButtonIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

    // The menu ("分享", "帮助中心"), the snapshot upload and the share sheets.
    static constexpr const char* kShareTitle = "普路摩客户端首登送豪礼！";
    static constexpr const char* kShareContent = "新人报道，专属豪礼！最高可得115元，就等你来！";
    static constexpr const char* kUploadFailed = "图片上传超时，请稍后重试";
    void moreBtnClick();
    void shareBill();
    std::string helpURL() const;
    // The share link; `desc` and `img` always percent-encoded, so no text can add a parameter.
    static std::string shareURL(const std::string& text, const std::string& fileName);
    const std::shared_ptr<KVTopNavigationView>& moreView() const { return moreView_; }
    const std::shared_ptr<KVBillDetailShareBottomView>& shareBottomView();
    const std::shared_ptr<KVBillDetailShareview>& shareView();
    const std::string& shareFileName() const { return shareFileName_; }
    void shareBottomViewDissMissed() override;
    void showShareViewWithIndex(long index) override;
    void shareMsgSend(const std::string& text) override;
    void goBack() override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 0.1; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVBillDetailViewController();
    void viewDidLoad() override;

private:
    void getBillDetailInfo();
    void onDetail(const std::shared_ptr<KVBillDetailDTO>& detail);
    void updateTableView();
    void addRepayView();
    bool hasReasonRow() const;
    double reasonHeight() const;

    long billMode_ = 0;
    std::string iconImageUrl_;
    std::shared_ptr<KVBillDetailInfoDTO> billDetailInfoDTO_;
    std::shared_ptr<KVBillDetailDTO> billDetailDTO_;
    std::shared_ptr<KVBillDetailService> billDetailService_;
    std::shared_ptr<KVBillDetailRepayService> billDetailRepayService_;
    std::shared_ptr<platform::ui::View> repayView_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    bool isHasRepayView_ = false;
    std::string shareFileName_;
    std::shared_ptr<KVTopNavigationView> moreView_;
    std::shared_ptr<KVBillDetailShareBottomView> shareBottomView_;
    std::shared_ptr<KVBillDetailShareview> shareView_;
    long shareBtnTag_ = 0;
};
