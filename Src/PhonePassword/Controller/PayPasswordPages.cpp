#include "Src/PhonePassword/Controller/PayPasswordPages.h"

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using namespace platform;

namespace PayPasswordPages {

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

void openCardReader(const ui::ViewController& page, bool& cameraCanClick, int type,
    std::function<void(const Value& result)> onRead)
{
    if (!cameraCanClick)
        return;
    cameraCanClick = false;
    auto navigation = page.navigationController();
    if (!navigation)
        return;
    auto reader = KVQCRViewController::create();
    reader->setType(type);
    navigation->pushViewController(reader, true);
    reader->receiveObject(std::move(onRead));
}

void showScanButton(ui::Button& button)
{
    if (auto camera = gfx::Image::imageNamed("scan_camera"))
        button.setImage(camera);
    else
        button.setTitle(std::string("扫描"));
    button.setTitleColor(gfx::Color::fromHex(0x228FFF));
}

void fillFromReader(KVPatternTextField& field, const std::string& text)
{
    if (auto laidOut = KVPatternTextField::formattedText(field.pattern(), text))
        field.setText(*laidOut);
}

std::string resetTitle(long long findPwdType)
{
    return findPwdType == 1 ? "重置六位支付密码" : "重置支付密码";
}

} // namespace PayPasswordPages
