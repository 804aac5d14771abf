#include "Src/KVQRCodeScan/Controller/PayScanQRCodeViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<PayScanQRCodeViewController> PayScanQRCodeViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<PayScanQRCodeViewController>(
            kClassName, "", [] { return PayScanQRCodeViewController::create(); });
    });
    return std::shared_ptr<PayScanQRCodeViewController>(new PayScanQRCodeViewController());
}

PayScanQRCodeViewController::PayScanQRCodeViewController()
{
    setTitle("扫一扫");
    setIsHidenBackBtn(true);
}

void PayScanQRCodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::clearColor());
    auto label = ui::Label::create({ { 0, 120 }, { view()->bounds().size.width, 20 } });
    label->setText("请使用首页的扫一扫");
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setTextColor(gfx::Color::whiteColor());
    view()->addSubview(label);
}
