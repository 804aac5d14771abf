#pragma once

#include <memory>
#include <optional>
#include <string>

class QRCodeUserDTO;

// What a QR page hears from QRCodeService. Every method is optional (default: nothing).
class QRCodeServiceDelegate {
public:
    virtual ~QRCodeServiceDelegate() = default;
    virtual void getCreatQRCodeContentResponse(
        bool success, const std::optional<std::string>& errorMsg, const std::optional<std::string>& returnUrl)
    {
        (void)success, (void)errorMsg, (void)returnUrl;
    }
    virtual void getGetQRCodeContentResponse(bool success, const std::optional<std::string>& errorMsg,
        const std::string& errorCode, const std::shared_ptr<QRCodeUserDTO>& info)
    {
        (void)success, (void)errorMsg, (void)errorCode, (void)info;
    }
    virtual void getSubmitQRPayOrderResponse(bool success, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& payOrderId)
    {
        (void)success, (void)errorMsg, (void)payOrderId;
    }
    virtual void queryPaySuccessUrlResponse(
        bool success, const std::string& errorMsg, const std::string& returnUrl)
    {
        (void)success, (void)errorMsg, (void)returnUrl;
    }
};

// The back end's QR operations: the link of the user's own receiving code, the resolution of a
// scanned text into a QRCodeUserDTO, the payment order of a scanned order, and the result page of a
// paid order. Each answer goes once to the delegate current when it arrives (weak), on the main
// queue; the scanned text and the reply's `data` are never logged. Main thread.
class QRCodeService : public std::enable_shared_from_this<QRCodeService> {
public:
    static constexpr const char* kCreatePath = "qrCode/createQRCodeContent.do";
    static constexpr const char* kContentPath = "qrCode/getQRCodeContent.do";
    static constexpr const char* kSubmitPath = "qrCode/submitQRPayOrder.do";
    static constexpr const char* kPaySuccessPath = "paySuccess/queryPaySuccess.do";
    static constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";

    static std::shared_ptr<QRCodeService> create();

    std::shared_ptr<QRCodeServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QRCodeServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& errorCode() const { return errorCode_; }

    void beginCreatQRCodeContentInfo();
    void beginGetQRCodeContentInfo(const std::optional<std::string>& scanned);
    void submitQRPayOrderWithQRCodeurl(const std::string& codeUrl);
    void queryPaySucessLotteryUrl(const std::string& orderId);

private:
    QRCodeService() = default;
    std::weak_ptr<QRCodeServiceDelegate> delegate_;
    std::string errorCode_;
};
