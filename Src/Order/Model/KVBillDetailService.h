#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Src/Order/Model/AllOrderDetailService.h"
#include "Src/Order/Model/KVTransferOrderDetailInfoService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVBillDetailDTO;
class KVBillDetailInfoDTO;
class OrderBaseDTO;

// The one way the bill detail page gets an order's detail, whatever its kind: by the bill mode it
// starts that kind's query (0 and 9 the order centre's version 2, 3 and 4 the card transfer, 5 the
// account transfer with the session's account, 2 the repayment and 6 the campus card through their
// features' hooks, KVBillKindHooks) and answers exactly once, on the main thread, with the kind's
// finished detail or a message. Kinds it cannot ask (and modes above 10)
// answer the busy message rather than leave the page waiting. Mode 10 needs no query
// (KVNotPaymentOrderDetailDTO).
class KVBillDetailService : public CommonDTO,
                            public KVTransferOrderDetailInfoServiceDelegate,
                            public AllOrderDetailServiceDelegate,
                            public std::enable_shared_from_this<KVBillDetailService> {
public:
    static constexpr const char* kBusyMessage = "抱歉，服务器忙，请稍后重试。";
    using Success = std::function<void(const std::shared_ptr<KVBillDetailDTO>&)>;
    using Failure = std::function<void(const std::optional<std::string>& code, const std::string& message)>;

    static std::shared_ptr<KVBillDetailService> create();

    void getBillDetailInfoWithBillType(long billMode, std::shared_ptr<KVBillDetailInfoDTO> billDetailInfoDTO,
        Success success, Failure failure);

    // The kinds' answers.
    void transferOrderDetailInfoCompletionWithRequest(bool result,
        const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO,
        const std::optional<std::string>& errorCode) override;
    void allOrderDetailWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& orderDetailDTO) override;

    long billMode() const { return billMode_; }

    // The bill's snapshot, as the multipart part "file" named "lalal" of type "image/png/jpeg", to the
    // back end's https upload; success gets the stored file name. A reply without "filename" is a
    // failure, since the share link needs it.
    static void uploadShareImgRequest(const platform::Data& image,
        std::function<void(const std::string&)> success, std::function<void()> failure);

private:
    KVBillDetailService() = default;
    void answer(bool result, const std::shared_ptr<KVBillDetailDTO>& detail,
        const std::optional<std::string>& message);

    std::shared_ptr<KVBillDetailInfoDTO> billDetailInfoDTO_;
    long billMode_ = 0;
    std::unique_ptr<KVTransferOrderDetailInfoService> transferOrderDetailInfoService_;
    std::unique_ptr<AllOrderDetailService> allOrderDetailService_;
    Success successBlock_;
    Failure failBlock_;
};

// The detail of an order that is no payment order, made from its list row alone.
class KVNotPaymentOrderDetailDTO {
public:
    static std::shared_ptr<KVBillDetailDTO> encodeDataFromDTO(const std::shared_ptr<OrderBaseDTO>& row);
};
