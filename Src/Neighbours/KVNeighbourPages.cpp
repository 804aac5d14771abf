#include "Src/Neighbours/KVNeighbourPages.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Src/Neighbours/KVLoginNeighbourPages.h"

#include <utility>

namespace {

struct KVNeighbourPageName {
    const char* className;
    const char* title;
};

// Protected pages, tab roots, the flows' first pages and the full-screen pages, with their titles.
constexpr KVNeighbourPageName kNeighbourPageNames[] = {
    { "ScanQRCodeController", "扫一扫" },
    { "KVFundLoanRootViewController", "基金贷" },
    { "KVArtificialServiceViewController", "在线客服" },
    { "KVNewBankManageRootViewController", "银行卡" },
    { "CouponViewController", "优惠券" },
    { "MessageCenterVC", "消息中心" },
    { "KVUserFeedbackViewController", "意见反馈" },
    { "ServiceCenterViewController", "服务中心" },
    { "KVFundHomeViewController", "澄苑" },
    { "PayCodeContainerCommonViewController", "付款码" },
    { "BindingBazaroAccountViewController", "绑定巴扎罗账号" },
    { "KVTransferWriteInfoViewController", "转账到银行卡" },
    { "OpenFastInputCardNumberViewController", "添加银行卡" },
    { "KVNewUserAreaViewController", "新人专区" },
    { "SetBoundPhoneViewController", "绑定手机" },
    { "ModifyBoundPhoneViewController", "修改绑定手机" },
};

} // namespace

void KVNeighbourPages::registerAll()
{
    for (const auto& name : kNeighbourPageNames) {
        if (!KVPageClassRegistry::isRegistered(name.className))
            KVNamedPage::registerNamedClass(name.className, name.title);
    }
    if (!KVPageClassRegistry::isRegistered("KVBillManageRootViewController"))
        KVBillManageRootViewController::registerClass();
    if (!KVPageClassRegistry::isRegistered("KVBillDetailViewController"))
        KVBillDetailViewController::registerClass();
    if (!KVPageClassRegistry::isRegistered("ForcedBoundPhoneViewController"))
        KVPageClassRegistry::registerClass(
            "ForcedBoundPhoneViewController", "", [] { return ForcedBoundPhoneViewController::create(); });
    registerLoginNeighbourPages();
}

std::shared_ptr<platform::ui::ViewController> KVNeighbourPages::page(const std::string& className)
{
    registerAll();
    return KVPageClassRegistry::makePage(className);
}

std::shared_ptr<ForcedBoundPhoneViewController> ForcedBoundPhoneViewController::create()
{
    return std::shared_ptr<ForcedBoundPhoneViewController>(new ForcedBoundPhoneViewController());
}

ForcedBoundPhoneViewController::ForcedBoundPhoneViewController()
    : KVNamedPage("ForcedBoundPhoneViewController", "绑定手机")
{
}

void ForcedBoundPhoneViewController::finishWithResult(const std::string& result)
{
    if (result_) {
        auto block = result_;
        block(result);
    }
}

void ForcedBoundPhoneViewController::viewDidLoad()
{
    using namespace platform;
    KVNamedPage::viewDidLoad();
    const auto width = view()->bounds().size.width;
    std::weak_ptr<ForcedBoundPhoneViewController> weak
        = std::static_pointer_cast<ForcedBoundPhoneViewController>(shared_from_this());
    const std::pair<const char*, const char*> buttons[] = { { "绑定", "1" }, { "暂不绑定", "0" } };
    double y = view()->bounds().size.height / 2 + 40;
    for (const auto& [title, result] : buttons) {
        auto button = ui::Button::create({ { 20, y }, { width - 40, 44 } }, ui::ButtonType::Custom);
        button->setTitle(std::string(title));
        button->setTitleColor(gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0));
        const std::string answer = result;
        button->addAction(
            [weak, answer](ui::Control&) {
                if (auto self = weak.lock())
                    self->finishWithResult(answer);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(button);
        y += 54;
    }
}
