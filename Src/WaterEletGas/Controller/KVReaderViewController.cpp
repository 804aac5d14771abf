/*
 * Runs the camera reader as a full-screen page and passes what it reads to a weakly held delegate.
 * loadView stacks the camera picture, four dimming bands, the toolbar and the hint in that order,
 * so later ones lie on top. The camera starts in viewWillAppear and stops in viewWillDisappear,
 * with the destructor as a second stop. readerView() creates the reader on first use and makes the
 * page its delegate.
 */
#include "Src/WaterEletGas/Controller/KVReaderViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Toolbar.h"

namespace {

std::string kvReaderText(const char* key)
{
    return platform::Bundle::main().localizedString(key, "", "");
}

} // namespace

std::shared_ptr<KVReaderViewController> KVReaderViewController::create()
{
    return std::shared_ptr<KVReaderViewController>(new KVReaderViewController());
}

KVReaderViewController::~KVReaderViewController()
{
    // The member is tested directly, since readerView() would create a reader here. The delegate
    // goes first, so that stopping cannot report to a page being destroyed.
    if (readerView_) {
        readerView_->setReaderDelegate({});
        readerView_->stop();
    }
}

const std::shared_ptr<ZBarReaderView>& KVReaderViewController::readerView()
{
    // Created on demand, as sharedController() needs a page that a shared pointer already owns;
    // the constructor is too early.
    if (!readerView_) {
        readerView_ = ZBarReaderView::create();
        readerView_->setReaderDelegate(std::static_pointer_cast<KVReaderViewController>(sharedController()));
    }
    return readerView_;
}

platform::gfx::Rect KVReaderViewController::scanWindow() const
{
    // The margins of 20 and 90 repeat the band sizes in loadView and have to change with them: a
    // 320 by 480 screen gives a window of 280 by 300.
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    return { 20, 90, screen.width - 40, screen.height - 180 };
}

void KVReaderViewController::loadView()
{
    using namespace platform;
    CommonViewController::loadView();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double w = screen.width;
    const double h = screen.height;
    view()->setFrame({ 0, 0, w, h });
    auto reader = readerView();
    reader->setFrame({ 0, 0, w, h });
    view()->addSubview(reader);

    // The page owns the toolbar, whose items keep these handlers; a strong pointer in them would
    // keep the page alive for good.
    std::weak_ptr<KVReaderViewController> weak
        = std::static_pointer_cast<KVReaderViewController>(sharedController());
    toolBar_ = ui::Toolbar::create({ 0, 0, w, 44 });
    toolBar_->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.6));
    auto cancel = ui::BarButtonItem::create(
        kvReaderText("Cancel"), ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
            if (auto page = weak.lock())
                page->CancelClicked();
        });
    auto manual = ui::BarButtonItem::create(
        kvReaderText("Manual_Input"), ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
            if (auto page = weak.lock())
                page->DoneClicked();
        });
    toolBar_->setItems(
        { cancel, ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace), manual });
    // sizeToFit may change the height, so the frame is read back before the bar is set on the
    // bottom edge.
    toolBar_->sizeToFit();
    auto bar = toolBar_->frame();
    toolBar_->setFrame({ 0, h - bar.size.height, w, bar.size.height });

    auto band = [&](gfx::Rect frame) {
        auto view = ui::View::create(frame);
        view->setBackgroundColor(gfx::Color::colorWithWhite(0.4, 1));
        view->setAlpha(0.7);
        view->setUserInteractionEnabled(false);
        return view;
    };
    // The side bands span just the height between the upper and lower ones; overlapping
    // translucent bands would look darker.
    headerLabel_ = band({ 0, 0, w, 90 });
    footerLabel_ = band({ 0, h - 90, w, 90 });
    leftLabel_ = band({ 0, 90, 20, h - 180 });
    rightLabel_ = band({ w - 20, 90, 20, h - 180 });
    for (const auto& v : { headerLabel_, footerLabel_, rightLabel_, leftLabel_ })
        view()->addSubview(v);
    view()->addSubview(toolBar_);

    auto hint = ui::Label::create({ 30, 40, 260, 70 });
    hint->setFont(gfx::Font::systemFontOfSize(16));
    hint->setTextColor(gfx::Color::whiteColor());
    hint->setBackgroundColor(gfx::Color::clearColor());
    hint->setNumberOfLines(3);
    hint->setTextAlignment(gfx::TextAlignment::Center);
    hint->setText(kvReaderText("ZBar_Reader_Mention"));
    view()->addSubview(hint);
}

void KVReaderViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    readerView()->start();
}

void KVReaderViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    platform::ui::Application::shared().setStatusBarHidden(true, false);
}

void KVReaderViewController::viewWillDisappear(bool animated)
{
    platform::ui::Application::shared().setStatusBarHidden(false, false);
    readerView()->stop();
    CommonViewController::viewWillDisappear(animated);
}

void KVReaderViewController::CancelClicked()
{
    dismissViewControllerAnimated(true);
}

void KVReaderViewController::DoneClicked()
{
    // A delegate that is gone makes the tap do nothing; the page does not close itself here.
    if (auto delegate = kvDelegate_.lock())
        delegate->manualInput();
}

void KVReaderViewController::readerView(
    ZBarReaderView& reader, const ZBarSymbolSet& symbols, const std::shared_ptr<platform::gfx::Image>& image)
{
    if (auto delegate = kvDelegate_.lock())
        delegate->readerView(reader, symbols, image);
}
