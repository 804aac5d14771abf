/*
 * Connects card repayments to the shared bill pages by registering three callbacks under one bill
 * mode: detail query, re-issue and progress page. The two request classes translate a service's
 * delegate reply into one answer callback, so the caller of a hook needs no knowledge of the
 * repayment services. Installing only stores the callbacks; a request starts when a hook is run.
 */
#include "Src/CreditCardRepayment/Controller/KVCCRBillKind.h"

#include "Src/CreditCardRepayment/Controller/KVCCROverViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"
#include "Src/Order/Model/KVBillKindHooks.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <memory>
#include <utility>

namespace {

class DetailRequest : public KVBillKindHooks::Request<KVRepayQueryOrderBySingleServiceDelegate,
                          KVBillKindHooks::DetailAnswer> {
public:
    static void ask(const std::string& orderNo, KVBillKindHooks::DetailAnswer answer)
    {
        // The service is local to this call; the answer is moved into the request object, where
        // the delegate reply finds it.
        KVRepayQueryOrderBySingleService service;
        service.delegate = make<DetailRequest>(std::move(answer));
        service.repayQueryOrderBySingleRequest(orderNo);
    }
    void repayQueryOrderBySingleWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO) override
    {
        answer(result, errorMsg, detailInfoDTO);
    }
};

class ReissueRequest
    : public KVBillKindHooks::Request<KVRepayTwiceOrderServiceDelegate, KVBillKindHooks::ReissueAnswer> {
public:
    static void ask(const std::string& orderNo, KVBillKindHooks::ReissueAnswer answer)
    {
        KVRepayTwiceOrderService service;
        service.delegate = make<ReissueRequest>(std::move(answer));
        service.repayTwiceOrderRequset(orderNo);
    }
    void repayTwiceOrderInfoWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVRepayTwiceOrderDTO>& dto) override
    {
        // A positive result without a DTO counts as a failure too, so the lines below can
        // dereference dto; the message may then be absent.
        if (!result || !dto) {
            answer(std::nullopt, errorMsg);
            return;
        }
        // The re-issued repayment is recorded once, before the cashier opens.
        VQXIOSKVDataCollection::OrderNumCollection(dto->outOrderNo, "021016");
        answer(platform::Value::dictionary({ { "orderInfo", dto->orderInfo } }), std::nullopt);
    }
};

} // namespace

void KVCCRBillKind::install()
{
    KVBillKindHooks::setDetailQuery(kBillMode, &DetailRequest::ask);
    KVBillKindHooks::setReissue(kBillMode, &ReissueRequest::ask);
    // Record and pay type are set before the page is returned, because its viewDidLoad reads both
    // to fill the rows.
    KVBillKindHooks::setProgressPage(kBillMode,
        [](const std::shared_ptr<KVTransferOverInfoDTO>& overInfo,
            const std::string& payTypeSignCode) -> std::shared_ptr<platform::ui::ViewController> {
            auto progress = KVCCROverViewController::create();
            progress->setOverInfoDTO(overInfo);
            progress->setPayTypeSignCode(payTypeSignCode);
            return progress;
        });
}
