/*
 * Runs a camera page that feeds each frame to a recognizer and returns one answer through a block.
 * Appearing queues startCamera, which sets up the session, the guide frame and the tap gesture in
 * that order, because the later steps use the view height and preview stored by the first. Frames
 * then reach captureOutput on the serial queue, and its callbacks hop to the main queue before
 * they touch views. finishWithResult ends the run by passing on the answer and popping the page.
 * The frame size, guide size and both coordinate conversions depend on one height test and must
 * change together.
 */
#include "Src/CardRecognition/KVQCRViewController.h"

#include "Platform/UI/CaptureVideoPreviewLayer.h"

#include "Kits/CardRecognitionKit/CardRecognitionKit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ShapeLayer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/CardRecognition/KVQCRHeadView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using platform::device::CaptureDevice;
using platform::device::CaptureSession;

namespace {

// The limit is inclusive: a height of 480 takes the small sizes and 481 the large ones. Guide
// size, session preset and both coordinate conversions ask this one test, so they cannot disagree
// about the frame size.
bool qcrSmallView(double viewHeight)
{
    return viewHeight <= 480;
}

double qcrScreenWidth()
{
    return platform::ui::Screen::mainScreen().bounds().size.width;
}

} // namespace

std::shared_ptr<KVQCRViewController> KVQCRViewController::create()
{
    registerClass();
    return std::shared_ptr<KVQCRViewController>(new KVQCRViewController());
}

void KVQCRViewController::registerClass()
{
    // create comes through here for each page, so the check keeps the name from being registered
    // again. The factory calls the constructor directly and does not go back through create.
    if (!KVPageClassRegistry::isRegistered("KVQCRViewController"))
        KVPageClassRegistry::registerType<KVQCRViewController>("KVQCRViewController", "",
            [] { return std::shared_ptr<KVQCRViewController>(new KVQCRViewController()); });
}

KVQCRViewController::KVQCRViewController() = default;

// The token is valid only after viewDidLoad has run, which observing_ records; a page that was
// never loaded has nothing to remove. The session is stopped here too, for a page that goes away
// while it is still running.
KVQCRViewController::~KVQCRViewController()
{
    if (observing_)
        platform::NotificationCenter::defaultCenter().removeObserver(foregroundToken_);
    if (captureSession_)
        captureSession_->stopRunning();
}

platform::gfx::Size KVQCRViewController::guideFrameSize(double viewHeight)
{
    return qcrSmallView(viewHeight) ? platform::gfx::Size { 220, 350 } : platform::gfx::Size { 270, 428 };
}

CaptureSession::Preset KVQCRViewController::presetFor(double viewHeight)
{
    return qcrSmallView(viewHeight) ? CaptureSession::Preset::Hd1280x720
                                    : CaptureSession::Preset::Hd1920x1080;
}

// Turns the upright guide frame into the landscape frame's axes: distance down the screen becomes
// x, and distance from the preview's right edge becomes y, so width and height swap. For a view
// height of 480 and a screen 320 wide, the guide is 220 by 350 at (50, 65) and k is 720 / 320 =
// 2.25. The result is x 146.25, y 2.25 * (320 - 270) = 112.5, width 787.5 and height 495.
platform::gfx::Rect KVQCRViewController::cardRectInFrame(
    const platform::gfx::Rect& guideFrame, double previewWidth, double viewHeight, double screenWidth)
{
    // The short side of the frame that presetFor selects for the same height; a new preset there
    // needs a new number here and in convertBorderPointsInImageToPreviewLayer.
    const double frameShort = qcrSmallView(viewHeight) ? 720 : 1080;
    const double k = frameShort / screenWidth;
    const double right = guideFrame.origin.x + guideFrame.size.width;
    return { { k * guideFrame.origin.y, k * (previewWidth - right) },
        { k * guideFrame.size.height, k * guideFrame.size.width } };
}

void KVQCRViewController::sendObject(const platform::Value& object)
{
    if (resultBlock_) {
        // The call runs on a copy, so a block that sets a new one through receiveObject does not
        // destroy the function being executed. Without a block the result is dropped.
        auto block = resultBlock_;
        block(object);
    }
}

void KVQCRViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setPageTitle(kPageName);
    view()->setBackgroundColor(platform::gfx::Color::lightGrayColor());
    // The notification centre keeps the handler until the destructor removes it. A strong
    // reference in the handler would keep the destructor from ever running.
    std::weak_ptr<KVQCRViewController> weak
        = std::static_pointer_cast<KVQCRViewController>(shared_from_this());
    foregroundToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::ApplicationWillEnterForegroundNotification, nullptr,
        [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->applicationEnterBackground();
        });
    observing_ = true;
}

void KVQCRViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The type has to be set before the page appears, since it decides here whether the camera
    // starts at all.
    if (type_ == 1 || type_ == 2) {
        std::weak_ptr<KVQCRViewController> weak
            = std::static_pointer_cast<KVQCRViewController>(shared_from_this());
        // Queued rather than called, so the camera work runs after this method has returned. By
        // then addCustomNavigation has made the head bar, which the setup steps bring to the
        // front.
        platform::DispatchQueue::main().async([weak] {
            if (auto self = weak.lock())
                self->startCamera();
        });
    }
    addCustomNavigation();
}

void KVQCRViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // Stops the frames while the page is covered or closing. The session can be null here, for a
    // type without a camera or after a refused permission.
    if (captureSession_ && captureSession_->isRunning())
        captureSession_->stopRunning();
}

void KVQCRViewController::addCustomNavigation()
{
    // viewWillAppear runs on every appearance, but one bar is enough. This also means the title
    // keeps the type that was set at the first appearance.
    if (headView_)
        return;
    headView_ = KVQCRHeadView::initWithFrame({ { 0, 20 }, { qcrScreenWidth(), 44 } });
    std::weak_ptr<KVQCRViewController> weak
        = std::static_pointer_cast<KVQCRViewController>(shared_from_this());
    headView_->backButton()->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->backNavItemTapped();
        },
        platform::ui::ControlEventTouchUpInside);
    headView_->rightBarBtn()->addAction(
        [weak](platform::ui::Control& sender) {
            // The cast holds because this action is attached only to rightBarBtn, which is a
            // Button.
            if (auto self = weak.lock())
                self->lightBtn(static_cast<platform::ui::Button&>(sender));
        },
        platform::ui::ControlEventTouchUpInside);
    headView_->labTitle()->setText(type_ == 1 ? "扫描银行卡" : type_ == 2 ? "扫描身份证" : "扫描");
    view()->addSubview(headView_);
}

void KVQCRViewController::backNavItemTapped()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// With access restricted or denied, nothing is set up and only the tip appears. Any other status
// goes on to the camera setup. setupAVCapture must come first: setupBorderView reads viewHeight_
// and adds its views to previewLayer_.
void KVQCRViewController::startCamera()
{
    const auto status = platform::device::Camera::authorizationStatus();
    if (status == platform::device::CameraAuthorization::Restricted
        || status == platform::device::CameraAuthorization::Denied) {
        showAVAuthorizationTip();
        return;
    }
    setupAVCapture();
    setupBorderView();
    setupOtherThings();
    focus();
    // setupAVCapture has already asked the session to start, so this starts it only if it is not
    // running by now.
    if (!captureSession_->isRunning())
        captureSession_->startRunning();
}

void KVQCRViewController::setupAVCapture()
{
    using namespace platform;
    // Stored because setupBorderView and the point conversion need the same height later; reading
    // it anew after a layout change could pick other sizes than the session was given.
    viewHeight_ = view()->bounds().size.height;
    const double screenWidth = qcrScreenWidth();
    const auto guideSize = guideFrameSize(viewHeight_);
    const auto screen = ui::Screen::mainScreen().bounds();
    // Centred on the screen by the same formula as in setupBorderView, so the area being read
    // matches the frame the user sees. Change both together.
    const gfx::Rect guide {
        { (screen.size.width - guideSize.width) / 2, (screen.size.height - guideSize.height) / 2 }, guideSize
    };
    // The rectangle the frames are read in, fixed before the first frame.
    cardRect_ = cardRectInFrame(guide, screenWidth, viewHeight_, screenWidth);

    captureSession_ = CaptureSession::create();
    captureSession_->setSessionPreset(presetFor(viewHeight_));
    auto device = CaptureDevice::defaultVideoDevice();
    if (captureSession_->canAddInput(device))
        captureSession_->addInput(device);
    // A serial queue hands over the frames one at a time and keeps this work off the main thread.
    videoDataOutputQueue_ = DispatchQueue::createSerial("VideoDataOutputQueue");
    // The page owns the session and the session owns this handler, so a strong reference would
    // form a cycle and keep both alive.
    std::weak_ptr<KVQCRViewController> weak
        = std::static_pointer_cast<KVQCRViewController>(shared_from_this());
    captureSession_->setVideoDataOutput(
        [weak](const device::VideoFrame& frame) {
            if (auto self = weak.lock())
                self->captureOutput(frame);
        },
        videoDataOutputQueue_);

    // The height follows from the width at 16:9, the shape of both presets turned upright: a width
    // of 375 gives about 666.7. The picture therefore fills the view without bars, and one scale
    // fits both axes, which cardRectInFrame relies on.
    previewLayer_ = ui::View::create({ { 0, 0 }, { screenWidth, screenWidth * 16 / 9 } });
    previewLayer_->setBackgroundColor(gfx::Color::blackColor());
    previewLayer_->setContentMode(ui::ContentMode::ScaleAspectFit);
    previewLayer_->setClipsToBounds(true);
    videoPreview_ = ui::CaptureVideoPreviewLayer::create(captureSession_);
    videoPreview_->setVideoGravity(ui::VideoGravity::ResizeAspect);
    videoPreview_->setFrame(previewLayer_->bounds());
    previewLayer_->layer().addSublayer(videoPreview_);
    view()->setClipsToBounds(true);
    // Index 0 puts the picture behind everything else in the page view.
    view()->insertSubview(previewLayer_, 0);
    if (headView_)
        view()->bringSubviewToFront(headView_);
    captureSession_->startRunning();
}

// Draws the guide in two parents: the border views go into previewLayer_, the corner images into
// the page view. The same coordinates serve for both because the preview starts at the page view's
// origin.
void KVQCRViewController::setupBorderView()
{
    using namespace platform;
    const auto size = guideFrameSize(viewHeight_);
    const auto screen = ui::Screen::mainScreen().bounds();
    const gfx::Rect frame { { (screen.size.width - size.width) / 2, (screen.size.height - size.height) / 2 },
        size };
    borderView_ = ui::View::create(frame);
    borderView_->layer().setBorderColor(gfx::Color::clearColor());
    borderView_->layer().setBorderWidth(1);
    greyBorderView_ = ui::View::create(frame);
    greyBorderView_->layer().setBorderColor(gfx::Color::grayColor());
    greyBorderView_->layer().setBorderWidth(0.5);
    previewLayer_->addSubview(borderView_);
    previewLayer_->addSubview(greyBorderView_);
    struct Corner {
        const char* image;
        ui::ContentMode mode;
        double x;
        double y;
    };
    // The corner images are 20 points square and lie inside the guide, so the right and bottom
    // ones start 20 points before its edges. On a 375 by 667 screen the large guide starts at
    // (52.5, 119.5), which gives right 302.5 and bottom 527.5.
    const double right = frame.origin.x + frame.size.width - 20;
    const double bottom = frame.origin.y + frame.size.height - 20;
    const Corner corners[] = { { "leftTop_corner", ui::ContentMode::TopLeft, frame.origin.x, frame.origin.y },
        { "leftBottom_corner", ui::ContentMode::BottomLeft, frame.origin.x, bottom },
        { "rightTop_corner", ui::ContentMode::TopRight, right, frame.origin.y },
        { "rightBottom_corner", ui::ContentMode::BottomRight, right, bottom } };
    cornerViews_.clear();
    for (const auto& corner : corners) {
        auto image = ui::ImageView::create({ { corner.x, corner.y }, { 20, 20 } });
        image->setImage(gfx::Image::imageNamed(corner.image));
        image->setContentMode(corner.mode);
        view()->addSubview(image);
        cornerViews_.push_back(image);
    }
    // The corner images were added after the head bar and would otherwise lie above it.
    if (headView_)
        view()->bringSubviewToFront(headView_);
}

void KVQCRViewController::setupOtherThings()
{
    std::weak_ptr<KVQCRViewController> weak
        = std::static_pointer_cast<KVQCRViewController>(shared_from_this());
    view()->addGestureRecognizer(
        platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->didTap();
        }));
}

// The position of the tap is not used: a tap anywhere focuses on the middle again.
void KVQCRViewController::didTap()
{
    focus();
}

void KVQCRViewController::focus()
{
    // The device is changed only if it supports both a focus point and continuous focus and grants
    // the configuration lock; otherwise the focus stays as it was. The lock must be released after
    // the changes.
    auto device = CaptureDevice::defaultVideoDevice();
    if (!device->isFocusPointOfInterestSupported() || !device->isContinuousAutoFocusSupported())
        return;
    if (!device->lockForConfiguration())
        return;
    device->setFocusPointOfInterest(0.5, 0.5);
    device->setFocusMode(CaptureDevice::FocusMode::ContinuousAutoFocus);
    device->unlockForConfiguration();
}

// The button's selected state serves as the record of whether the light is on, so the new mode is
// its opposite: selected gives Off, unselected gives On. A device lacking either torch or flash is
// left alone.
void KVQCRViewController::lightBtn(platform::ui::Button& sender)
{
    auto device = CaptureDevice::defaultVideoDevice();
    if (!device || !device->hasTorch() || !device->hasFlash())
        return;
    // Returning before setSelected keeps the button in step with the light when the lock is
    // refused.
    if (!device->lockForConfiguration())
        return;
    const auto mode = sender.isSelected() ? CaptureDevice::TorchMode::Off : CaptureDevice::TorchMode::On;
    device->setTorchMode(mode);
    device->setFlashMode(mode);
    sender.setSelected(!sender.isSelected());
    device->unlockForConfiguration();
}

// Despite its name, this runs when the app is about to return to the foreground, as registered in
// viewDidLoad. It resets only the button, so that the next tap turns the light on.
void KVQCRViewController::applicationEnterBackground()
{
    // The system turns the torch off in the background.
    if (headView_)
        headView_->rightBarBtn()->setSelected(false);
}

void KVQCRViewController::showAVAuthorizationTip()
{
    auto alert = BBAlertView::initWithStyle(2, std::string(kNoPermissionTitle),
        std::string(kNoPermissionMessage), nullptr,
        std::static_pointer_cast<BBAlertViewDelegate>(sharedPage()), std::string("好"), std::nullopt);
    alert->setContentAlignment(1);
    std::weak_ptr<KVQCRViewController> weak
        = std::static_pointer_cast<KVQCRViewController>(shared_from_this());
    // Dismissing the tip leaves the page, as there is no camera picture to show. The reference is
    // weak because the alert may outlive the page.
    alert->setCancelBlock([weak] {
        if (auto self = weak.lock())
            self->backNavItemTapped();
    });
    alert->show();
}

// Runs on the capture queue. It passes the frame to the recognizer for the page's type with two
// callbacks: one reports the detected outline, the other the recognized content. Neither touches a
// view before it has hopped to the main queue.
void KVQCRViewController::captureOutput(const platform::device::VideoFrame& frame)
{
    if (type_ != 1 && type_ != 2)
        return;
    std::weak_ptr<KVQCRViewController> weak
        = std::static_pointer_cast<KVQCRViewController>(shared_from_this());
    // The callbacks hold their own copies of session and kind, so the session can be stopped even
    // when the page is already gone.
    auto session = captureSession_;
    const int kind = type_;
    auto& recognizer
        = kind == 1 ? CardRecognizer::bankCardRecognizer() : CardRecognizer::identityCardRecognizer();
    recognizer.detect(
        frame, cardRect_,
        [weak](int code, const std::vector<platform::gfx::Point>& points) {
            // The points are copied into the task because the referenced vector may not outlive
            // the callback.
            platform::DispatchQueue::main().async([weak, code, points] {
                if (auto self = weak.lock())
                    self->handleDetection(code, points);
            });
        },
        [weak, session, kind](const platform::Value& result) {
            // Anything but a filled dictionary counts as nothing read, and scanning continues with
            // the next frame.
            if (!result.isDictionary() || result.size() == 0)
                return;
            if (kind == 1) {
                // Stopped right here, before the hop to the main queue, so that as few further
                // frames as possible are read once a number is found.
                session->stopRunning();
                std::vector<platform::gfx::Point> outline;
                for (const auto& point : result[kCardNumberOriginalBorderPoints].arrayItems())
                    outline.push_back({ point["x"].doubleValue(), point["y"].doubleValue() });
                const platform::Value answer = platform::Value::dictionary(
                    { { "InputType", "bankCard_Type" }, { "CardNumber", result[kCardNumber].string() } });
                platform::DispatchQueue::main().async([weak, outline, answer] {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    if (!outline.empty())
                        self->drawBorderRectWithBorderPoints(outline, false);
                    // Closing is queued as a separate main-queue task, so the outline is added in
                    // one turn and the page closes in a later one.
                    platform::DispatchQueue::main().async([weak, answer] {
                        if (auto page = weak.lock())
                            page->finishWithResult(answer);
                    });
                });
                return;
            }
            // The back side carries no name: scanning goes on.
            if (result[kOpenSDKCardResultTypeCardName].string().find("背面") != std::string::npos)
                return;
            session->stopRunning();
            const auto& items = result[kOpenSDKCardResultTypeCardItemInfo];
            // The name comes from item 1 and the number from item 0; the form receives both as
            // text under its own keys.
            const platform::Value answer = platform::Value::dictionary(
                { { "InputType", "identityCard_type" }, { "InputNameStr", items[kCardItem1].string() },
                    { "InputIdNoStr", items[kCardItem0].string() } });
            platform::DispatchQueue::main().async([weak, answer] {
                if (auto self = weak.lock())
                    self->finishWithResult(answer);
            });
        });
}

// Runs for each detection report. The old outline is removed first, so at most one card outline is
// shown and a report without a card clears it. A code above 0 means a card was found: the border
// widens from 1 to 10 and the new outline is drawn.
void KVQCRViewController::handleDetection(int code, const std::vector<platform::gfx::Point>& points)
{
    if (!borderView_ || !previewLayer_)
        return;
    if (cardBorderLayer_) {
        previewLayer_->layer().removeSublayer(*cardBorderLayer_);
        cardBorderLayer_.reset();
    }
    if (code <= 0) {
        borderView_->layer().setBorderWidth(1);
        return;
    }
    borderView_->layer().setBorderWidth(10);
    drawBorderRectWithBorderPoints(points, true);
}

void KVQCRViewController::finishWithResult(const platform::Value& result)
{
    // Frames already in work can still deliver a second result after the session was told to stop.
    // Only the first gets through, so the block is called once and one page is popped. The flag
    // needs no lock because the callers run on the main queue.
    if (finished_)
        return;
    finished_ = true;
    sendObject(result);
    backNavItemTapped();
}

// Reverses the turn made by cardRectInFrame: the frame's x runs down the screen and its y runs
// leftwards from the right edge. On a small view 320 wide, the preview is about 568.9 high, and
// the point (146.25, 112.5) gives x 320 - 112.5 * 320 / 720 = 270 and y 65, the guide's top right
// corner. Without a preview the size is zero and so is the result.
platform::gfx::Point KVQCRViewController::convertBorderPointsInImageToPreviewLayer(
    platform::gfx::Point point) const
{
    const auto size = previewLayer_ ? previewLayer_->bounds().size : platform::gfx::Size {};
    const bool small = qcrSmallView(viewHeight_);
    const double frameShort = small ? 720 : 1080;
    const double frameLong = small ? 1280 : 1920;
    return { size.width - point.y * size.width / frameShort, point.x * size.height / frameLong };
}

void KVQCRViewController::drawBorderRectWithBorderPoints(
    const std::vector<platform::gfx::Point>& points, bool onCardBorderLayer)
{
    // An outline needs four corners: with fewer nothing is drawn, and points after the fourth are
    // ignored.
    if (points.size() < 4 || !previewLayer_)
        return;
    platform::ui::ShapePath path;
    path.moveTo(convertBorderPointsInImageToPreviewLayer(points[0]));
    for (int i = 1; i < 4; ++i)
        path.lineTo(convertBorderPointsInImageToPreviewLayer(points[static_cast<std::size_t>(i)]));
    path.closePath();
    auto layer = platform::ui::ShapeLayer::create();
    layer->setPath(std::move(path));
    layer->setFillColor(std::nullopt);
    layer->setOpacity(1);
    layer->setStrokeColor(platform::gfx::Color::clearColor());
    // handleDetection removes whatever cardBorderLayer_ holds at its next report, so the outline
    // of the number goes into a field of its own and is not cleared with it.
    if (onCardBorderLayer)
        cardBorderLayer_ = layer;
    else
        cardNumberLayer_ = layer;
    previewLayer_->layer().addSublayer(layer);
}
