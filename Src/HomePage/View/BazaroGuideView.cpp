/*
 * Builds a card from four lazily created subviews and turns a press on its button into opening an
 * address. The factory calls the four getters in turn; a getter makes its view on the first call,
 * keeps it and hands back the same one afterwards. The positions form a chain, with the text
 * placed under the icon's frame and the button under the text's. They are worked out once from the
 * main screen, not from the frame passed in, and nothing here moves them again.
 */
#include "Src/HomePage/View/BazaroGuideView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"

namespace {
platform::gfx::Size screenSize()
{
    return platform::ui::Screen::mainScreen().bounds().size;
}
} // namespace

BazaroGuideView::BazaroGuideView(const platform::gfx::Rect& frame)
    : CommonView(frame)
{
}

// The subviews are made once a shared_ptr owns the card, because downloadBtn() needs sharedView()
// for its weak pointer. The background goes in first so that it lies behind the rest.
std::shared_ptr<BazaroGuideView> BazaroGuideView::initWithFrame(const platform::gfx::Rect& frame)
{
    auto view = std::shared_ptr<BazaroGuideView>(new BazaroGuideView(frame));
    view->addSubview(view->backGroundImageView());
    view->addSubview(view->iconView());
    view->addSubview(view->descLbl());
    view->addSubview(view->downloadBtn());
    return view;
}

const std::shared_ptr<platform::ui::ImageView>& BazaroGuideView::backGroundImageView()
{
    if (!backGroundImageView_) {
        const auto s = screenSize();
        backGroundImageView_
            = platform::ui::ImageView::create({ { 5, 15 }, { s.width - 10, s.height - 20 - 44 - 30 } });
        backGroundImageView_->setImage(platform::gfx::Image::imageNamed("whiteCardBg.png"));
        backGroundImageView_->setBackgroundColor(platform::gfx::Color::clearColor());
    }
    return backGroundImageView_;
}

const std::shared_ptr<platform::ui::ImageView>& BazaroGuideView::iconView()
{
    if (!iconView_) {
        auto picture = platform::gfx::Image::imageNamed("tessaroMarto.png");
        // Without a picture the size is zero, so the getter still returns a valid, empty view. A
        // 180 by 180 picture on a screen 320 wide is shown at 60 by 60, at x = (320 - 60) / 2 =
        // 130, with its lower edge at 50 + 60 = 110.
        const platform::gfx::Size size = picture ? picture->size() : platform::gfx::Size {};
        const double width = size.width / 3;
        const double height = size.height / 3;
        iconView_ = platform::ui::ImageView::create(
            { { (screenSize().width - width) / 2, 50 }, { width, height } });
        iconView_->setImage(picture);
    }
    return iconView_;
}

const std::shared_ptr<platform::ui::Label>& BazaroGuideView::descLbl()
{
    if (!descLbl_) {
        // Going through iconView() creates the icon first if needed, so the getters work in any
        // order. An icon that ends at 110 puts the text at 160.
        const double top = iconView()->frame().maxY() + 50;
        descLbl_ = platform::ui::Label::create({ { (screenSize().width - 260) / 2, top }, { 260, 100 } });
        descLbl_->setBackgroundColor(platform::gfx::Color::clearColor());
        descLbl_->setTextColor(platform::gfx::Color::grayColor());
        descLbl_->setFont(platform::gfx::Font::systemFontOfSize(14));
        descLbl_->setNumberOfLines(0);
        descLbl_->setText(kDescription);
    }
    return descLbl_;
}

const std::shared_ptr<platform::ui::Button>& BazaroGuideView::downloadBtn()
{
    if (!downloadBtn_) {
        // Text that starts at 160 and is 100 high puts the button at 260 + 20 = 280.
        const double top = descLbl()->frame().maxY() + 20;
        downloadBtn_ = platform::ui::Button::create({ { 15, top }, { screenSize().width - 30, 40 } });
        downloadBtn_->setTitle(std::string("立即安装"));
        downloadBtn_->setBackgroundImage(
            platform::gfx::Image::imageNamed("makesure_button_able.png"), platform::ui::ControlStateNormal);
        downloadBtn_->setAccessibilityIdentifier("bazaro.install");
        // The card owns the button and the button owns its action, so a strong pointer in the
        // action would keep the card alive for ever.
        std::weak_ptr<BazaroGuideView> weak = std::static_pointer_cast<BazaroGuideView>(sharedView());
        downloadBtn_->addAction(
            [weak](platform::ui::Control&) {
                if (auto self = weak.lock())
                    self->buttonPressed();
            },
            platform::ui::ControlEventTouchUpInside);
    }
    return downloadBtn_;
}

void BazaroGuideView::buttonPressed()
{
    auto& application = platform::ui::Application::shared();
    const std::string app = KVHomePageSettings::bazaroAppURL();
    // The app's own address is tried first and ends the method when it can be opened. If neither
    // address is set and can be opened, the press does nothing.
    if (!app.empty() && application.canOpenURL(app)) {
        application.openURL(app);
        return;
    }
    const std::string download = KVHomePageSettings::bazaroDownloadURL();
    if (!download.empty() && application.canOpenURL(download))
        application.openURL(download);
}
