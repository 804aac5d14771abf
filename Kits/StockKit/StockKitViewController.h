#pragma once

#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}

// The securities kit's page (stand-in): lists every key and value it was started with, and has the
// buttons that call the app's hooks: "分享" (a share request), "开户" (the account opening), "JYLOGIN"
// (a trade login report) and "离开" (leave).
class StockKitViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<StockKitViewController> create();
    static constexpr const char* kShareTitle = "分享";
    static constexpr const char* kOpenAccountTitle = "开户";
    static constexpr const char* kTradeLoginTitle = "JYLOGIN";
    static constexpr const char* kLeaveTitle = "离开";

    // The "key: value" lines shown.
    const std::vector<std::string>& lines() const { return lines_; }
    // The share request the "分享" button sends (its type is the last entry).
    void setShareType(std::string type) { shareType_ = std::move(type); }

    void share();
    void openAccount();
    void reportTradeLogin();
    void leave();

protected:
    StockKitViewController() = default;
    void viewDidLoad() override;

private:
    std::vector<std::string> lines_;
    std::string shareType_ = "0";
};
