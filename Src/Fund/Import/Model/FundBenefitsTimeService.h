#pragma once

#include <memory>
#include <optional>
#include <string>

class FundBenefitsTimeDelegate {
public:
    virtual ~FundBenefitsTimeDelegate() = default;
    virtual void requestBenefitsTimeCompleted(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& benefitsTime)
        = 0;
};

// The day a purchase's first earnings arrive ("zoz_mobile_query_benefits_time", plain request). A
// success without a date is reported as (YES, no date), so the pages show no dates instead of waiting.
class FundBenefitsTimeService : public std::enable_shared_from_this<FundBenefitsTimeService> {
public:
    static std::shared_ptr<FundBenefitsTimeService> create()
    {
        return std::make_shared<FundBenefitsTimeService>();
    }
    void setDelegate(std::weak_ptr<FundBenefitsTimeDelegate> delegate) { delegate_ = std::move(delegate); }
    void sendQueryBenefitsTimeRequestWithProductId(const std::string& productId);

private:
    std::weak_ptr<FundBenefitsTimeDelegate> delegate_;
};
