#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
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
class HeadIconSelectViewController : public CommonViewController,
                                     public HeadIconItemSelectViewDelegate,
                                     public KVObjectReceiver {
public:
    static constexpr const char* kClassName = "HeadIconSelectViewController";
    static std::shared_ptr<HeadIconSelectViewController> create();
    static void registerClass();

    void setEnterType(std::string type) { enterType_ = std::move(type); }
    const std::string& enterType() const { return enterType_; }
    const std::shared_ptr<HeadIconSelectView>& itemsView();

    void changeThemeTitle(const std::string& sysHeadId, const std::string& url) override;

protected:
    HeadIconSelectViewController() = default;
    void viewDidLoad() override;

private:
    std::string enterType_;
    std::shared_ptr<HeadIconSelectView> itemsView_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
};
