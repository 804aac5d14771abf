#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQNewPayPasswordRequest.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"

#include "Platform/UI/AlertView.h"

using namespace platform;

void wqSendNewPayPassword(const std::shared_ptr<WQRefactorBaseTableViewController>& page,
    std::weak_ptr<ui::AlertViewDelegate> alertDelegate, const std::string& password,
    const std::string& pwdType, const std::string& successMessage, std::function<void()> afterFailure)
{
    WQFindPwdGetValidationRuleRequest request;
    request.setPassWord(password);
    request.setPwdType(pwdType);
    auto parameters = request.toDictonary();
    request.wipe();
    page->showLoading();
    std::weak_ptr<WQRefactorBaseTableViewController> weak = page;
    WQNetWorkClient::resetPayPwdSWithParameters(
        parameters,
        [weak, alertDelegate, successMessage](const Value&) {
            auto shown = weak.lock();
            if (!shown)
                return;
            shown->dismissHuD();
            ui::AlertView::create("", successMessage, alertDelegate, std::string("确认"))->show();
        },
        [weak, afterFailure](const std::string&, const std::optional<std::string>& message) {
            auto shown = weak.lock();
            if (!shown)
                return;
            shown->dismissHuD();
            shown->presentSheet(message ? Value(*message) : Value());
            if (afterFailure)
                afterFailure();
        });
}
