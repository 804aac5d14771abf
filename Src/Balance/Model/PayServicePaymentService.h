#pragma once

#include <memory>
#include <optional>
#include <string>

class PayServiceDTO;
class PayServicePaymentService;

class PayServicePaymentServiceDelegate {
public:
    virtual ~PayServicePaymentServiceDelegate() = default;
    virtual void getPLumoroCompleteWithService(
        PayServicePaymentService& service, bool result, const std::optional<std::string>& errorMsg)
    {
        (void)service, (void)result, (void)errorMsg;
    }
};

// The available wallet balance ("balance/plmAccountBalance.do", "errorCode" "" with the yuan in
// "object") of the signed-in account; on success it also updates the balance of the session's record.
// The request keeps the service alive until it is answered; a gone delegate hears nothing. Main thread.
class PayServicePaymentService : public std::enable_shared_from_this<PayServicePaymentService> {
public:
    static constexpr const char* kPath = "balance/plmAccountBalance.do";
    static std::shared_ptr<PayServicePaymentService> create();

    const std::shared_ptr<PayServiceDTO>& payDataSource();
    void setPayDataSource(std::shared_ptr<PayServiceDTO> record) { payDataSource_ = std::move(record); }
    std::shared_ptr<PayServicePaymentServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PayServicePaymentServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    void beginGetPLumoroInfoWith(std::shared_ptr<PayServiceDTO> record);
    void sendFirstPlumoroHttpRequestWith(std::shared_ptr<PayServiceDTO> record);
    void getPlumoroDidFinish(bool result, const std::optional<std::string>& errorMsg);

private:
    PayServicePaymentService() = default;

    std::shared_ptr<PayServiceDTO> payDataSource_;
    std::weak_ptr<PayServicePaymentServiceDelegate> delegate_;
};
