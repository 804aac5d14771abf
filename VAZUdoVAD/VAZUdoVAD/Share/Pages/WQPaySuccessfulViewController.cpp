#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySuccessfulViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

std::shared_ptr<WQPaySuccessfulViewController> WQPaySuccessfulViewController::create()
{
    return std::shared_ptr<WQPaySuccessfulViewController>(new WQPaySuccessfulViewController());
}

std::shared_ptr<ui::View> WQPaySuccessfulViewController::amountLine(
    const std::string& fen, double width, double y, std::shared_ptr<ui::Label>* labelOut)
{
    auto line = ui::View::create(gfx::Rect(0, y, width, 30));
    auto label = ui::Label::create();
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setFont(gfx::Font::systemFontOfSize(18));
    label->setTextColor(gfx::Color(0.247, 0.247, 0.247, 1));
    label->setText("成功支付" + wq_formatMoneyWithAmount(fen) + "元");
    label->sizeToFit();
    auto icon = ui::ImageView::create(gfx::Rect(0, 0, 30, 30));
    icon->setImage(kvmpImageForName("pay_successful_icon"));
    const double total = 30 + 5 + label->frame().size.width;
    const double x = (width - total) / 2;
    icon->setFrame(gfx::Rect(x, 0, 30, 30));
    label->setFrame(gfx::Rect(x + 35, 0, label->frame().size.width, 30));
    line->addSubview(icon);
    line->addSubview(label);
    if (labelOut)
        *labelOut = label;
    return line;
}

void WQPaySuccessfulViewController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    setTitle("普 路 摩");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    view()->addSubview(content);
    auto line = amountLine(WQDataCenter::sharedInstance().payMoney().value_or("0"),
        content->frame().size.width > 0 ? content->frame().size.width : w, 70, &amountLabel_);
    content->addSubview(line);
    std::weak_ptr<WQPaySuccessfulViewController> weak
        = std::static_pointer_cast<WQPaySuccessfulViewController>(sharedController());
    auto done = createNextStepBtnWithTitle("完成", [weak] {
        if (auto page = weak.lock())
            page->completeAction();
    });
    done->setEnabled(true);
    done->setFrame(gfx::Rect(0.03125 * w, line->frame().maxY() + 75, 0.90625 * w, 40));
    content->addSubview(done);
}

void WQPaySuccessfulViewController::completeAction()
{
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
    didPaymentOrderSuccess();
}
