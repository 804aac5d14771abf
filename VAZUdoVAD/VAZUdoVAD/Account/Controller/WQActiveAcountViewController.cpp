#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

std::shared_ptr<WQActiveAcountViewController> WQActiveAcountViewController::create()
{
    return std::shared_ptr<WQActiveAcountViewController>(new WQActiveAcountViewController());
}

void WQActiveAcountViewController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    setTitle("完善资料");
    auto content = contentBgView();
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    auto button = createNextStepBtnWithTitle("完成", [weak] {
        if (auto page = std::static_pointer_cast<WQActiveAcountViewController>(weak.lock()))
            page->finish();
    });
    button->setEnabled(true);
    auto frame = button->frame();
    frame.origin = platform::gfx::Point(WQMainScreenManager::sharedInstance().deviceWidth() * 0.03125, 40);
    button->setFrame(frame);
    content->addSubview(button);
    view()->addSubview(content);
}

void WQActiveAcountViewController::finish()
{
    auto nav = navigationController();
    if (nav)
        nav->dismissViewControllerAnimated(true, [] { WQPayCommon::didPaymentOrderSuccess(); });
    else
        dismissViewControllerAnimated(true, [] { WQPayCommon::didPaymentOrderSuccess(); });
}
