#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Src/WaterEletGas/Controller/LifePayPages.h"
#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

using platform::gfx::Color;

std::shared_ptr<LifePayHistoryViewController> LifePayHistoryViewController::create()
{
    LifePayPages::registerAll();
    return std::shared_ptr<LifePayHistoryViewController>(new LifePayHistoryViewController());
}

LifePayHistoryViewController::LifePayHistoryViewController()
{
    setTitle(kTitle);
}

const char* LifePayHistoryViewController::typeTitle(int payType)
{
    static const char* const kTitles[] = { "水费", "电费", "燃气费", "固话费", "宽带费", "通讯费" };
    return payType >= 0 && payType < 6 ? kTitles[payType] : "";
}

void LifePayHistoryViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const double width = view()->bounds().size.width;
    std::weak_ptr<LifePayHistoryViewController> weak
        = std::static_pointer_cast<LifePayHistoryViewController>(sharedController());
    for (int i = 0; i < 6; ++i) {
        const double cell = (width - 40) / 3;
        auto button
            = platform::ui::Button::create({ 10 + (i % 3) * (cell + 10), 80 + (i / 3) * 90.0, cell, 80 });
        button->setTitle(std::string(typeTitle(i)));
        button->setTitleColor(Color::fromHex(0x333333));
        button->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(16));
        button->setBackgroundColor(Color::whiteColor());
        button->layer().setCornerRadius(6);
        button->setTag(i);
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto self = weak.lock())
                    self->openPayType(static_cast<int>(sender.tag()));
            },
            platform::ui::ControlEventTouchUpInside);
        view()->addSubview(button);
    }
    service_ = WaterElectricityGasService::create();
    service_->fetchAllCityInBackground();
}

void LifePayHistoryViewController::openPayType(int payType)
{
    if (navigationController())
        navigationController()->pushViewController(
            PayServiceNewViewController::initWithPayType(payType), true);
}
