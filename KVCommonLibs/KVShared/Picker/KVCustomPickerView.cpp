#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Toolbar.h"

using namespace platform;

namespace {

// The panel keeps touches that land on it (between the bar's buttons, say), so only a tap on the
// uncovered page reaches the control and hides the picker.
class PickerPanelView : public ui::View {
public:
    static std::shared_ptr<PickerPanelView> create()
    {
        return std::shared_ptr<PickerPanelView>(new PickerPanelView());
    }

protected:
    PickerPanelView()
        : View({})
    {
    }
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { }
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override { }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { }
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override { }
};

} // namespace

std::shared_ptr<KVCustomPickerView> KVCustomPickerView::initWithFrame(const gfx::Rect& frame)
{
    auto picker = std::shared_ptr<KVCustomPickerView>(new KVCustomPickerView(frame));
    picker->build();
    return picker;
}

void KVCustomPickerView::build()
{
    myView_ = PickerPanelView::create();
    myView_->addSubview(myPickerView());
    double wheelHeight = height(*myPickerView_);
    myView_->setFrame({ 0, height(*this), width(*this), wheelHeight + 44 });
    displayToolBar();
    setTop(*myPickerView_, height(*myView_) - wheelHeight);
    myView_->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(myView_);
    setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<View> weakSelf = sharedView();
    addAction(
        [weakSelf](ui::Control&) {
            if (auto self = std::static_pointer_cast<KVCustomPickerView>(weakSelf.lock()))
                self->enterBackground();
        },
        ui::ControlEventTouchUpInside);
}

const std::shared_ptr<ui::PickerView>& KVCustomPickerView::myPickerView()
{
    if (!myPickerView_) {
        myPickerView_ = ui::PickerView::create();
        myPickerView_->sizeToFit();
        setWidth(*myPickerView_, ui::Screen::mainScreen().bounds().size.width);
        myPickerView_->setShowsSelectionIndicator(true);
        myPickerView_->selectRow(0, 0, false);
    }
    return myPickerView_;
}

void KVCustomPickerView::displayToolBar()
{
    toolBar_ = ui::Toolbar::create({ 0, 0, ui::Screen::mainScreen().bounds().size.width, 44 });
    std::weak_ptr<View> weakSelf = sharedView();
    auto cancel
        = ui::BarButtonItem::create("取消", ui::BarButtonItemStyle::Bordered, [weakSelf](ui::BarButtonItem&) {
              if (auto self = std::static_pointer_cast<KVCustomPickerView>(weakSelf.lock()))
                  self->pickerViewCancelAction();
          });
    auto done
        = ui::BarButtonItem::create("确定", ui::BarButtonItemStyle::Bordered, [weakSelf](ui::BarButtonItem&) {
              if (auto self = std::static_pointer_cast<KVCustomPickerView>(weakSelf.lock()))
                  self->pickerViewDoneAction();
          });
    toolBar_->setItems(
        { cancel, ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace), done });
    toolBar_->sizeToFit();
    myView_->addSubview(toolBar_);
}

void KVCustomPickerView::showInView(ui::View& view)
{
    view.addSubview(sharedView());
    auto panel = myView_;
    double top = height(*this) - 44 - height(*myPickerView_);
    View::animateWithDuration(slideDuration, [panel, top] { setTop(*panel, top); });
}

void KVCustomPickerView::hide()
{
    auto panel = myView_;
    double bottom = height(*this);
    std::weak_ptr<View> weakSelf = sharedView();
    View::animateWithDuration(
        slideDuration, [panel, bottom] { setTop(*panel, bottom); },
        [weakSelf](bool) {
            if (auto self = weakSelf.lock())
                self->removeFromSuperview();
        });
}

void KVCustomPickerView::pickerViewDoneAction()
{
    // The report comes before the panel starts to slide away.
    auto self = sharedView();
    if (auto d = delegate_.lock())
        d->customPickerDoneAction(*myPickerView());
    hide();
}

void KVCustomPickerView::pickerViewCancelAction()
{
    hide();
}

void KVCustomPickerView::enterBackground()
{
    hide();
}
