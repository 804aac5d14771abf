/*
 * Opens the purchase for a user who comes from a web page. open() makes sure of the sign-in and
 * calls start(), which either pushes the choice of company at once or asks for the product's
 * record; that answer continues in getFundHomeRequestInfo. While the sign-in runs, the callback
 * holds the entry; while the request runs, keep_ does.
 */
#include "Src/Fund/Controller/FundTransferIntoEntry.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

void FundTransferIntoEntry::open(const std::shared_ptr<platform::ui::ViewController>& source,
    const std::string& productId, const std::string& openStatus)
{
    if (!source)
        return;
    auto entry = std::make_shared<FundTransferIntoEntry>();
    entry->source_ = source;
    entry->productId_ = productId;
    entry->openStatus_ = openStatus;
    if (UserCenter::defaultCenter().isLogined()) {
        entry->start();
        return;
    }
    // It buys for the user: a sign-in comes first, and nothing is asked without one.
    loginWithFinishBlock(
        source,
        [entry](bool signedIn) {
            if (signedIn)
                entry->start();
        },
        nullptr);
}

void FundTransferIntoEntry::start()
{
    // Looked up again, because the page may have closed or left its navigation stack during the
    // sign-in.
    auto source = source_.lock();
    if (!source || !source->navigationController())
        return;
    if (openStatus_ == "F") {
        auto page = FundProductSelectViewController::initWithUserAccountState(0);
        page->setIsFromeLicai(true);
        source->navigationController()->pushViewController(page, true);
        return;
    }
    // Nothing else here owns the entry once open() and the sign-in callback are done, so it has to
    // hold itself before the request starts.
    keep_ = shared_from_this();
    displayImageGifOverFlowView(source);
    service_ = FundHomeService::create();
    service_->setDelegate(shared_from_this());
    service_->beginGetFundHomeRequest(productId_);
}

void FundTransferIntoEntry::getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
    const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
{
    // Moving to a local ends the self-reference on every path below, yet keeps the entry alive
    // until this method returns.
    auto keep = std::move(keep_);
    auto source = source_.lock();
    if (!source)
        return;
    removeImageGifOverFlowView(source);
    // A successful answer without a record is treated like a failure, as front() below needs one.
    if (!result || !productDetails || productDetails->empty()) {
        presentSheet(source, FundRequest::messageOrBusy(errorMsg));
        return;
    }
    auto page = FundProductSelectViewController::initWithUserAccountState(2);
    page->setFundHomeDTO(productDetails->front());
    page->setIsFromeLicai(true);
    if (source->navigationController())
        source->navigationController()->pushViewController(page, true);
}
