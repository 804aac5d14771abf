#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>

namespace platform::ui {
class Button;
}

// The "我的" tab's page until the account tab is built: its title and the row "实名认证", which sends
// the real-name status query and pushes the real-name home page with the mapped state.
class AssetsViewController : public KVNamedPage {
public:
    static constexpr const char* kClassName = "AssetsViewController";
    static constexpr const char* kRealNameRow = "实名认证";
    static std::shared_ptr<AssetsViewController> create();
    static void registerClass();

    const std::shared_ptr<platform::ui::Button>& realNameRow() const { return realNameRow_; }

protected:
    AssetsViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::Button> realNameRow_;
};
