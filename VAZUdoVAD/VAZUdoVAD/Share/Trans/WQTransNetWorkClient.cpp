#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"

void WQTransNetWorkClient::renderTransCashierDeskWithParameters(
    const std::string& description, ModelSuccess success, Failure failure)
{
    WQNetWorkClient::requestWithUrl(
        kRenderTransCashierDeskPath, platform::Value(description),
        [success = std::move(success)](const platform::Value& record) {
            if (success)
                success(std::make_shared<WQMCashierInitModel>(record));
        },
        std::move(failure));
}
