#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"
#include "Src/RegisterAndRealName/View/HeadIconSelectView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// "头像设置": the grid of system avatars. Opened by registration ("registVC") it hands back
// [url, id] at once without a request; otherwise it sets the avatar on the server first and hands back
// the URL. Main thread.
class HeadIconSelectViewController : public CommonViewController, public HeadIconItemSelectViewDelegate {
public:
    static constexpr const char* kClassName = "HeadIconSelectViewController";
    static std::shared_ptr<HeadIconSelectViewController> create();

    void setEnterType(std::string type) { enterType_ = std::move(type); }
    const std::string& enterType() const { return enterType_; }
    void receiveObject(std::function<void(const platform::Value&)> block) { block_ = std::move(block); }
    void sendObject(const platform::Value& object);
    const std::shared_ptr<HeadIconSelectView>& itemsView();

    void changeThemeTitle(const std::string& sysHeadId, const std::string& url) override;

protected:
    HeadIconSelectViewController() = default;
    void viewDidLoad() override;

private:
    std::string enterType_;
    std::shared_ptr<HeadIconSelectView> itemsView_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::function<void(const platform::Value&)> block_;
};
