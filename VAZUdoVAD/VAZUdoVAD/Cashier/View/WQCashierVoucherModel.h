#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One discount line of the chosen pay method: 32 a coupon, 1 the channel's random sale, 4 the order's
// random sale, 8 a fixed sale that depends on the period count, 16 another fixed sale. The random kinds
// have no saving text (the details say "金额随机").
class WQCashierVoucherModel {
public:
    static constexpr std::int64_t kCoupon = 32;
    static constexpr std::int64_t kChannelRandomSale = 1;
    static constexpr std::int64_t kOrderRandomSale = 4;
    static constexpr std::int64_t kInstallmentSale = 8;
    static constexpr std::int64_t kFixedSale = 16;

    std::int64_t type() const { return type_; }
    void setType(std::int64_t type) { type_ = type; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::optional<std::string>& saveMoney() const { return saveMoney_; }
    void setSaveMoney(std::optional<std::string> text) { saveMoney_ = std::move(text); }

private:
    std::int64_t type_ = 0;
    std::string title_;
    std::optional<std::string> saveMoney_;
};
