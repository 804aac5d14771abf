#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class CouponDTO;

// A coupon row of the list, one layout per status: "couponcellUnUsed" (the wealth or wallet card
// picture, white texts), "couponcellUsed" and "couponcellOverdued" (grey). Views by tag: 22 the card
// picture, 1 the name, 2 the amount, 8 its unit mark, 3 and 4 the start and end dates.
class CouponCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kUnUsed = "couponcellUnUsed";
    static constexpr const char* kUsed = "couponcellUsed";
    static constexpr const char* kOverdued = "couponcellOverdued";
    static constexpr double kRowHeight = 122;
    // Where the card picture's perforation runs, as a share of its width.
    static constexpr double kPerforation = 200.0 / 300.0;
    static std::shared_ptr<CouponCell> create(const std::string& identifier);
    static const char* identifierForStatus(long status);

    void setRecord(const CouponDTO& record, long status);
    // The amount text of a row: the balance of a wealth coupon on tabs 0 and 2 and its face value on
    // tab 1; a wallet coupon's face value, or "%@折优惠券" without unit mark when it has none.
    static std::string amountText(const CouponDTO& record, long status);
    static bool showsUnitMark(const CouponDTO& record);

protected:
    explicit CouponCell(const std::string& identifier);
    void layoutSubviews() override;
};
