#pragma once

#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"
#include "Src/Coupon/Model/CouponDTO.h"

#include <memory>
#include <string>
#include <vector>

class CouponDetailViewS;
namespace platform::ui {
class Button;
}

// A coupon's detail laid over the whole screen: a dimmed background and a panel sliding up from the
// bottom with the name, amount, validity, the used or expired stamp, the detail rows that have content,
// a close button, the activity button (tag 99, wired by the caller) when the coupon has an activity
// page, and the usage-record hint for a partly spent wealth coupon or a used wallet one. Slides take
// 0.3 s; touches during a slide do nothing. After sliding out it removes itself.
class CouponDetailView : public platform::ui::View,
                         public platform::ui::TableViewDataSource,
                         public platform::ui::TableViewDelegate {
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr const char* kUsageHint = "本券的使用记录可在普路摩钱包账单中查询";
    static std::shared_ptr<CouponDetailView> initWithFrame(
        const platform::gfx::Rect& frame, long status, const CouponDTO& data);

    void showFromBottom(bool animated = true);
    void hideToBottom(bool animated = true);
    void onClickConfirmButton();
    void handleTapGes();
    void updateDetailViewWith(const CouponDTO& record);

    bool isAnimatiing() const { return isAnimatiing_; }
    long couponStatus() const { return couponStatus_; }
    const std::vector<std::string>& titleType() const { return titleType_; }
    const std::vector<std::string>& contentType() const { return contentType_; }
    const std::shared_ptr<CouponDetailViewS>& detailView() const { return detailView_; }
    const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::ui::View>& foregroundView() const { return foregroundView_; }
    std::shared_ptr<platform::ui::Button> activityButton() const;
    bool hasUsageHint() const { return hasUsageHint_; }
    // "%@元，剩余%@元", "%@元" or "%@折优惠券".
    static std::string amountRowText(const CouponDTO& record);
    // The header's amount: "￥%@" of the balance (the face value on the used tab) or "%@折优惠券".
    static std::string headerAmountText(const CouponDTO& record, long status);
    static bool showsUsageHint(const CouponDTO& record, long status);

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    explicit CouponDetailView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    void build(long status, const CouponDTO& data);

    bool isAnimatiing_ = false;
    long couponStatus_ = 0;
    bool hasUsageHint_ = false;
    std::shared_ptr<CouponDetailViewS> detailView_;
    std::shared_ptr<platform::ui::View> backgroundView_;
    std::shared_ptr<platform::ui::View> foregroundView_;
    std::vector<std::string> titleType_;
    std::vector<std::string> contentType_;
    std::shared_ptr<platform::ui::View> tableFooterView_;
};
