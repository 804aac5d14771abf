#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSetPayPwdViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

namespace {

// A follow-up page's one way on: the flow closes, then the paid order is reported.
void qavFollowUpFinish(platform::ui::ViewController& page)
{
    auto nav = page.navigationController();
    if (nav)
        nav->dismissViewControllerAnimated(true, [] { QAVPayCommon::didPaymentOrderSuccess(); });
    else
        page.dismissViewControllerAnimated(true, [] { QAVPayCommon::didPaymentOrderSuccess(); });
}

template <class Page> void qavFollowUpLayout(Page& page, const std::string& title)
{
    page.setTitle(title);
    auto content = page.contentBgView();
    std::weak_ptr<platform::ui::ViewController> weak = page.sharedController();
    auto button = page.createNextStepBtnWithTitle("完成", [weak] {
        if (auto self = std::static_pointer_cast<Page>(weak.lock()))
            self->finish();
    });
    button->setEnabled(true);
    auto frame = button->frame();
    frame.origin = platform::gfx::Point(WQMainScreenManager::sharedInstance().deviceWidth() * 0.03125, 40);
    button->setFrame(frame);
    content->addSubview(button);
    page.view()->addSubview(content);
}

} // namespace

std::shared_ptr<QAVPaySuccessfulViewController> QAVPaySuccessfulViewController::create()
{
    return std::shared_ptr<QAVPaySuccessfulViewController>(new QAVPaySuccessfulViewController());
}

void QAVPaySuccessfulViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    qavFollowUpLayout(*this, "支付成功");
}

void QAVPaySuccessfulViewController::finish()
{
    qavFollowUpFinish(*this);
}

std::shared_ptr<QAVSetPayPwdViewController> QAVSetPayPwdViewController::create()
{
    return std::shared_ptr<QAVSetPayPwdViewController>(new QAVSetPayPwdViewController());
}

void QAVSetPayPwdViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    qavFollowUpLayout(*this, "设置支付密码");
}

void QAVSetPayPwdViewController::finish()
{
    qavFollowUpFinish(*this);
}
