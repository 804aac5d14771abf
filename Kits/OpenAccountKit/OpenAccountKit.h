#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>
#include <vector>

// The account-opening kit's engine singleton (a stand-in of the outside firm's kit). Main thread.
class OpenAccountEngine {
public:
    static OpenAccountEngine& sharedEngine();
    void start();
    bool isStarted() const { return started_; }
    int starts() const { return starts_; }
    void reset();

private:
    OpenAccountEngine() = default;
    bool started_ = false;
    int starts_ = 0;
};

// The kit's entry page, made with its start request: lists every key and value it received. It reports
// nothing back to the app.
class OpenAccountEntryViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kPageTitle = "证券开户";
    static std::shared_ptr<OpenAccountEntryViewController> create(platform::Value request);

    const platform::Value& request() const { return request_; }
    void setStatusBarBackgroundColor(platform::gfx::Color color) { statusBarBackgroundColor_ = color; }
    platform::gfx::Color statusBarBackgroundColor() const { return statusBarBackgroundColor_; }
    // 0 the default (dark text), 1 light.
    void setStatusBarStyle(int style) { statusBarStyle_ = style; }
    int statusBarStyle() const { return statusBarStyle_; }
    const std::vector<std::string>& lines() const { return lines_; }

protected:
    explicit OpenAccountEntryViewController(platform::Value request)
        : request_(std::move(request))
    {
    }
    void viewDidLoad() override;

private:
    platform::Value request_;
    platform::gfx::Color statusBarBackgroundColor_ = platform::gfx::Color::blackColor();
    int statusBarStyle_ = 1;
    std::vector<std::string> lines_;
};
