#pragma once

#include "Kits/ZBarSDK/ZBarSymbolSet.h"
#include "Platform/UI/View.h"

#include <memory>

namespace platform {
class DispatchQueue;
namespace device {
class CaptureSession;
struct VideoFrame;
} // namespace device
namespace gfx {
class Image;
}
namespace ui {
class ImageView;
}
} // namespace platform

class ZBarReaderView;

class ZBarReaderViewDelegate {
public:
    virtual ~ZBarReaderViewDelegate() = default;
    // The codes of one camera picture (at least one), with the picture.
    virtual void readerView(ZBarReaderView& readerView, const ZBarSymbolSet& symbols,
        const std::shared_ptr<platform::gfx::Image>& image)
        = 0;
};

// A live camera picture that reads bar codes and QR codes while it runs. Between start and stop it
// takes the default video device's frames on a queue of its own, decodes each one there and, on the
// main queue, shows it and hands the codes found (if any) to its reader delegate. Every picture with
// codes is reported; the delegate stops the view when it has what it wants. Frames that come while one
// is being decoded are dropped by the session.
class ZBarReaderView : public platform::ui::View {
public:
    static std::shared_ptr<ZBarReaderView> create(const platform::gfx::Rect& frame = {});
    ~ZBarReaderView() override;

    void setReaderDelegate(std::weak_ptr<ZBarReaderViewDelegate> delegate)
    {
        readerDelegate_ = std::move(delegate);
    }
    std::shared_ptr<ZBarReaderViewDelegate> readerDelegate() const { return readerDelegate_.lock(); }

    void start();
    void stop();
    bool isRunning() const;

    // The camera session and its frame queue, made by the first start (tests feed frames there).
    const std::shared_ptr<platform::device::CaptureSession>& captureSession() const
    {
        return captureSession_;
    }
    const std::shared_ptr<platform::DispatchQueue>& videoDataOutputQueue() const
    {
        return videoDataOutputQueue_;
    }
    const std::shared_ptr<platform::ui::ImageView>& previewView() const { return previewView_; }

    // The codes of one frame's luma plane, as the view reads them; the grey picture goes to `image`.
    static ZBarSymbolSet readFrame(
        const platform::device::VideoFrame& frame, std::shared_ptr<platform::gfx::Image>* image = nullptr);

protected:
    explicit ZBarReaderView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void deliver(const ZBarSymbolSet& symbols, const std::shared_ptr<platform::gfx::Image>& image);

    std::weak_ptr<ZBarReaderViewDelegate> readerDelegate_;
    std::shared_ptr<platform::device::CaptureSession> captureSession_;
    std::shared_ptr<platform::DispatchQueue> videoDataOutputQueue_;
    std::shared_ptr<platform::ui::ImageView> previewView_;
};
