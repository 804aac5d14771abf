/*
 * Starts one order and handles its two possible replies. The order is stored before the request
 * goes out, and the reply handlers then fill the shared data centre before they open a page,
 * because those pages take their data from there. The caller is held weakly while the request runs
 * and is looked up again when the reply comes.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQPayPortal.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ViewController.h"

void WQPayPortal::submitOrder(
    const std::string& description, long showCashierType, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    platform::ui::Application::shared().sendResignFirstResponder();
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.setCacheOrderInfo(description);
    dataCenter.setCacheCashierType(showCashierType);
    dataCenter.setIsOpenInatallMentCoupon(true);
    // A delegate that is not a view controller gets no overlay, but its request is still sent.
    auto caller = std::dynamic_pointer_cast<platform::ui::ViewController>(delegate);
    if (caller)
        WQPayCommon::showSafeMountWithDelegate(*caller);
    std::weak_ptr<VAZUdoVADDelegate> weakDelegate = delegate;
    WQNetWorkClient::renderCashierDeskWithParameters(
        description, showCashierType,
        [weakDelegate](const std::shared_ptr<WQMCashierInitModel>& model) {
            auto delegate = weakDelegate.lock();
            // Casting an empty pointer gives an empty pointer, so this one test covers both a
            // caller that has gone and one that is no page.
            if (auto page = std::dynamic_pointer_cast<platform::ui::ViewController>(delegate))
                WQPayCommon::dismissHuDWithDelegate(*page);
            auto& dataCenter = WQDataCenter::sharedInstance();
            dataCenter.setCashierInitModel(model);
            dataCenter.setDelegate(delegate);
            // Must come after the model is stored, because the total is derived from it.
            dataCenter.setPayMoney(dataCenter.orderInfo_totalFee());
            WQPayCommon::showCashier();
        },
        [weakDelegate](const std::string& code, const std::optional<std::string>& message) {
            auto delegate = weakDelegate.lock();
            if (auto page = std::dynamic_pointer_cast<platform::ui::ViewController>(delegate))
                WQPayCommon::dismissHuDWithDelegate(*page);
            auto& dataCenter = WQDataCenter::sharedInstance();
            if (code == "0027" || code == "0028" || code == "0029") {
                dataCenter.setDelegate(delegate);
                // The text is read as decimal despite its leading zeros: "0027" becomes 27.
                WQPayCommon::showCompleteOverSeaDataViewWithError(std::stoi(code));
            } else if (code == "0052" || code == "0053") {
                dataCenter.setDelegate(delegate);
                WQPayCommon::showAMLWebVigewWithError(code, message);
            } else if (code == "0405") {
                dataCenter.setDelegate(delegate);
                WQPayCommon::showWQLoginView();
            } else if (delegate && delegate->respondsTo(VAZUdoVADDelegate::Method::didFailLoadSDKWithError)) {
                delegate->didFailLoadSDKWithError(message);
            }
        });
}
