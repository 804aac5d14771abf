#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQPayPortal.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

namespace {

std::vector<WQPayPortal::Submission>& wqPortalSubmissions()
{
    static std::vector<WQPayPortal::Submission> submissions;
    return submissions;
}

} // namespace

void WQPayPortal::submitOrder(
    const std::string& description, long showCashierType, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.setCacheOrderInfo(description);
    dataCenter.setCacheCashierType(showCashierType);
    dataCenter.setIsOpenInatallMentCoupon(true);
    wqPortalSubmissions().push_back({ description, showCashierType, delegate });
}

const std::vector<WQPayPortal::Submission>& WQPayPortal::submissions()
{
    return wqPortalSubmissions();
}

void WQPayPortal::clearSubmissions()
{
    wqPortalSubmissions().clear();
}
