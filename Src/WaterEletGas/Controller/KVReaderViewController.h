#pragma once

#include "Kits/ZBarSDK/ZBarReaderView.h"
#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

namespace platform::ui {
class Label;
class Toolbar;
class View;
} // namespace platform::ui

// Told what the bill-number reader read, or that the user wants to type the number.
class KVReaderDelegate {
public:
    virtual ~KVReaderDelegate() = default;
    virtual void readerView(ZBarReaderView& readerView, const ZBarSymbolSet& symbols,
        const std::shared_ptr<platform::gfx::Image>& image)
        = 0;
    virtual void manualInput() = 0;
};

// The bill-number reader: the live camera picture with a clear scan window (W - 40 by H - 180, the rest
// dimmed), a hint above it and a bar with "Cancel" and "Manual_Input". Codes and the wish to type go to
// the delegate, which closes the page; "Cancel" closes it silently. The camera runs only while the page
// is on screen.
class KVReaderViewController : public CommonViewController, public ZBarReaderViewDelegate {
public:
    static std::shared_ptr<KVReaderViewController> create();
    ~KVReaderViewController() override;

    void setKvDelegate(std::weak_ptr<KVReaderDelegate> delegate) { kvDelegate_ = std::move(delegate); }
    bool isServicePay() const { return isServicePay_; }
    void setIsServicePay(bool value) { isServicePay_ = value; }

    const std::shared_ptr<ZBarReaderView>& readerView();
    const std::shared_ptr<platform::ui::Toolbar>& toolBar() const { return toolBar_; }
    // The scan window between the four dimmed bands, in the page's view.
    platform::gfx::Rect scanWindow() const;

    void CancelClicked();
    void DoneClicked();

    void readerView(ZBarReaderView& readerView, const ZBarSymbolSet& symbols,
        const std::shared_ptr<platform::gfx::Image>& image) override;

protected:
    KVReaderViewController() = default;
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::weak_ptr<KVReaderDelegate> kvDelegate_;
    bool isServicePay_ = false;
    std::shared_ptr<ZBarReaderView> readerView_;
    std::shared_ptr<platform::ui::Toolbar> toolBar_;
    std::shared_ptr<platform::ui::View> headerLabel_;
    std::shared_ptr<platform::ui::View> footerLabel_;
    std::shared_ptr<platform::ui::View> leftLabel_;
    std::shared_ptr<platform::ui::View> rightLabel_;
};
