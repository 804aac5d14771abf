#include "KVCommonLibs/KVShared/Picker/KVTablePickerController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"

using namespace platform;

namespace {

std::shared_ptr<gfx::Image> stretchedFromMiddle(const std::shared_ptr<gfx::Image>& image)
{
    if (!image)
        return nullptr;
    auto size = image->size();
    return image->stretchableImageWithLeftCapWidth(
        static_cast<long>(size.width / 2), static_cast<long>(size.height / 2));
}

} // namespace

gfx::Rect KVTablePickerController::sheetFrame()
{
    return { 45, KVSystemInfo::is_iPhone_5() ? 144.0 : 94.0, 230, 294 };
}

KVTablePickerController::KVTablePickerController()
    : NavigationController(nullptr)
{
}

std::shared_ptr<KVTablePickerController> KVTablePickerController::initWithRootViewController(
    std::shared_ptr<ui::ViewController> root, const std::shared_ptr<void>& pickDelegate,
    OkSelector didOkSelector)
{
    auto sheet = std::shared_ptr<KVTablePickerController>(new KVTablePickerController());
    double rootHeight = root ? root->view()->frame().size.height : 0;
    if (root)
        sheet->setViewControllers({ root }, false);
    sheet->pickDelegate_ = pickDelegate;
    sheet->didOkSelector_ = std::move(didOkSelector);
    auto view = sheet->view();
    gfx::Rect frame = sheetFrame();
    frame.size.height = rootHeight + 44;
    view->setFrame(frame);
    view->setBackgroundColor(gfx::Color::whiteColor());
    view->layer().setCornerRadius(3.5);
    view->setClipsToBounds(true);
    return sheet;
}

void KVTablePickerController::loadView()
{
    NavigationController::loadView();
    auto v = view();
    v->setFrame(sheetFrame());
    v->layer().setCornerRadius(3.5);
    v->setBackgroundColor(gfx::Color::whiteColor());
    v->setClipsToBounds(true);
}

void KVTablePickerController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    view()->insertSubviewBelow(shadowView(), navigationBar());
}

void KVTablePickerController::viewDidAppear(bool animated)
{
    NavigationController::viewDidAppear(animated);
    for (auto& subview : view()->subviews()) {
        subview->setMultipleTouchEnabled(false);
        subview->setExclusiveTouch(true);
    }
    for (auto& subview : navigationBar()->subviews()) {
        subview->setExclusiveTouch(true);
        subview->setMultipleTouchEnabled(false);
    }
}

const std::shared_ptr<ui::View>& KVTablePickerController::shadowView()
{
    if (!shadowView_) {
        shadowView_ = ui::View::create({ 0, 0, 230, 44 });
        shadowView_->setBackgroundColor(gfx::Color::blackColor());
        shadowView_->layer().setShadowColor(gfx::Color::blackColor());
        shadowView_->layer().setShadowOffset({ 0, 1 });
        shadowView_->layer().setShadowOpacity(0.6);
        shadowView_->layer().setShadowRadius(1);
    }
    return shadowView_;
}

const std::shared_ptr<ui::ImageView>& KVTablePickerController::backGroundImageView()
{
    if (!backGroundImageView_)
        backGroundImageView_
            = ui::ImageView::create(stretchedFromMiddle(kvCommonImage("search_tablePicker_backBorder.png")));
    return backGroundImageView_;
}

const std::shared_ptr<ui::View>& KVTablePickerController::backGroundBlack()
{
    if (!backGroundBlack_) {
        backGroundBlack_ = ui::View::create();
        backGroundBlack_->setBackgroundColor(gfx::Color::blackColor());
    }
    return backGroundBlack_;
}

const std::shared_ptr<ui::Button>& KVTablePickerController::backGroundButton()
{
    if (!backGroundButton_) {
        backGroundButton_ = ui::Button::create({}, ui::ButtonType::Custom);
        backGroundButton_->setBackgroundColor(gfx::Color::clearColor());
        std::weak_ptr<ui::ViewController> weakSelf = sharedController();
        backGroundButton_->addAction(
            [weakSelf](ui::Control&) {
                if (auto self = std::static_pointer_cast<KVTablePickerController>(weakSelf.lock()))
                    self->hide();
            },
            ui::ControlEventTouchUpInside);
    }
    return backGroundButton_;
}

void KVTablePickerController::showInView(ui::View& parent)
{
    isVisible_ = true;
    auto sheet = view();
    auto border = backGroundImageView();
    auto dim = backGroundBlack();
    sheet->setAlpha(0);
    border->setAlpha(0);
    dim->setAlpha(0);
    gfx::Rect whole { 0, 0, parent.bounds().size.width, parent.bounds().size.height };
    dim->setFrame(whole);
    parent.addSubview(dim);
    backGroundButton()->setFrame(whole);
    parent.addSubview(backGroundButton());
    sheet->setFrame(sheetFrame());
    gfx::Rect f = sheet->frame();
    border->setFrame({ f.origin.x - 8, f.origin.y - 8, f.size.width + 16, f.size.height + 16 });
    parent.addSubview(border);
    parent.addSubview(sheet);
    ui::View::animateWithDuration(showDuration, [sheet, border, dim] {
        sheet->setAlpha(1);
        border->setAlpha(1);
        dim->setAlpha(0.5);
    });
}

void KVTablePickerController::hide()
{
    auto sheet = view();
    auto border = backGroundImageView();
    auto dim = backGroundBlack();
    std::weak_ptr<ui::ViewController> weakSelf = sharedController();
    ui::View::animateWithDuration(
        hideDuration,
        [sheet, border, dim] {
            sheet->setAlpha(0);
            border->setAlpha(0);
            dim->setAlpha(0);
        },
        [weakSelf](bool) {
            auto self = std::static_pointer_cast<KVTablePickerController>(weakSelf.lock());
            if (!self)
                return;
            self->backGroundBlack()->removeFromSuperview();
            self->backGroundButton()->removeFromSuperview();
            self->backGroundImageView()->removeFromSuperview();
            self->view()->removeFromSuperview();
            self->isVisible_ = false;
        });
}

void KVTablePickerController::setNavigationBar(
    const BarFactory& barFactory, gfx::Color tint, const std::string& backgroundImageName)
{
    (void)barFactory;
    // Every bar here takes a background image, so the bar class is not swapped.
    auto& bar = navigationBar();
    bar->setBackgroundImage(stretchedFromMiddle(kvCommonImage(backgroundImageName)));
    bar->setTintColor(tint);
}
