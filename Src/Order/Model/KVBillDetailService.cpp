#include "Src/Order/Model/KVBillDetailService.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"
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
    billDetailInfoDTO_ = billDetailInfoDTO ? std::move(billDetailInfoDTO) : std::make_shared<KVBillDetailInfoDTO>();
    billMode_ = billMode;
    auto self = shared_from_this();
    switch (billMode) {
    case 2:
        orderDetailInfoService_ = std::make_unique<KVRepayQueryOrderBySingleService>();
        orderDetailInfoService_->delegate = self;
        orderDetailInfoService_->repayQueryOrderBySingleRequest(billDetailInfoDTO_->orderNo);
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
    case 6:
        campusCardOrderDetailService_ = std::make_unique<CampusCardOrderDetailService>();
        campusCardOrderDetailService_->setDelegate(self);
        campusCardOrderDetailService_->beginSendRequestWithOrderId(billDetailInfoDTO_->orderNo);
        return;
    default:
        // No query to start: the page ends its wait with the busy message, on the main queue like
        // every other answer.
        platform::RunLoop::main().post([self] { self->answer(false, nullptr, std::string(kBusyMessage)); });
        return;
    }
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

void KVBillDetailService::transferOrderDetailInfoCompletionWithRequest(
    bool result, const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO, const std::optional<std::string>& errorCode)
{
    answer(result, detailInfoDTO, errorCode);
}

void KVBillDetailService::repayQueryOrderBySingleWithResult(
    bool result, const std::optional<std::string>& errorMsg, const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO)
{
    answer(result, detailInfoDTO, errorMsg);
}

void KVBillDetailService::campusCardOrderDetailWithResult(
    bool result, const std::optional<std::string>& errorMsg, const std::shared_ptr<KVBillDetailDTO>& orderDetailDTO)
{
    answer(result, orderDetailDTO, errorMsg);
}

std::shared_ptr<KVBillDetailDTO> KVNotPaymentOrderDetailDTO::encodeDataFromDTO(const std::shared_ptr<OrderBaseDTO>& row)
{
    auto detail = std::make_shared<KVBillDetailDTO>();
    if (!row)
        return detail;
    detail->iconName = row->iconImage;
    detail->typeName = row->orderName;
    detail->amountText = (row->inExpFlag == "IN" ? "+" : "-") + row->payAmount;
    detail->statusName = row->orderStatus;
    detail->statusCode = row->oiStatus;
    if (!row->createTime.empty())
        detail->rows.push_back({ "创建时间", row->createTime });
    const std::string number = !row->orderNo.empty() ? row->orderNo : row->orderId;
    if (!number.empty())
        detail->rows.push_back({ "订单编号", number });
    if (!row->payAmountType.empty())
        detail->rows.push_back({ "付款方式", row->payAmountType });
    if (!row->discountAmountType.empty())
        detail->rows.push_back({ "优惠金额", row->discountAmountType });
    return detail;
}
