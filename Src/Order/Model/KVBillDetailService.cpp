#include "Src/Order/Model/KVBillDetailService.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/KVBillKindHooks.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"
#include "Src/Order/Model/KVRedPacketService.h"
#include "Src/Order/Model/LifePaymentDetailService.h"
#include "Src/Order/Model/MobilePhoneTrafficService.h"
#include "Src/Order/Model/OrderBaseDTO.h"

std::shared_ptr<KVBillDetailService> KVBillDetailService::create()
{
    return std::shared_ptr<KVBillDetailService>(new KVBillDetailService());
}

void KVBillDetailService::getBillDetailInfoWithBillType(
    long billMode, std::shared_ptr<KVBillDetailInfoDTO> billDetailInfoDTO, Success success, Failure failure)
{
    successBlock_ = std::move(success);
    failBlock_ = std::move(failure);
    billDetailInfoDTO_
        = billDetailInfoDTO ? std::move(billDetailInfoDTO) : std::make_shared<KVBillDetailInfoDTO>();
    billMode_ = billMode;
    auto self = shared_from_this();
    // The blocks of the detail queries that answer through blocks rather than as this delegate.
    std::weak_ptr<KVBillDetailService> weak = self;
    auto answered = [weak](const std::shared_ptr<KVBillDetailDTO>& detail) {
        if (auto service = weak.lock())
            service->answer(true, detail, std::nullopt);
    };
    auto failed = [weak](const std::optional<std::string>&, const std::string& message) {
        if (auto service = weak.lock())
            service->answer(false, nullptr, message);
    };
    switch (billMode) {
    case 0:
    case 9:
        if (billDetailInfoDTO_->srcDataVersion != "2.0")
            break;
        allOrderDetailService_ = std::make_unique<AllOrderDetailService>();
        allOrderDetailService_->delegate = self;
        allOrderDetailService_->beginSendRequestWithOrderIdVersion2(
            billDetailInfoDTO_->orderNo, billDetailInfoDTO_->inExpFlag, billMode);
        return;
    case 3:
    case 4:
        transferOrderDetailInfoService_ = std::make_unique<KVTransferOrderDetailInfoService>();
        transferOrderDetailInfoService_->delegate = self;
        transferOrderDetailInfoService_->transferOrderNewDetailInfoRequest(billDetailInfoDTO_->orderNo);
        return;
    case 5:
        transferOrderDetailInfoService_ = std::make_unique<KVTransferOrderDetailInfoService>();
        transferOrderDetailInfoService_->delegate = self;
        transferOrderDetailInfoService_->transferAccountOrderDetailInfoRequest(
            billDetailInfoDTO_->orderNo, billDetailInfoDTO_->payerUserNo);
        return;
    case 2:
    case 6:
        if (auto query = KVBillKindHooks::detailQuery(billMode)) {
            query(billDetailInfoDTO_->orderNo,
                [weak](bool result, const std::optional<std::string>& message,
                    const std::shared_ptr<KVBillDetailDTO>& detail) {
                    if (auto service = weak.lock())
                        service->answer(result, detail, message);
                });
            return;
        }
        break;
    case 1:
        MobilePhoneTrafficService::beginMobilePhoneTrafficDetailHttpRequest(
            billDetailInfoDTO_->orderBaseDTO, answered, failed);
        return;
    case 7:
        LifePaymentDetailService::beginLifeOrderDetailHttpRequest(
            billDetailInfoDTO_->orderNo, answered, failed);
        return;
    case 8:
        KVRedPacketService::beginRedPacketDetailHttpRequest(
            billDetailInfoDTO_->orderNo, billDetailInfoDTO_->businessType, answered, failed);
        return;
    default:
        break;
    }
    // No query to start: the page ends its wait with the busy message, on the main queue like every
    // other answer.
    platform::RunLoop::main().post([self] { self->answer(false, nullptr, std::string(kBusyMessage)); });
}

void KVBillDetailService::answer(
    bool result, const std::shared_ptr<KVBillDetailDTO>& detail, const std::optional<std::string>& message)
{
    // Exactly one answer per query: the blocks are moved out before they run.
    auto success = std::move(successBlock_);
    auto failure = std::move(failBlock_);
    successBlock_ = nullptr;
    failBlock_ = nullptr;
    if (result && detail) {
        if (success)
            success(detail);
        return;
    }
    if (failure)
        failure(std::nullopt, message.value_or(kBusyMessage));
}

void KVBillDetailService::transferOrderDetailInfoCompletionWithRequest(bool result,
    const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO, const std::optional<std::string>& errorCode)
{
    answer(result, detailInfoDTO, errorCode);
}

void KVBillDetailService::allOrderDetailWithResult(bool result, const std::optional<std::string>& errorMsg,
    const std::shared_ptr<KVBillDetailDTO>& orderDetailDTO)
{
    answer(result, orderDetailDTO, errorMsg);
}

void KVBillDetailService::uploadShareImgRequest(const platform::Data& image,
    std::function<void(const std::string&)> success, std::function<void()> failure)
{
    KVHttpClient::uploadFileTo(
        KVOrderRequestSupport::operationURL("servlet/UploadImg"), platform::Value::dictionary(), image,
        "file", "lalal", "image/png/jpeg",
        [success, failure](const platform::Value& reply) {
            const platform::Value& name = reply["filename"];
            if (name.isString() && !name.string().empty()) {
                if (success)
                    success(name.string());
                return;
            }
            // Neither the reply body nor the picture goes to the log.
            PLATFORM_LOG_VERBOSE("上传图片失败: no file name");
            if (failure)
                failure();
        },
        [failure](long code, const std::string&) {
            PLATFORM_LOG_VERBOSE("上传图片失败 == %ld", code);
            if (failure)
                failure();
        });
}

std::shared_ptr<KVBillDetailDTO> KVNotPaymentOrderDetailDTO::encodeDataFromDTO(
    const std::shared_ptr<OrderBaseDTO>& row)
{
    auto detail = std::make_shared<KVBillDetailDTO>();
    if (!row)
        return detail;
    auto usable = [](const std::string& text) { return !text.empty() && text != "null" && text != "(null)"; };
    detail->iconName = row->orderMode == 1 ? "icon_bill_gouWu" : "icon_bill_all";
    detail->typeName = usable(row->goodsTypeName) ? row->goodsTypeName : row->orderName;
    detail->amountText = (row->inExpFlag == "IN" ? "+" : "-") + row->payAmount;
    detail->billAmount = row->payAmount;
    detail->statusName = row->orderStatus;
    detail->rows.push_back({ "交易方", row->toUserName });
    detail->rows.push_back({ "订单编号", row->merOrderNo });
    detail->rows.push_back({ "创建时间", row->createTime });
    if (!row->psTime.empty())
        detail->rows.push_back({ "付款时间", row->psTime });
    detail->rows.push_back({ "商品名称", row->orderName });
    detail->rows.push_back({ "订单金额", row->orderAmount });
    if (usable(row->payAmountType))
        detail->rows.push_back({ "支付方式", row->payAmountType });
    return detail;
}
