/*
 * Converts RGB pixels to 4:2:0 frames, keeps the device and permission state that a host sets, and
 * runs capture sessions. startRunning opens a source through the process-wide factory, and that
 * source pushes its frames into feedFrame, the same entry that fed pictures use. feedFrame copies
 * its targets under mutex_, then calls the preview directly and the handler through the queue, one
 * frame at a time. sourceMutex_ is taken before mutex_, and a delivery takes only mutex_, so
 * closing a source can wait for it.
 */
#include "Platform/Device/Camera.h"

#include <algorithm>
#include <vector>

namespace platform::device {

namespace {

// The cast truncates, so adding 0.5 rounds to the nearest: 127.6 becomes 128.1, then 128. The
// clamp comes first because casting a double outside the byte range is undefined.
std::uint8_t cameraClampByte(double value)
{
    return static_cast<std::uint8_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

std::atomic<CameraAuthorization>& cameraAuthorization()
{
    static std::atomic<CameraAuthorization> status { CameraAuthorization::NotDetermined };
    return status;
}

} // namespace

// Luma gets one byte per pixel, chroma one Cb Cr pair per 2 × 2 block, averaged over its four
// pixels. Arguments that fail the check give an empty 0 × 0 frame. The caller's buffer must hold
// every row at the given stride.
VideoFrame VideoFrame::fromRGB(const std::uint8_t* pixels, int width, int height, int stride, int channels)
{
    VideoFrame frame;
    // 4:2:0 needs even sizes.
    frame.width = width & ~1;
    // Clearing the low bit drops an odd last column or row: 641 × 481 becomes 640 × 480, and a
    // size of 1 becomes 0, which the check below rejects.
    frame.height = height & ~1;
    if (!pixels || frame.width <= 0 || frame.height <= 0 || (channels != 3 && channels != 4))
        return {};
    frame.luma.resize(static_cast<std::size_t>(frame.width) * frame.height);
    frame.chroma.resize(static_cast<std::size_t>(frame.width) * frame.height / 2);
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
        std::uint8_t* out = frame.luma.data() + static_cast<std::size_t>(y) * frame.width;
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* p = row + x * channels;
            out[x] = cameraClampByte(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
        }
    }
    for (int y = 0; y < frame.height; y += 2) {
        for (int x = 0; x < frame.width; x += 2) {
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint8_t* p
                        = pixels + static_cast<std::size_t>(y + dy) * stride + (x + dx) * channels;
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            }
            r /= 4;
            g /= 4;
            b /= 4;
            std::uint8_t* out = frame.chroma.data() + static_cast<std::size_t>(y / 2) * frame.width + x;
            // The weights centre both values on 128, so grey gives 128, 128. Pure blue gives 128 +
            // 127.5 = 255.5 for Cb, which the clamp holds at 255.
            out[0] = cameraClampByte(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
            out[1] = cameraClampByte(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);
        }
    }
    return frame;
}

std::shared_ptr<CaptureDevice> CaptureDevice::defaultVideoDevice()
{
    static auto device = std::make_shared<CaptureDevice>();
    return device;
}

void CaptureDevice::setCapabilities(
    bool focusPointOfInterest, bool continuousAutoFocus, bool torch, bool flash)
{
    std::lock_guard lock(mutex_);
    focusPoint_ = focusPointOfInterest;
    continuous_ = continuousAutoFocus;
    torch_ = torch;
    flash_ = flash;
}

void CaptureDevice::setLockFails(bool fails)
{
    std::lock_guard lock(mutex_);
    lockFails_ = fails;
}

bool CaptureDevice::isFocusPointOfInterestSupported() const
{
    std::lock_guard lock(mutex_);
    return focusPoint_;
}

bool CaptureDevice::isContinuousAutoFocusSupported() const
{
    std::lock_guard lock(mutex_);
    return continuous_;
}

bool CaptureDevice::hasTorch() const
{
    std::lock_guard lock(mutex_);
    return torch_;
}

bool CaptureDevice::hasFlash() const
{
    std::lock_guard lock(mutex_);
    return flash_;
}

// The configuration lock is the flag locked_, not a held mutex: mutex_ is released on return. It
// has no owner or count, so locking twice succeeds and one unlock from any thread ends it.
bool CaptureDevice::lockForConfiguration()
{
    std::lock_guard lock(mutex_);
    if (lockFails_)
        return false;
    locked_ = true;
    return true;
}

void CaptureDevice::unlockForConfiguration()
{
    std::lock_guard lock(mutex_);
    locked_ = false;
}

bool CaptureDevice::isLocked() const
{
    std::lock_guard lock(mutex_);
    return locked_;
}

void CaptureDevice::setFocusPointOfInterest(double x, double y)
{
    std::lock_guard lock(mutex_);
    if (!locked_ || !focusPoint_)
        return;
    focusX_ = x;
    focusY_ = y;
}

void CaptureDevice::setFocusMode(FocusMode mode)
{
    std::lock_guard lock(mutex_);
    // Only the continuous mode depends on a capability; the other modes need just the
    // configuration lock.
    if (!locked_ || (mode == FocusMode::ContinuousAutoFocus && !continuous_))
        return;
    focusMode_ = mode;
}

void CaptureDevice::setTorchMode(TorchMode mode)
{
    std::lock_guard lock(mutex_);
    if (locked_ && torch_)
        torchMode_ = mode;
}

void CaptureDevice::setFlashMode(TorchMode mode)
{
    std::lock_guard lock(mutex_);
    if (locked_ && flash_)
        flashMode_ = mode;
}

std::pair<double, double> CaptureDevice::focusPointOfInterest() const
{
    std::lock_guard lock(mutex_);
    return { focusX_, focusY_ };
}

CaptureDevice::FocusMode CaptureDevice::focusMode() const
{
    std::lock_guard lock(mutex_);
    return focusMode_;
}

CaptureDevice::TorchMode CaptureDevice::torchMode() const
{
    std::lock_guard lock(mutex_);
    return torchMode_;
}

CaptureDevice::TorchMode CaptureDevice::flashMode() const
{
    std::lock_guard lock(mutex_);
    return flashMode_;
}

// Restores the values the members are declared with. It works without the configuration lock and
// also ends it.
void CaptureDevice::reset()
{
    std::lock_guard lock(mutex_);
    focusPoint_ = continuous_ = torch_ = flash_ = true;
    lockFails_ = locked_ = false;
    focusX_ = focusY_ = 0.5;
    focusMode_ = FocusMode::Locked;
    torchMode_ = flashMode_ = TorchMode::Off;
}

CameraAuthorization Camera::authorizationStatus()
{
    return cameraAuthorization().load();
}

void Camera::setAuthorizationStatus(CameraAuthorization status)
{
    cameraAuthorization().store(status);
}

namespace {

std::atomic<bool>& cameraRequestAnswer()
{
    static std::atomic<bool> answer { true };
    return answer;
}

} // namespace

void Camera::requestAccess(std::function<void(bool granted)> handler)
{
    auto& status = cameraAuthorization();
    CameraAuthorization expected = CameraAuthorization::NotDetermined;
    // Only NotDetermined is replaced, in one atomic step, so of two first requests one settles the
    // answer and the other reads it. Denied stays Denied even when the set answer is true, and the
    // handler then gets false.
    status.compare_exchange_strong(expected,
        cameraRequestAnswer().load() ? CameraAuthorization::Authorized : CameraAuthorization::Denied);
    const bool granted = status.load() == CameraAuthorization::Authorized;
    DispatchQueue::main().async([handler = std::move(handler), granted] {
        if (handler)
            handler(granted);
    });
}

void Camera::setRequestAnswer(bool granted)
{
    cameraRequestAnswer().store(granted);
}

namespace {

std::atomic<bool>& cameraSourceAvailable()
{
    static std::atomic<bool> available { true };
    return available;
}

} // namespace

bool Camera::isSourceAvailable()
{
    return cameraSourceAvailable().load();
}

void Camera::setSourceAvailable(bool available)
{
    cameraSourceAvailable().store(available);
}

namespace {

// Every session made, newest last, for the host to find the one that is running.
std::mutex& sessionsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Weak, so the list keeps no session alive; create clears out the expired entries.
std::vector<std::weak_ptr<CaptureSession>>& madeSessions()
{
    static std::vector<std::weak_ptr<CaptureSession>> sessions;
    return sessions;
}

std::mutex& frameSourceFactoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

CaptureSession::SourceFactory& frameSourceFactory()
{
    static CaptureSession::SourceFactory factory;
    return factory;
}

} // namespace

void CaptureSession::setFrameSourceFactory(SourceFactory factory)
{
    std::lock_guard lock(frameSourceFactoryMutex());
    frameSourceFactory() = std::move(factory);
}

bool CaptureSession::hasFrameSourceFactory()
{
    std::lock_guard lock(frameSourceFactoryMutex());
    return static_cast<bool>(frameSourceFactory());
}

// The private constructor rules out make_shared, and self_ can be set only once a shared_ptr
// exists. startRunning builds its delivery callback from self_, so it has to be set before the
// session is handed out.
std::shared_ptr<CaptureSession> CaptureSession::create()
{
    auto session = std::shared_ptr<CaptureSession>(new CaptureSession());
    session->self_ = session;
    std::lock_guard lock(sessionsMutex());
    auto& sessions = madeSessions();
    std::erase_if(sessions, [](const std::weak_ptr<CaptureSession>& made) { return made.expired(); });
    sessions.push_back(session);
    return session;
}

std::shared_ptr<CaptureSession> CaptureSession::runningSession()
{
    std::lock_guard lock(sessionsMutex());
    const auto& sessions = madeSessions();
    for (auto made = sessions.rbegin(); made != sessions.rend(); ++made) {
        if (auto session = made->lock(); session && session->isRunning())
            return session;
    }
    return nullptr;
}

// A session let go while running still has its source open. The delivery callback holds a weak
// pointer, so frames that arrive meanwhile find no session and are ignored.
CaptureSession::~CaptureSession()
{
    std::lock_guard lock(sourceMutex_);
    if (source_)
        source_->stop();
}

void CaptureSession::setSessionPreset(Preset preset)
{
    std::lock_guard lock(mutex_);
    preset_ = preset;
}

CaptureSession::Preset CaptureSession::sessionPreset() const
{
    std::lock_guard lock(mutex_);
    return preset_;
}

int CaptureSession::presetWidth(Preset preset)
{
    return preset == Preset::Hd1280x720 ? 1280 : 1920;
}

int CaptureSession::presetHeight(Preset preset)
{
    return preset == Preset::Hd1280x720 ? 720 : 1080;
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDevice>& device) const
{
    std::lock_guard lock(mutex_);
    return device && !input_;
}

// Repeats the test of canAddInput under the lock: if two callers were both told yes, the first
// device stays and the second is ignored.
void CaptureSession::addInput(std::shared_ptr<CaptureDevice> device)
{
    std::lock_guard lock(mutex_);
    if (device && !input_)
        input_ = std::move(device);
}

bool CaptureSession::hasInput() const
{
    std::lock_guard lock(mutex_);
    return static_cast<bool>(input_);
}

// Both are set under one lock, so feedFrame never pairs a handler with the queue of an earlier
// output.
void CaptureSession::setVideoDataOutput(FrameHandler handler, std::shared_ptr<DispatchQueue> queue)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
    queue_ = std::move(queue);
}

bool CaptureSession::hasOutput() const
{
    std::lock_guard lock(mutex_);
    return handler_ && queue_;
}

void CaptureSession::setPreviewHandler(PreviewHandler handler)
{
    std::lock_guard lock(mutex_);
    preview_ = std::move(handler);
}

void CaptureSession::startRunning()
{
    std::lock_guard sourceLock(sourceMutex_);
    Preset preset;
    {
        std::lock_guard lock(mutex_);
        if (running_)
            return;
        // Set before the source opens, since feedFrame drops frames while this is false and a
        // source may deliver at once. It stays true when there is no factory or no source: the
        // session then takes fed frames.
        running_ = true;
        preset = preset_;
    }
    SourceFactory factory;
    {
        std::lock_guard lock(frameSourceFactoryMutex());
        factory = frameSourceFactory();
    }
    if (!factory)
        return;
    source_ = factory();
    if (!source_)
        return;
    // A strong pointer would make a cycle, the session owning the source and the source's callback
    // owning the session, and neither would be freed.
    std::weak_ptr<CaptureSession> weak = self_;
    source_->start(
        [weak](VideoFrame frame) {
            if (auto self = weak.lock())
                self->feedFrame(std::move(frame));
        },
        presetWidth(preset), presetHeight(preset));
}

void CaptureSession::stopRunning()
{
    std::lock_guard sourceLock(sourceMutex_);
    {
        std::lock_guard lock(mutex_);
        // Cleared first, so frames that arrive while the source closes are dropped.
        running_ = false;
    }
    // Outside mutex_: closing waits for a delivery in progress, which takes it.
    if (source_) {
        source_->stop();
        source_.reset();
    }
}

bool CaptureSession::hasOpenSource() const
{
    std::lock_guard lock(sourceMutex_);
    return static_cast<bool>(source_);
}

bool CaptureSession::isRunning() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

bool CaptureSession::feedFrame(VideoFrame frame)
{
    FrameHandler handler;
    std::shared_ptr<DispatchQueue> queue;
    PreviewHandler preview;
    bool deliverable = false;
    {
        std::lock_guard lock(mutex_);
        if (running_ && input_)
            preview = preview_;
        deliverable = running_ && input_ && handler_ && queue_;
        handler = handler_;
        queue = queue_;
    }
    // Moved once into shared read-only storage, so preview and handler use the same pixels without
    // a copy.
    auto shared = std::make_shared<const VideoFrame>(std::move(frame));
    // Called with mutex_ released, so the preview may use session methods that take it.
    if (preview)
        preview(shared);
    if (!deliverable) {
        ++dropped_;
        return false;
    }
    bool expected = false;
    // Lets one frame be queued or handled at a time. If three arrive at an idle session and the
    // first is still in hand, one counts as delivered and two as dropped, while the preview has
    // seen all three.
    if (!busy_->compare_exchange_strong(expected, true)) {
        // The last frame is still in hand: this one is late.
        ++dropped_;
        return false;
    }
    ++delivered_;
    // The block shares the flag and owns its handler but does not hold the session, so it can
    // finish after the session is gone.
    auto busy = busy_;
    queue->async([handler = std::move(handler), busy, frame = std::move(shared)] {
        handler(*frame);
        busy->store(false);
    });
    return true;
}

} // namespace platform::device
