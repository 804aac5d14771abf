#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/AlertView.h"

#include <functional>
#include <memory>
#include <string>

// The prompt shown when an overseas order meets an account that cannot buy abroad yet (types 27 not
// activated, 28 not verified, 29 no account). When it appears it asks with an alert ("取消", "确定");
// either answer goes to the handler: true for "确定".
class WQCompeleteOverseaDataViewController : public WQBaseViewController,
                                             public platform::ui::AlertViewDelegate {
public:
    using CloseHandler = std::function<void(bool goOn)>;

    static std::shared_ptr<WQCompeleteOverseaDataViewController> initWithErrorType(int type);

    int errorType() const { return errorType_; }
    void setCloseCompeleteOverseaDataHandler(CloseHandler handler) { handler_ = std::move(handler); }
    // The alert's message for a type ("" for any other).
    static std::string messageForType(int type);

    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQCompeleteOverseaDataViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    int errorType_ = 0;
    bool asked_ = false;
    CloseHandler handler_;
};
