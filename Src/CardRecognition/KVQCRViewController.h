#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DispatchQueue;
}
namespace platform::ui {
class Button;
class CaptureVideoPreviewLayer;
class ShapeLayer;
class View;
} // namespace platform::ui
class KVQCRHeadView;

// The camera page that reads a bank card's number (kind 1) or the name and number on the front of an
// identity card (kind 2) for a form: the live picture with a guide frame, every frame handed to the
// card-recognition kit with the guide frame's rectangle in frame coordinates, and one result handed to
// the block before the page closes. Other kinds show only the head bar. Frames are never stored, and
// the numbers read never reach a log: they leave with the block only. Views change on the main
// thread; frames are handled on the serial queue "VideoDataOutputQueue".
class KVQCRViewController : public CommonViewController {
public:
    using ResultBlock = std::function<void(const platform::Value& result)>;
    static constexpr const char* kPageName = "账户-个人信息-OCR扫描页面";
    static constexpr const char* kNoPermissionTitle = "未获得相机使用权限";
    static constexpr const char* kNoPermissionMessage = "\n去\"设置>隐私>相机\"开启一下吧";

    static std::shared_ptr<KVQCRViewController> create();
    static void registerClass();
    ~KVQCRViewController() override;

    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    const std::string& strType() const { return strType_; }
    void setStrType(std::string text) { strType_ = std::move(text); }
    void receiveObject(ResultBlock block) { resultBlock_ = std::move(block); }
    void sendObject(const platform::Value& object);

    const std::shared_ptr<KVQCRHeadView>& headView() const { return headView_; }
    const std::shared_ptr<platform::device::CaptureSession>& captureSession() const
    {
        return captureSession_;
    }
    const std::shared_ptr<platform::ui::View>& previewLayer() const { return previewLayer_; }
    // The camera picture inside previewLayer().
    const std::shared_ptr<platform::ui::CaptureVideoPreviewLayer>& videoPreview() const
    {
        return videoPreview_;
    }
    const std::shared_ptr<platform::ui::View>& borderView() const { return borderView_; }
    const std::shared_ptr<platform::ui::ShapeLayer>& cardBorderLayer() const { return cardBorderLayer_; }
    const std::shared_ptr<platform::ui::ShapeLayer>& cardNumberLayer() const { return cardNumberLayer_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& cornerViews() const { return cornerViews_; }
    const std::shared_ptr<platform::DispatchQueue>& videoDataOutputQueue() const
    {
        return videoDataOutputQueue_;
    }

    void addCustomNavigation();
    void backNavItemTapped() override;
    void lightBtn(platform::ui::Button& sender);
    void applicationEnterBackground();
    void focus();
    void setupAVCapture();
    void setupBorderView();
    void setupOtherThings();
    void didTap();
    void showAVAuthorizationTip();
    void captureOutput(const platform::device::VideoFrame& frame);
    void drawBorderRectWithBorderPoints(
        const std::vector<platform::gfx::Point>& points, bool onCardBorderLayer);
    platform::gfx::Point convertBorderPointsInImageToPreviewLayer(platform::gfx::Point point) const;

    // The sizes by the page view's height (≤ 480: the small ones).
    static platform::gfx::Size guideFrameSize(double viewHeight);
    static platform::device::CaptureSession::Preset presetFor(double viewHeight);
    // The card rectangle in frame coordinates (the frame is landscape) of a guide frame on a preview
    // of that width: k = C / S with C 720 or 1080 by the view height and S the screen's width.
    static platform::gfx::Rect cardRectInFrame(
        const platform::gfx::Rect& guideFrame, double previewWidth, double viewHeight, double screenWidth);

protected:
    KVQCRViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void startCamera();
    void handleDetection(int code, const std::vector<platform::gfx::Point>& points);
    void finishWithResult(const platform::Value& result);

    int type_ = 0;
    std::string strType_;
    ResultBlock resultBlock_;
    std::shared_ptr<KVQCRHeadView> headView_;
    std::shared_ptr<platform::device::CaptureSession> captureSession_;
    std::shared_ptr<platform::ui::View> previewLayer_;
    std::shared_ptr<platform::ui::CaptureVideoPreviewLayer> videoPreview_;
    std::shared_ptr<platform::DispatchQueue> videoDataOutputQueue_;
    std::shared_ptr<platform::ui::View> borderView_;
    std::shared_ptr<platform::ui::View> greyBorderView_;
    std::vector<std::shared_ptr<platform::ui::View>> cornerViews_;
    std::shared_ptr<platform::ui::ShapeLayer> cardBorderLayer_;
    std::shared_ptr<platform::ui::ShapeLayer> cardNumberLayer_;
    // Fixed before the session starts, read on the capture queue.
    platform::gfx::Rect cardRect_;
    double viewHeight_ = 0;
    platform::ObserverToken foregroundToken_ {};
    bool observing_ = false;
    bool finished_ = false;
};
