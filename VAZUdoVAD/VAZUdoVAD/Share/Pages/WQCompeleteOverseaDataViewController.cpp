/*
 * Asks one question in an alert over a transparent page and passes the answer to the handler. The
 * type given at creation selects the message, and the handler should be set before the alert is
 * answered, or the answer is dropped.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQCompeleteOverseaDataViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQCompeleteOverseaDataViewController> WQCompeleteOverseaDataViewController::initWithErrorType(
    int type)
{
    auto page
        = std::shared_ptr<WQCompeleteOverseaDataViewController>(new WQCompeleteOverseaDataViewController());
    page->errorType_ = type;
    return page;
}

std::string WQCompeleteOverseaDataViewController::messageForType(int type)
{
    switch (type) {
    case 27:
        return "普路摩系统检测您当前的普路摩会员账户尚未激活，您需要先补充会员信息并实名认证才可购买海外商品";
    case 28:
        return "普路摩系统检测您当前的普路摩会员账户尚未实名认证，您需要实名认证才可购买海外商品";
    case 29:
        return "普路摩系统检测您当前不存在普路摩会员账户，您需要先注册会员信息并实名认证才可购买海外商品";
    default:
        // Any other type still brings up the alert, with both buttons but no text.
        return "";
    }
}

void WQCompeleteOverseaDataViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::clearColor());
}

void WQCompeleteOverseaDataViewController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    // A page can appear more than once; the flag keeps the question from being asked again.
    if (asked_)
        return;
    asked_ = true;
    auto alert = platform::ui::AlertView::create("", messageForType(errorType_),
        std::static_pointer_cast<WQCompeleteOverseaDataViewController>(sharedController()), "取消",
        { "确定" });
    alert->show();
}

void WQCompeleteOverseaDataViewController::clickedButtonAtIndex(
    platform::ui::AlertView& alertView, long buttonIndex)
{
    if (!handler_)
        return;
    // The call goes through a copy, so the handler may replace handler_ or release this page while
    // it is running.
    auto handler = handler_;
    handler(alertView.buttonTitleAtIndex(buttonIndex) == "确定");
}
