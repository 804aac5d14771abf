#include "KVRedPaper/Model/KVRedPaperShareImageDTO.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<platform::gfx::Image> KVRedPaperShareImageDTO::composeImageByImage(
    const std::shared_ptr<platform::gfx::Image>& background, const std::string& text)
{
    const auto size = background ? background->size() : platform::gfx::Size(640, 1136);
    auto view = platform::ui::ImageView::create(Rect(0, 0, size.width * 0.5, size.height * 0.5));
    view->setImage(background);
    const double width = view->frame().size.width;
    const double height = view->frame().size.height;
    auto invitation = platform::ui::Label::create(Rect(15, height - 170, width - 30, 21));
    invitation->setText(kInvitation);
    invitation->setFont(Font::systemFontOfSize(17));
    invitation->setTextColor(Color::whiteColor());
    invitation->setBackgroundColor(Color::clearColor());
    invitation->setTextAlignment(platform::gfx::TextAlignment::Center);
    view->addSubview(invitation);
    auto code = platform::ui::Label::create(Rect(20, invitation->frame().maxY() + 30, width - 40, 70));
    code->setText(text);
    code->setFont(Font::systemFontOfSize(70));
    code->setTextColor(Color::whiteColor());
    code->setBackgroundColor(Color::clearColor());
    code->setTextAlignment(platform::gfx::TextAlignment::Center);
    view->addSubview(code);
    return platform::ui::Renderer::snapshot(*view, platform::ui::Screen::mainScreen().scale());
}
