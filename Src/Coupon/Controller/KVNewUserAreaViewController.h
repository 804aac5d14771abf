#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class Button;
class ImageView;
class ScrollView;
} // namespace platform::ui

// "新人福利": the welcome offer's picture named by the back end, drawn full width (it scrolls under the
// bottom bar when taller than the page), the claim button "一键领取" in that bar and a rule button at
// the top right; without a picture (or when the query fails) a coming-soon view instead. Opened
// without a signed-in user; a claim asks for the login first and follows it. The server's links open
// only as http(s) addresses on the configured hosts, and the picture loads with a size cap and a
// time-out. Main thread.
class KVNewUserAreaViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVNewUserAreaViewController";
    static constexpr const char* kPageName = "活动-新人专区-新人领券页";
    static constexpr const char* kClaimClick = "880000";
    static constexpr const char* kComingSoon = "即将上线，敬请期待";
    static constexpr std::int64_t kPictureByteLimit = 4 * 1024 * 1024;
    static constexpr double kPictureTimeout = 15;
    static std::shared_ptr<KVNewUserAreaViewController> create();
    // Registers the class (once); the shell does so at launch, so other features open it by its name.
    static void registerClass();

    // Where the click events go besides the monitoring façade (tests listen here).
    using EventRecorder = std::function<void(
        const std::string& id, const platform::Value& keys, const platform::Value& values)>;
    static void setEventRecorder(EventRecorder recorder);
    // The most a picture may bring, kPictureByteLimit unless a test sets less (0 restores it).
    static std::int64_t pictureByteLimit();
    static void setPictureByteLimit(std::int64_t bytes);

    const std::shared_ptr<platform::ui::ScrollView>& myScrollView() const { return myScrollView_; }
    const std::shared_ptr<platform::ui::Button>& getCouponsBtn() const { return getCouponsBtn_; }
    const std::shared_ptr<platform::ui::Button>& ruleBtn() const { return ruleBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& bgImageView() const { return bgImageView_; }
    const std::optional<std::string>& ruleUrl() const { return ruleUrl_; }
    bool showsComingSoon() const { return defaultView_ != nullptr; }

    void getAction();
    void ruleAction();
    void updateView(const std::shared_ptr<platform::gfx::Image>& picture);

    // A link of the server's data that the page may open or load.
    static bool isUsableLink(const std::optional<std::string>& link);

protected:
    KVNewUserAreaViewController();
    void viewDidLoad() override;

private:
    double barBottom();
    void getBgImageRequest();
    void creatView();
    void creatDefaultView();
    void getImageByUrl(const std::string& url);
    void putCouponsRequest();

    std::shared_ptr<platform::ui::ScrollView> myScrollView_;
    std::shared_ptr<platform::ui::Button> getCouponsBtn_;
    std::shared_ptr<platform::ui::Button> ruleBtn_;
    std::shared_ptr<platform::ui::ImageView> bgImageView_;
    std::shared_ptr<platform::ui::View> defaultView_;
    std::optional<std::string> ruleUrl_;
};
