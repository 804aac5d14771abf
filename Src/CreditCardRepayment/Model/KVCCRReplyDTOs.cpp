/*
 * Reads several small replies of the repayment flow into their records and builds the bill detail
 * of a single order. The simple records call the base's reading first and then copy their own
 * fields. encodeDataFromDictionary works differently: it fills none of its own fields but returns
 * a new detail with display rows, a bottom type and a nested progress record, all taken from the
 * same order dictionary.
 */
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"

#include <cstdio>

namespace {

// The reply's text unchanged; nothing for any other value.
void kvccrReadRaw(const platform::Value& dictionary, const char* key, std::string& field)
{
    // A number is accepted as well, in its description form. Any other value leaves the field as
    // it was, so a default set in the record survives.
    const auto& value = dictionary[key];
    if (value.isString())
        field = value.string();
    else if (value.isNumber())
        field = value.description();
}

} // namespace

void KVCCRConfigDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    kvccrReadRaw(dictionary, "noticeMsg", noticeMsg);
    kvccrReadRaw(dictionary, "productId", productId);
    kvccrReadRaw(dictionary, "costTime", costTime);
    kvccrReadRaw(dictionary, "noticeAmount", noticeAmount);
    kvccrReadRaw(dictionary, "singleAmountLimit", singleAmountLimit);
    kvccrReadRaw(dictionary, "singleAmountNotice", singleAmountNotice);
}

void KVCCSMSTemplateDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "isNeedCardNo", isNeedCardNo);
    readString(dictionary, "bankTelNo", bankTelNo);
    readString(dictionary, "templateContent", templateContent);
}

void KVCCRFeeDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    kvccrReadRaw(dictionary, "repayFee", repayFee);
}

void KVRepayCreateOrderDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    kvccrReadRaw(dictionary, "orderInfo", orderInfo);
    kvccrReadRaw(dictionary, "outOrderNo", outOrderNo);
}

std::shared_ptr<KVBillDetailDTO> KVRepayQueryOrderBySingleDTO::encodeDataFromDictionary(
    const platform::Value& order)
{
    auto detail = std::make_shared<KVBillDetailDTO>();
    detail->iconName = "icon_bill_credit";
    detail->typeName = "信用卡还款";
    // The minus sign is put in front after the commas are in, so the formatter gets the plain
    // amount.
    detail->amountText = "-" + ValueStringUnit::amountAddDouhao(platform::textOrNumber(order, "repayAmount"));
    const std::string feeText = platform::textOrNumber(order, "repayFee");
    const double fee = platform::Text::doubleValue(feeText);
    char buffer[64];
    // An empty fee text prints as zero: "(手续费：0.00元)".
    std::snprintf(buffer, sizeof buffer, "(手续费：%.2f元)", feeText.empty() ? 0.0 : fee);
    detail->feeText = buffer;
    detail->statusCode = platform::textOrNumber(order, "orderUserStatus");
    detail->statusName = platform::textOrNumber(order, "orderUserStatusCN");
    const std::string cardNo = platform::textOrNumber(order, "cardNo");
    const long length = platform::Text::length(cardNo);
    // Keeps the last four characters, so "6222021234" gives "1234"; a number of four characters or
    // fewer is shown whole.
    const std::string tail = length > 4 ? platform::Text::substringFrom(cardNo, length - 4) : cardNo;
    detail->rows.push_back({ "收款人姓名", platform::textOrNumber(order, "cardHolderName") });
    detail->rows.push_back({ "收款银行", platform::textOrNumber(order, "bankName") + "  尾号" + tail });
    detail->rows.push_back({ "创建时间", platform::textOrNumber(order, "createdTime") });
    detail->rows.push_back({ "交易类型", "信用卡还款" });
    const std::string payType = platform::textOrNumber(order, "payType");
    // The payment row is left out when the order names no way of paying, so the rows behind it
    // have no fixed index.
    if (!payType.empty())
        detail->rows.push_back({ "付款方式", payType });
    detail->rows.push_back({ "订单编号", platform::textOrNumber(order, "orderNo") });
    // The small threshold stands in for a comparison with zero on a floating value. A fee of
    // "2.00" shows the text built above, while "0.00" or an empty fee shows "免手续费".
    detail->rows.push_back({ "手续费", fee > 0.0001 ? detail->feeText : std::string("免手续费") });
    // Status "00" gives 3, "99" keeps the detail's default, and any other code, an empty one
    // included, gives 1.
    if (detail->statusCode == "00")
        detail->bottomType = 3;
    else if (detail->statusCode != "99")
        detail->bottomType = 1;
    // Repeats part of the order as a progress record. Status code and name are copied from the
    // detail, so they must be filled before this point.
    auto over = std::make_shared<KVTransferOverInfoDTO>();
    over->paySuccessTime = platform::textOrNumber(order, "paySuccessTime");
    over->overStatus = detail->statusCode;
    over->overStatusName = detail->statusName;
    // The order's "orderNo" is used here, the same number as in the "订单编号" row.
    over->outOrderNo = platform::textOrNumber(order, "orderNo");
    over->overStatusTime = platform::textOrNumber(order, "repaySuccessTime");
    over->costTime = platform::textOrNumber(order, "costTime");
    detail->overInfoDTO = over;
    detail->payTypeSignCode = platform::textOrNumber(order, "payTypeSignCode");
    detail->payVersion = platform::textOrNumber(order, "payVersion");
    detail->errorMsg = platform::textOrNumber(order, "errorMsg");
    return detail;
}
