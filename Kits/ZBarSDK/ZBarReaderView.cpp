/*
 * Turns camera frames into a grey preview picture and a set of decoded codes. start() builds the
 * session once and gives it a handler that runs readFrame on the reader's serial queue; the result
 * then crosses to the main queue, where deliver() updates the preview and tells the delegate. Only
 * weak references to the view travel with a frame, so a running camera does not keep the view
 * alive.
 */
#include "Kits/ZBarSDK/ZBarReaderView.h"

#include "Platform/Device/Camera.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"

#include <cstdint>
#include <vector>

std::shared_ptr<ZBarReaderView> ZBarReaderView::create(const platform::gfx::Rect& frame)
{
    auto view = std::shared_ptr<ZBarReaderView>(new ZBarReaderView(frame));
    view->previewView_ = platform::ui::ImageView::create(view->bounds());
    view->previewView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    view->previewView_->setClipsToBounds(true);
    view->addSubview(view->previewView_);
    return view;
}

ZBarReaderView::ZBarReaderView(const platform::gfx::Rect& frame)
    : View(frame)
{
    setBackgroundColor(platform::gfx::Color::blackColor());
    setClipsToBounds(true);
}

ZBarReaderView::~ZBarReaderView()
{
    // captureSession() lets others share the session, so it may outlive the view and has to be
    // stopped here.
    if (captureSession_)
        captureSession_->stopRunning();
}

void ZBarReaderView::layoutSubviews()
{
    View::layoutSubviews();
    // The preview is made by create() after the constructor has finished, so it may still be null
    // in a layout pass.
    if (previewView_)
        previewView_->setFrame(bounds());
}

ZBarSymbolSet ZBarReaderView::readFrame(
    const platform::device::VideoFrame& frame, std::shared_ptr<platform::gfx::Image>* image)
{
    const std::size_t count = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    // The count is used only after the sizes prove positive. Bytes beyond width times height are
    // ignored, and rows are taken as packed: pixel i comes from luma byte i.
    if (frame.width <= 0 || frame.height <= 0 || frame.luma.size() < count)
        return {};
    std::vector<std::uint32_t> pixels(count);
    const std::uint8_t* luma = frame.luma.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = luma[i];
        // Repeats the luma in red, green and blue with full alpha: 0x80 becomes 0xff808080.
        pixels[i] = 0xff000000u | (v << 16) | (v << 8) | v;
    }
    auto picture = platform::gfx::Image::fromPixels(frame.width, frame.height, pixels.data());
    if (!picture)
        return {};
    // The picture is handed out before any decoding, so a null image means an unusable frame,
    // while an image with an empty set means that no code was found. The frame handler depends on
    // this difference.
    if (image)
        *image = picture;
    std::vector<ZBarSymbol> symbols;
    for (const auto& reading : platform::gfx::Codes::readCodes(*picture))
        symbols.emplace_back(reading.typeName, reading.text);
    return ZBarSymbolSet(std::move(symbols));
}

void ZBarReaderView::start()
{
    using platform::device::CaptureDevice;
    using platform::device::CaptureSession;
    // The session, its input and its queue are made once; a start after a stop reuses them and
    // only runs the session again.
    if (!captureSession_) {
        captureSession_ = CaptureSession::create();
        captureSession_->setSessionPreset(CaptureSession::Preset::Hd1280x720);
        auto device = CaptureDevice::defaultVideoDevice();
        if (captureSession_->canAddInput(device))
            captureSession_->addInput(device);
        videoDataOutputQueue_ = platform::DispatchQueue::createSerial("ZBarReaderQueue");
        // The frame handler runs on the reader's queue and holds nothing of the view: what it read goes
        // to the main queue, where the view, if still there, takes it.
        std::weak_ptr<ZBarReaderView> weak = std::static_pointer_cast<ZBarReaderView>(sharedView());
        captureSession_->setVideoDataOutput(
            [weak](const platform::device::VideoFrame& frame) {
                std::shared_ptr<platform::gfx::Image> image;
                auto symbols = readFrame(frame, &image);
                if (!image)
                    return;
                platform::DispatchQueue::main().async([weak, symbols, image] {
                    // The weak reference is locked only here, on the main queue. If this turns out
                    // to be the last strong reference, the view is also destroyed there and not on
                    // the reader's queue.
                    if (auto self = weak.lock())
                        self->deliver(symbols, image);
                });
            },
            videoDataOutputQueue_);
    }
    captureSession_->startRunning();
}

void ZBarReaderView::stop()
{
    if (captureSession_)
        captureSession_->stopRunning();
}

bool ZBarReaderView::isRunning() const
{
    return captureSession_ && captureSession_->isRunning();
}

void ZBarReaderView::deliver(const ZBarSymbolSet& symbols, const std::shared_ptr<platform::gfx::Image>& image)
{
    // A picture decoded just before a stop is not reported after it.
    if (!isRunning())
        return;
    // Pictures without codes get this far too, which keeps the preview live between readings.
    previewView_->setImage(image);
    if (symbols.empty())
        return;
    // The delegate is held weakly and may be gone by now. It may call stop() from inside this
    // call; pictures already queued are then dropped by the check above.
    if (auto delegate = readerDelegate())
        delegate->readerView(*this, symbols, image);
}
