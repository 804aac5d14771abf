#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class CampusCardUserInfoModel;
class CampusCardUserInfoView;

// One row of the card account list: the account view (tag 111), a right arrow and a thin line along
// the row's foot, on the white row background ("tableview_bg_center" while selected).
class CardRechargeRecordCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "kCardRechargeRecordCell";
    static constexpr long kInfoViewTag = 111;
    static std::shared_ptr<CardRechargeRecordCell> create();
    void setItem(const std::shared_ptr<CampusCardUserInfoModel>& item);
    const std::shared_ptr<CampusCardUserInfoView>& infoView() const { return infoView_; }

protected:
    CardRechargeRecordCell();
    void layoutSubviews() override;

private:
    std::shared_ptr<CampusCardUserInfoView> infoView_;
    std::shared_ptr<platform::ui::View> arrow_;
    std::shared_ptr<platform::ui::View> line_;
};
