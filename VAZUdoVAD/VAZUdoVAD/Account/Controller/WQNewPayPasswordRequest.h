#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class AlertViewDelegate;
}

class WQRefactorBaseTableViewController;

// Sends the new pay password of a proved recovery ("1": the six digits' MD5, "2": the complex one as
// typed, inside the encrypted body) with the page's loading overlay. Success shows `successMessage` in
// an alert whose delegate closes the recovery; a failure shows the server's message as a toast, then
// runs `afterFailure`. The request's copy of the password is wiped once sent.
void wqSendNewPayPassword(const std::shared_ptr<WQRefactorBaseTableViewController>& page,
    std::weak_ptr<platform::ui::AlertViewDelegate> alertDelegate, const std::string& password,
    const std::string& pwdType, const std::string& successMessage, std::function<void()> afterFailure = {});
