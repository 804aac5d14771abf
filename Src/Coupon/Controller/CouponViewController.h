#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "Src/Coupon/Model/CouponDTO.h"

#include <memory>
#include <optional>

class CouponDetailView;
class CouponTableView;
namespace platform::ui {
class ImageView;
class SegmentedControl;
} // namespace platform::ui

// "电子券": the signed-in user's coupons in three tabs (unused, used, expired). The first load refreshes
// the shown tab under the overlay and the other two quietly; afterwards only pull-to-refresh asks, for
// the shown tab. Switching tabs sends nothing: each tab shows what the coupon store holds. A tap lays
// the detail panel over the tab bar's view; its activity button opens the coupon's activity page.
class CouponViewController : public CommonRefreshTableViewController {
public:
    static constexpr const char* kClassName = "CouponViewController";
    static constexpr const char* kEmptyText = "您当前没有电子券纪录！";
    static constexpr const char* kEndText = "没有更多券了";
    static constexpr const char* kFallbackMessage = "抱歉，服务器忙，请稍后重试。";
    static std::shared_ptr<CouponViewController> create();
    static void registerClass();

    long currentSegIndex() const { return currentSegIndex_; }
    const std::shared_ptr<CouponTableView>& couponTableView() const { return couponTableView_; }
    const std::shared_ptr<platform::ui::SegmentedControl>& segmentControl() const { return segment_; }
    const std::shared_ptr<platform::ui::View>& tableFooterView();
    const std::shared_ptr<CouponDetailView>& detailView() const { return detailView_; }

    void segmentValueChanged();
    void refreshData() override;
    void onClickUserButton();

    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    CouponViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initDatasForThreeStatus();
    void showList(long status);
    void showFailure(const std::optional<std::string>& message);

    long currentSegIndex_ = 0;
    bool headerMade_ = false;
    std::shared_ptr<CouponTableView> couponTableView_;
    std::shared_ptr<platform::ui::SegmentedControl> segment_;
    std::shared_ptr<platform::ui::ImageView> noCouponImgV_;
    std::shared_ptr<platform::ui::View> tableFooterView_;
    std::shared_ptr<CouponDetailView> detailView_;
    std::optional<CouponDTO> detailRecord_;
};
