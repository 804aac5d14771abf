#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"

#include <memory>
#include <optional>
#include <string>

class KVTransferOverInfoDTO;
class KVTransferOverView;

// "账单详情" of a paid transfer: step 1 paid, step 2 the outcome; for a refund ("03") where the money
// goes back and by when, by how the order was paid ("amountPayType" balance, "channelPayAmount" card,
// "combPayType" both), with the hotline advice whose number can be tapped. The page writes the advice
// and the card refund's time back into the record it was given.
class KVTransferOverViewController : public CommonViewController,
                                     public KVTransferQueryTradeOrderServiceDelegate {
public:
    static constexpr const char* kClassName = "KVTransferOverViewController";
    static std::shared_ptr<KVTransferOverViewController> create();
    static void registerClass();
    ~KVTransferOverViewController() override;

    void setOverInfoDTO(std::shared_ptr<KVTransferOverInfoDTO> record) { overInfoDTO_ = std::move(record); }
    const std::shared_ptr<KVTransferOverInfoDTO>& overInfoDTO() const { return overInfoDTO_; }
    void setPayTypeSignCode(std::string code) { payTypeSignCode_ = std::move(code); }
    const std::string& payTypeSignCode() const { return payTypeSignCode_; }
    const std::shared_ptr<KVTransferOverView>& overView() const { return overView_; }

    // The third working day after a pay time ("yyyy-MM-dd ...") as "yyyy-MM-dd 23:59:59"; nothing when
    // the date cannot be read.
    static std::optional<std::string> toBankTime(const std::string& payTime);
    // "若逾期未退款,可致电" and the hotline setting.
    static std::string adviceText();
    void updateViewByType(const std::string& payType);
    void getOrderPayType();
    void transferQueryTradeOrderCompletionWithRequest(
        bool result, int payTypeCode, const std::optional<std::string>& errorCode) override;

protected:
    KVTransferOverViewController() = default;
    void viewDidLoad() override;

private:
    // The refund time clause of a card refund: the time, or the text without the clause.
    std::string refundTimeText(const char* format) const;

    std::shared_ptr<KVTransferOverInfoDTO> overInfoDTO_;
    std::string payTypeSignCode_;
    std::shared_ptr<KVTransferOverView> overView_;
    std::shared_ptr<KVTransferQueryTradeOrderService> queryService_;
};
