#pragma once

#include "Src/Fund/Model/FundHomeService.h"

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// The web pages' transfer-in: after a sign-in, the choice of company for an account not open ("F"),
// else the one product's record read first and bought into directly; the purchase counts as started
// from the wealth pages. The entry keeps itself alive until its product answer arrived.
class FundTransferIntoEntry : public FundHomeServiceDelegate,
                              public std::enable_shared_from_this<FundTransferIntoEntry> {
public:
    static void open(const std::shared_ptr<platform::ui::ViewController>& source,
        const std::string& productId, const std::string& openStatus);

    void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails) override;

private:
    void start();

    std::weak_ptr<platform::ui::ViewController> source_;
    std::string productId_;
    std::string openStatus_;
    std::shared_ptr<FundHomeService> service_;
    std::shared_ptr<FundTransferIntoEntry> keep_;
};
