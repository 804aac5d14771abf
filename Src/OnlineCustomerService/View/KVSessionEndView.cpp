/*
 * Stacks three centred text lines and a rounded badge on a clear view as wide as the screen,
 * counting y downwards so that each piece starts where the last one ended.
 */
#include "Src/OnlineCustomerService/View/KVSessionEndView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

std::shared_ptr<KVSessionEndView> KVSessionEndView::create()
{
    const double width = KVChatBubbleParts::screenWidth();
    std::shared_ptr<KVSessionEndView> view(new KVSessionEndView(platform::gfx::Rect(0, 0, width, kHeight)));
    view->setBackgroundColor(platform::gfx::Color::clearColor());
    double y = 15;
    for (const char* line :
        { "系统提示", "您已经很久没有说话啦~服务已结束", "如果您还有问题需要咨询,请返回重新选择" }) {
        auto label = platform::ui::Label::create(platform::gfx::Rect(0, y, width, 21));
        label->setText(line);
        label->setFont(platform::gfx::Font::systemFontOfSize(12));
        label->setTextColor(KVChatBubbleParts::rgb(144, 144, 144));
        label->setTextAlignment(platform::gfx::TextAlignment::Center);
        view->addSubview(label);
        // The lines start at 15, 36 and 57, which leaves y at 78 for the badge.
        y += 21;
    }
    // The badge spans 88 to 106, inside kHeight of 122. A fourth line would move it to 109 to 127,
    // past the view's bottom, so kHeight has to grow with the list.
    auto badge = platform::ui::Label::create(platform::gfx::Rect((width - 70) / 2, y + 10, 70, 18));
    badge->setText("会话结束");
    badge->setFont(platform::gfx::Font::systemFontOfSize(12));
    badge->setTextColor(platform::gfx::Color::whiteColor());
    badge->setTextAlignment(platform::gfx::TextAlignment::Center);
    badge->setBackgroundColor(KVChatBubbleParts::rgb(144, 144, 144));
    badge->layer().setCornerRadius(8);
    badge->layer().setMasksToBounds(true);
    view->addSubview(badge);
    return view;
}
