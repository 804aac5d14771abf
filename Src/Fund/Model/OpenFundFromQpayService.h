#pragma once

#include <memory>
#include <optional>
#include <string>

class OpenFundFromQpayServiceDelegate {
public:
    virtual ~OpenFundFromQpayServiceDelegate() = default;
    virtual void openFundFromQpayServiceCompleteResult(
        bool result, const std::optional<std::string>& errorMsg)
        = 0;
};

// Opens the fund account in one step after a quick-pay card was bound ("fundService/doubleFund.do",
// "zoz_mobile_shortcut_open_account"). Every failure carries a text.
class OpenFundFromQpayService : public std::enable_shared_from_this<OpenFundFromQpayService> {
public:
    static std::shared_ptr<OpenFundFromQpayService> create()
    {
        return std::make_shared<OpenFundFromQpayService>();
    }
    void setDelegate(std::weak_ptr<OpenFundFromQpayServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginRequstService();
    void getServiceBackResult(bool result, const std::optional<std::string>& errorCode);

private:
    std::weak_ptr<OpenFundFromQpayServiceDelegate> delegate_;
};
