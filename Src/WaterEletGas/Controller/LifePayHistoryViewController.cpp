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
    historyArea_ = platform::ui::View::create({ 0, 270, width, 300 });
    view()->addSubview(historyArea_);
    service_ = WaterElectricityGasService::create();
    service_->fetchAllCityInBackground();
    historyService_ = LifePayHistoryService::create();
    historyService_->delegate = std::static_pointer_cast<LifePayHistoryViewController>(sharedController());
}

void LifePayHistoryViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    historyService_->beginGetHistoryAccountRequest();
}

void LifePayHistoryViewController::getLifePayHistoryRequest(bool result,
    const std::optional<std::string>& errorMsg,
    const std::optional<std::vector<std::shared_ptr<LifePayHistoryDTO>>>& historyAccountList)
{
    for (const auto& sub : historyArea_->subviews())
        sub->removeFromSuperview();
    historys_ = result && historyAccountList ? *historyAccountList
                                             : std::vector<std::shared_ptr<LifePayHistoryDTO>>();
    const double width = historyArea_->bounds().size.width;
    if (historys_.empty()) {
        auto label = platform::ui::Label::create({ 15, 0, width - 30, 40 });
        label->setText(errorMsg.value_or(LifePayHistoryService::kNoHistoryText));
        label->setTextColor(Color::fromHex(0x999999));
        historyArea_->addSubview(label);
        return;
    }
    std::weak_ptr<LifePayHistoryViewController> weak
        = std::static_pointer_cast<LifePayHistoryViewController>(sharedController());
    for (std::size_t i = 0; i < historys_.size(); ++i) {
        const auto& h = *historys_[i];
        auto row = platform::ui::Button::create({ 10, i * 50.0, width - 20, 46 });
        row->setTitle(h.companyName + " " + h.chargeAccount + " " + h.account_name);
        row->setTitleColor(Color::fromHex(0x333333));
        row->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(14));
        row->setBackgroundColor(Color::whiteColor());
        row->setTag(static_cast<long>(i));
        row->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto self = weak.lock())
                    self->openHistory(sender.tag());
            },
            platform::ui::ControlEventTouchUpInside);
        historyArea_->addSubview(row);
    }
}

void LifePayHistoryViewController::deleteLifePayHistoryRequest(
    bool, bool isDeleteSucess, const std::optional<std::string>&)
{
    if (isDeleteSucess)
        historyService_->beginGetHistoryAccountRequest();
}

void LifePayHistoryViewController::openHistory(long index)
{
    if (index < 0 || index >= static_cast<long>(historys_.size()) || !navigationController())
        return;
    navigationController()->pushViewController(
        PayServiceNewViewController::initWithHistoryDto(historys_[static_cast<std::size_t>(index)]), true);
}

void LifePayHistoryViewController::openPayType(int payType)
{
    if (navigationController())
        navigationController()->pushViewController(
            PayServiceNewViewController::initWithPayType(payType), true);
}
