/*
 * Stacks a picture, a message and a retry button, each placed from the bottom edge of the one
 * above, so a change in one height moves the rest down. A tap runs the stored block and does
 * nothing else: the view neither hides nor removes itself.
 */
#include "KVRedPaper/View/KVRedPaperNetworkErrorView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVRedPaperNetworkErrorView> KVRedPaperNetworkErrorView::initWithFrame(
    const Rect& frame, ActionBlock block)
{
    // The shared_ptr has to exist before build(), which calls shared_from_this().
    std::shared_ptr<KVRedPaperNetworkErrorView> view(new KVRedPaperNetworkErrorView(frame));
    view->block_ = std::move(block);
    view->build();
    return view;
}

void KVRedPaperNetworkErrorView::build()
{
    setBackgroundColor(Color::whiteColor());
    // Smaller gaps on the 3.5-inch screen.
    const double s = redPaperIsSmallScreen() ? 0.7 : 1;
    const double width = frame().size.width;
    // Only the gaps scale, not the elements. At s = 1 the picture spans 90 to 230, the text 255 to
    // 276 and the button 301 to 345; at s = 0.7 the button spans 259 to 303.
    auto picture = platform::ui::ImageView::create(Rect((width - 147) / 2, 90 * s, 147, 140));
    picture->setImage(redPaperImage("redpapernetworkerror_icon"));
    addSubview(picture);
    auto text = platform::ui::Label::create(Rect(0, picture->frame().maxY() + 25 * s, width, 21));
    text->setText("网络好像不太给力，请稍后再试");
    text->setTextAlignment(platform::gfx::TextAlignment::Center);
    text->setTextColor(redPaperColor("666666"));
    text->setFont(Font::systemFontOfSize(14));
    addSubview(text);
    auto button
        = platform::ui::Button::create(Rect((width - 117) / 2, text->frame().maxY() + 25 * s, 117, 44));
    button->setBackgroundColor(redPaperColor("F15641"));
    button->layer().setCornerRadius(8);
    button->setTitle("点击重试");
    button->setTitleColor(Color::whiteColor());
    button->titleLabel()->setFont(Font::systemFontOfSize(17));
    std::weak_ptr<KVRedPaperNetworkErrorView> weak
        = std::static_pointer_cast<KVRedPaperNetworkErrorView>(shared_from_this());
    button->addAction(
        [weak](platform::ui::Control&) {
            // The locked pointer keeps the view, and with it the block, alive while the block
            // runs, even if the block removes the view. The second test matters because calling an
            // empty std::function throws.
            if (auto view = weak.lock(); view && view->block_)
                view->block_();
        },
        platform::ui::ControlEventTouchUpInside);
    addSubview(button);
}
