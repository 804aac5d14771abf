#pragma once

#include "Src/CampusCard/Controller/CampusBaseCell.h"

#include <memory>
#include <string>

class CampusCardUserInfoModel;

namespace platform::ui {
class Label;
class PatternTextField;
} // namespace platform::ui

// The second recharge's one row: the balance box (the card's balance and the amount waiting at the
// loading machine, in yuan, with the hint to collect it) and the amount field of at most three digits.
class CampusCardBalanceOrRechargeCell : public CampusBaseCell {
public:
    static constexpr const char* kIdentifier = "kCampusCardBalanceOrRechargeCell";
    static constexpr const char* kCollectHint = "你需要去圈存机领取待领金额";
    static std::shared_ptr<CampusCardBalanceOrRechargeCell> create();
    // "一卡通余额 : 123.45 元" and "待 领 金 额 : 0.00 元" for 12345 and 0 fen.
    static std::string balanceLine(const std::string& fen);
    static std::string waitReceiveLine(const std::string& fen);

    void setItem(const std::shared_ptr<CampusCardUserInfoModel>& item);
    bool isShowBlanse() const { return isShowBlanse_; }
    void setIsShowBlanse(bool show);
    bool isBlanseRecharge() const { return isBlanseRecharge_; }
    void setIsBlanseRecharge(bool recharge);
    const std::shared_ptr<platform::ui::View>& blanceView() const { return blanceView_; }
    const std::shared_ptr<platform::ui::PatternTextField>& rechargeView();
    const std::shared_ptr<platform::ui::Label>& blanceLable() const { return blanceLable_; }
    const std::shared_ptr<platform::ui::Label>& waitReceiveMoneyLable() const
    {
        return waitReceiveMoneyLable_;
    }

protected:
    CampusCardBalanceOrRechargeCell();
    void layoutSubviews() override;

private:
    void build();
    bool isBlanseRecharge_ = false;
    bool isShowBlanse_ = false;
    std::shared_ptr<platform::ui::View> blanceView_;
    std::shared_ptr<platform::ui::PatternTextField> rechargeView_;
    std::shared_ptr<platform::ui::Label> blanceLable_;
    std::shared_ptr<platform::ui::Label> waitReceiveMoneyLable_;
    std::shared_ptr<platform::ui::Label> hint_;
};
