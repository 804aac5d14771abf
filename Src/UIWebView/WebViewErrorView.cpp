#include "Src/UIWebView/WebViewErrorView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

WebViewErrorView::WebViewErrorView(const gfx::Rect& frame)
    : View(frame)
{
}

std::shared_ptr<WebViewErrorView> WebViewErrorView::create(const gfx::Rect& frame)
{
    std::shared_ptr<WebViewErrorView> view(new WebViewErrorView(frame));
    view->setBackgroundColor(gfx::Color::whiteColor());
    view->creatView();
    return view;
}

void WebViewErrorView::creatView()
{
    double width = ui::Screen::mainScreen().bounds().size.width;
    double pictureHeight = width / 375.0 * 226.0;
    double boxHeight = pictureHeight + 57;
    double height = bounds().size.height;
    auto box = View::create({ { 0, (height - boxHeight) * 0.5 - 20 }, { bounds().size.width, boxHeight } });
    box->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    double pictureWidth = width / 375.0 * 200.0;
    auto picture = ui::ImageView::create(
        { { (bounds().size.width - pictureWidth) / 2, 0 }, { pictureWidth, pictureHeight } });
    picture->setImage(gfx::Image::imageNamed("webViewError"));
    box->addSubview(picture);
    auto first = ui::Label::create({ { 0, pictureHeight + 15 }, { bounds().size.width, 21 } });
    first->setTextAlignment(gfx::TextAlignment::Center);
    first->setFont(gfx::Font::systemFontOfSize(16));
    first->setTextColor(gfx::Color::colorWithRed(0.4, 0.4, 0.4));
    first->setText("请检查您的手机是否联网");
    box->addSubview(first);
    auto second = ui::Label::create({ { 0, pictureHeight + 36 }, { bounds().size.width, 21 } });
    second->setTextAlignment(gfx::TextAlignment::Center);
    second->setFont(gfx::Font::systemFontOfSize(16));
    second->setTextColor(gfx::Color::colorWithRed(34 / 255.0, 143 / 255.0, 1.0));
    second->setText("点击屏幕重新加载");
    box->addSubview(second);
    addSubview(box);
}
