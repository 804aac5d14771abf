#include "Src/PhonePassword/Controller/PayPasswordPages.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

namespace PayPasswordPages {

void reportClick(const std::string& code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

std::shared_ptr<ui::View> footerWithButton(
    double width, const std::string& title, std::shared_ptr<ui::Button>& button)
{
    auto footer = ui::View::create({ { 0, 0 }, { width, 120 } });
    button = ui::Button::create({ { 10, 31 }, { width - 20, 40 } });
    auto able = streImageNamed("makesure_button_able.png");
    auto disable = streImageNamed("makesure_button_disable.png");
    if (able && disable) {
        button->setBackgroundImage(able);
        button->setBackgroundImage(disable, ui::ControlStateDisabled);
    }
    button->setTitle(title);
    button->setTitleColor(gfx::Color::whiteColor());
    button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
    button->setTitleShadowColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    button->layer().setCornerRadius(4);
    setButtonEnabled(*button, false);
    footer->addSubview(button);
    return footer;
}

void setButtonEnabled(ui::Button& button, bool enabled)
{
    button.setEnabled(enabled);
    // Without the artwork the state shows in the colour.
    if (!streImageNamed("makesure_button_able.png"))
        button.setBackgroundColor(gfx::Color::fromHex(enabled ? 0x228FFF : 0xB8C7D6));
}

std::shared_ptr<KVProtocolNavigationController> flowOf(const ui::ViewController& page)
{
    return std::dynamic_pointer_cast<KVProtocolNavigationController>(page.navigationController());
}

void startRecovery(const std::shared_ptr<CommonViewController>& page, long kind,
    std::function<void(KVProtocolNavigationController& flow)> configure)
{
    std::weak_ptr<CommonViewController> weak = page;
    displayImageGifOverFlowView(page);
    FindPayPasswordService::beginGetFindMode(
        kind,
        [weak, configure](bool ok, std::shared_ptr<ui::ViewController> first,
            std::optional<FindPayPasswordDTO> record, const std::optional<std::string>& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            if (!ok || !first || !record) {
                presentSheet(
                    owner, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError));
                return;
            }
            auto flow = KVProtocolNavigationController::initWithRootViewController(first);
            if (configure)
                configure(*flow);
            // The first page reads the record when it loads.
            (void)record->storeInFlow(flow.get());
            owner->presentViewController(flow, true);
        },
        [weak](long, const std::string& message) {
            if (auto owner = weak.lock()) {
                removeImageGifOverFlowView(owner);
                presentSheet(
                    owner, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError));
            }
        });
}

std::shared_ptr<ui::ViewController> popToPasswordHub(const ui::ViewController& page, bool animated)
{
    auto navigation = page.navigationController();
    if (!navigation)
        return nullptr;
    // A copy: popping changes the stack.
    const auto pages = navigation->viewControllers();
    for (const auto& hub : pages)
        if (KVPageClassRegistry::isKindOfClass(*hub, "NewPasswordManageViewController")) {
            navigation->popToViewController(hub, animated);
            return hub;
        }
    return nullptr;
}

std::string resetTitle(long long findPwdType)
{
    return findPwdType == 1 ? "重置六位支付密码" : "重置支付密码";
}

} // namespace PayPasswordPages
