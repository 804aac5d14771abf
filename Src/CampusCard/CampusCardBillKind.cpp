#include "Src/CampusCard/CampusCardBillKind.h"

#include "Src/CampusCard/CampusCardServices.h"
#include "Src/Order/Model/KVBillKindHooks.h"

#include <memory>
#include <utility>

namespace {

class DetailRequest
    : public KVBillKindHooks::Request<CampusCardOrderDetailServiceDelegate, KVBillKindHooks::DetailAnswer> {
public:
    static void ask(const std::string& orderNo, KVBillKindHooks::DetailAnswer answer)
    {
        CampusCardOrderDetailService service;
        service.setDelegate(make<DetailRequest>(std::move(answer)));
        service.beginSendRequestWithOrderId(orderNo);
    }
    void campusCardOrderDetailWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& orderDetailDTO) override
    {
        answer(result, errorMsg, orderDetailDTO);
    }
};

class ReissueRequest
    : public KVBillKindHooks::Request<CampusCardRePayServiceDelegate, KVBillKindHooks::ReissueAnswer> {
public:
    static void ask(const std::string& orderNo, KVBillKindHooks::ReissueAnswer answer)
    {
        CampusCardRePayService service;
        service.setDelegate(make<ReissueRequest>(std::move(answer)));
        service.beginSendRequestWithOrderId(orderNo);
    }
    void campusCardRePayWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& orderInfoStr) override
    {
        if (result && orderInfoStr)
            answer(platform::Value::dictionary({ { "orderInfo", *orderInfoStr } }), std::nullopt);
        else
            answer(std::nullopt, errorMsg);
    }
};

} // namespace

void CampusCardBillKind::install()
{
    KVBillKindHooks::setDetailQuery(kBillMode, &DetailRequest::ask);
    KVBillKindHooks::setReissue(kBillMode, &ReissueRequest::ask);
}
