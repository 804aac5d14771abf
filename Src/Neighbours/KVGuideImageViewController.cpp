#include "Src/Neighbours/KVGuideImageViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"
#include "Src/Neighbours/NeighbourCallLog.h"

std::shared_ptr<KVGuideImageViewController> KVGuideImageViewController::create()
{
    return std::make_shared<KVGuideImageViewController>();
}

void KVGuideImageViewController::viewDidLoad()
{
    using namespace platform;
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xE8541E));
    const auto bounds = root->bounds();
    auto label = ui::Label::create({ { 20, bounds.size.height / 2 - 60 }, { bounds.size.width - 40, 30 } });
    label->setText("欢迎使用普路摩钱包");
    label->setFont(gfx::Font::boldSystemFontOfSize(22));
    label->setTextColor(gfx::Color::whiteColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(label);
    auto button
        = ui::Button::create({ { bounds.size.width / 2 - 70, bounds.size.height - 120 }, { 140, 40 } });
    button->setTitle("立即体验");
    button->setTitleColor(gfx::Color::whiteColor());
    std::weak_ptr<KVGuideImageViewController> weak
        = std::static_pointer_cast<KVGuideImageViewController>(shared_from_this());
    button->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->dismiss();
        },
        ui::ControlEventTouchUpInside);
    root->addSubview(button);
}

void KVGuideImageViewController::showOnWindow(const std::shared_ptr<platform::ui::Window>& window)
{
    NeighbourCallLog::shared().record("KVGuideImageViewController showOnWindow");
    if (!window)
        return;
    view()->setFrame(platform::ui::Screen::mainScreen().bounds());
    window->addSubview(view());
}

void KVGuideImageViewController::dismiss()
{
    view()->removeFromSuperview();
    if (auto block = std::move(dismissBlock_))
        block();
}
