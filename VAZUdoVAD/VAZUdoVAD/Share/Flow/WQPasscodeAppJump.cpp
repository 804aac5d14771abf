#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPasscodeAppJump.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"

#include <string>

void wqOpenPasscodeAppOrAskToInstall()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto model = dataCenter.cashierInitModel();
    const bool sample = model && model->currentViewScheme() == 0;
    const std::string url = std::string("kvmpaypwd://?passcodetype=") + (sample ? "sample" : "complex");
    auto& application = platform::ui::Application::shared();
    if (application.canOpenURL(url)) {
        application.openURL(url);
        return;
    }
    auto alert = platform::ui::AlertView::create("提示", kWQPasscodeAppMissingMessage,
        std::weak_ptr<platform::ui::AlertViewDelegate>(dataCenter.shared_from_this()), std::nullopt,
        { "确定" });
    alert->setTag(WQDataCenter::kAppStoreAlertTag);
    alert->show();
}
