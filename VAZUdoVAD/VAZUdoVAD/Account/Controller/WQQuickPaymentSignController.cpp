#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQQuickPaymentSignController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

#include "Platform/UI/TableView.h"

std::shared_ptr<WQQuickPaymentSignController> WQQuickPaymentSignController::create()
{
    auto page = std::shared_ptr<WQQuickPaymentSignController>(new WQQuickPaymentSignController());
    page->setTitle("填写银行卡信息");
    return page;
}

void WQQuickPaymentSignController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    // The amount to pay with this card is the check's, which the card adding put in the order state.
    auto header = WQSignFormParts::makeHeader(
        bankBinVerityInfoDto_, WQDataCenter::sharedInstance().payMoney().value_or("0"));
    headerLabel_ = header.label;
    tableView()->setTableHeaderView(header.view);
}

void WQQuickPaymentSignController::viewWillAppear(bool animated)
{
    WQBaseTableViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQQuickPaymentSignController::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}
