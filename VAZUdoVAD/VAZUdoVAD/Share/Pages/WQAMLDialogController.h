#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>

// The advanced real-name dialog of refusals "0052" and "0053", shown as a popup. When it appears it
// raises an alert with the server's message: "0053" offers only "确定" (give up), other codes "取消"
// (give up) and "立即高级实名" (the advanced real-name web page, as a popup). Giving up closes the popup
// and ends the order as cancelled.
class WQAMLDialogController : public WQBaseViewController, public platform::ui::AlertViewDelegate {
public:
    static std::shared_ptr<WQAMLDialogController> create();

    long type() const { return type_; }
    void setType(long type) { type_ = type; }
    const std::string& code() const { return code_; }
    void setCode(std::string code) { code_ = std::move(code); }
    const std::optional<std::string>& msg() const { return msg_; }
    void setMsg(std::optional<std::string> msg) { msg_ = std::move(msg); }

    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQAMLDialogController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    long type_ = 0;
    std::string code_;
    std::optional<std::string> msg_;
    bool asked_ = false;
};
