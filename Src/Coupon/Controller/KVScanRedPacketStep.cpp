/*
 * Runs the red-packet step after a payment: wait, ask whether the order won something, then either
 * go on to the order, show an alert first, or fetch share data and show a card. The step owns
 * itself through keepAlive_ from start() until finish(), while its callbacks hold it weakly. A
 * path that ends the step must therefore call finish(), or it would stay in memory. The page is
 * held weakly too and is checked again after each wait, because the user may have left it.
 */
#include "Src/Coupon/Controller/KVScanRedPacketStep.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Popup/KWPopoverView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/ViewController.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/Coupon/Model/RPNetWorkManager.h"
#include "Src/Coupon/Model/ShareDTO.h"
#include "Src/Coupon/Model/ShareToOthersService.h"

#include <cstdlib>

using namespace platform;

namespace {

std::weak_ptr<KVScanRedPacketStep>& scanStepCurrent()
{
    // Weak, so that looking up the current step never prolongs its life. A second start() takes
    // over this slot, while the earlier step carries on by its own keepAlive_.
    static std::weak_ptr<KVScanRedPacketStep> current;
    return current;
}

} // namespace

std::shared_ptr<KVScanRedPacketStep> KVScanRedPacketStep::current()
{
    return scanStepCurrent().lock();
}

std::shared_ptr<KVScanRedPacketStep> KVScanRedPacketStep::start(
    const std::shared_ptr<ui::ViewController>& page, const std::string& payOrderId,
    std::function<void()> showOrder)
{
    auto step = std::shared_ptr<KVScanRedPacketStep>(new KVScanRedPacketStep());
    step->page_ = page;
    step->payOrderId_ = payOrderId;
    step->showOrder_ = std::move(showOrder);
    // A deliberate cycle: the caller may ignore the returned pointer and the step still survives
    // the delay and the requests.
    step->keepAlive_ = step;
    scanStepCurrent() = step;
    displayOverFlowActivityView(page);
    std::weak_ptr<KVScanRedPacketStep> weak = step;
    DispatchQueue::main().after(kDelay, [weak] {
        if (auto self = weak.lock())
            self->run();
    });
    return step;
}

std::string KVScanRedPacketStep::cardTypeForCode(long code)
{
    // onReply() lets only 0 and codes above 6007 get this far, so the default covers values such
    // as 6008 or 7004. Type "14" is the one for which showCard() fills in an amount.
    switch (code) {
    case 0:
        return "14";
    case 7001:
        return "10";
    case 7002:
        return "11";
    case 7003:
        return "12";
    default:
        return "13";
    }
}

long KVScanRedPacketStep::codeOf(const Value& reply)
{
    const std::string text = CouponRequestSupport::text(reply, "errorCode");
    // An empty error code means success and is treated like an explicit 0.
    return text.empty() ? 0 : std::atol(text.c_str());
}

void KVScanRedPacketStep::run()
{
    if (page_.expired()) {
        finish();
        return;
    }
    std::weak_ptr<KVScanRedPacketStep> weak = shared_from_this();
    RPNetWorkManager::sharedInstance().checkAndGetRPWithOrderId(
        payOrderId_,
        [weak](const Value& reply) {
            if (auto self = weak.lock())
                self->onReply(reply);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self)
                return;
            // A failed query must not hold up the customer: the order is shown as if there had
            // been no red packet. With the page gone nothing is shown, but the step still ends.
            if (auto page = self->page_.lock()) {
                removeOverFlowActivityView(page);
                if (self->showOrder_)
                    self->showOrder_();
            }
            self->finish();
        });
}

void KVScanRedPacketStep::onReply(const Value& reply)
{
    auto page = page_.lock();
    if (!page) {
        finish();
        return;
    }
    removeOverFlowActivityView(page);
    const long code = codeOf(reply);
    // 0 has to be exempted because it is below 6007 as well. So 6006 goes straight to the order,
    // 6007 shows its message first, and 0 or 6008 leads to a card.
    if (code < 6007 && code != 0) {
        if (showOrder_)
            showOrder_();
        finish();
        return;
    }
    if (code == 6007) {
        auto alert = BBAlertView::initWithTitle(std::nullopt,
            CouponRequestSupport::text(reply, "errorMessage"), {}, std::string("确定"), std::nullopt);
        std::weak_ptr<KVScanRedPacketStep> weak = shared_from_this();
        auto goOn = [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            if (!self->page_.expired() && self->showOrder_)
                self->showOrder_();
            self->finish();
        };
        // Both buttons continue in the same way. The step stays alive behind the alert because
        // finish() is called only from this block.
        alert->setCancelBlock(goOn);
        alert->setConfirmBlock(goOn);
        alert->show();
        return;
    }
    // Put up again for the second request; showCard() removes it.
    displayOverFlowActivityView(page);
    std::weak_ptr<KVScanRedPacketStep> weak = shared_from_this();
    // A copy, since the reference is only good for the length of this callback and the card is
    // built later.
    const Value held = reply;
    ShareToOthersService::getShareResourceWithKey(
        std::string(kShareKey),
        [weak, code, held](
            bool ok, const std::optional<std::string>&, const std::shared_ptr<ShareDTO>& share) {
            if (auto self = weak.lock()) {
                // Missing share data does not cost the user the card; it is only shown as not
                // shareable.
                self->share_ = ok ? share : nullptr;
                self->showCard(code, held, ok && share);
            }
        },
        [weak, code, held](long, const std::string&) {
            if (auto self = weak.lock())
                self->showCard(code, held, false);
        });
}

void KVScanRedPacketStep::showCard(long code, const Value& reply, bool shareable)
{
    auto page = page_.lock();
    if (!page) {
        finish();
        return;
    }
    removeOverFlowActivityView(page);
    std::weak_ptr<KVScanRedPacketStep> weak = shared_from_this();
    RedPacketContentView::Actions actions;
    // The step holds the card and the card gets these actions, so a strong pointer here would
    // close a cycle that finish() does not break.
    actions.showOrderAction = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->popView_)
            self->popView_->dismiss();
        if (!self->page_.expired() && self->showOrder_)
            self->showOrder_();
        self->finish();
    };
    // Sharing does not finish the step: the card stays, and its order button still needs a living
    // step.
    actions.shareToOthers = [weak] {
        if (auto self = weak.lock())
            self->share();
    };
    const std::string type = cardTypeForCode(code);
    contentView_ = RedPacketContentView::initWithFrame(page->view()->frame(), actions, type, shareable);
    // The reply's shape is checked before the lookup; without a dictionary the card appears with
    // no amount set.
    if (type == "14" && reply["respMsg"].isDictionary())
        contentView_->setMoneyValue(reply["respMsg"]["parValue"]);
    popView_ = KWPopoverView::initWithFrame();
    const auto size = page->view()->bounds().size;
    popView_->showPopoverAtPoint({ size.width / 2, size.height / 2 }, *page->view(), contentView_);
}

void KVScanRedPacketStep::share()
{
    // Title, text and address are all required. If one is missing the user gets a message and the
    // card remains open.
    if (!share_ || share_->activityTitle.empty() || share_->activityContent.empty() || share_->url.empty()) {
        if (auto page = page_.lock())
            presentSheet(page, kShareFailed);
        return;
    }
    auto sheet = ShareWayView::create();
    sheet->setShareContentDict(Value::dictionary(
        { { "shareTitleKey", share_->activityTitle }, { "shareContentKey", share_->activityContent },
            { "shareImageKey", "redpacket_share" }, { "shareURLKey", share_->url } }));
    sheet->showShareWayChooseView();
}

void KVScanRedPacketStep::finish()
{
    // Released on the next turn of the loop, not inside the call that is still using it.
    auto self = std::move(keepAlive_);
    // Moving from keepAlive_ leaves it null, so a second call does nothing. The empty block exists
    // only to carry the reference to the next turn.
    if (self)
        DispatchQueue::main().async([self] {});
}
