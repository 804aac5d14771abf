#include "Src/Neighbours/KVLoginNeighbourPages.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/NeighbourCallLog.h"

void registerLoginNeighbourPages()
{
    if (!KVPageClassRegistry::isRegistered("ResetLoginPasswordAccountViewController"))
        KVPageClassRegistry::registerClass("ResetLoginPasswordAccountViewController", "",
            [] { return ResetLoginPasswordAccountViewController::create(); });
    if (!KVPageClassRegistry::isRegistered("RegisteViewController"))
        KVPageClassRegistry::registerClass(
            "RegisteViewController", "", [] { return RegisteViewController::create(); });
    if (!KVPageClassRegistry::isRegistered("UnfreezeViewController"))
        KVPageClassRegistry::registerClass(
            "UnfreezeViewController", "", [] { return UnfreezeViewController::create(); });
}

std::shared_ptr<ResetLoginPasswordAccountViewController> ResetLoginPasswordAccountViewController::create()
{
    registerLoginNeighbourPages();
    return std::shared_ptr<ResetLoginPasswordAccountViewController>(
        new ResetLoginPasswordAccountViewController());
}

ResetLoginPasswordAccountViewController::ResetLoginPasswordAccountViewController()
    : KVNamedPage("ResetLoginPasswordAccountViewController", "找回登录密码")
{
}

void ResetLoginPasswordAccountViewController::viewDidLoad()
{
    KVNamedPage::viewDidLoad();
    NeighbourCallLog::shared().record("ResetLoginPasswordAccountViewController userName " + userName_);
    const auto bounds = view()->bounds();
    auto label = platform::ui::Label::create(
        { { 20, bounds.size.height / 2 + 40 }, { bounds.size.width - 40, 30 } });
    label->setText("账户：" + userName_);
    label->setTextAlignment(platform::gfx::TextAlignment::Center);
    view()->addSubview(label);
}

std::shared_ptr<RegisteViewController> RegisteViewController::create()
{
    registerLoginNeighbourPages();
    return std::shared_ptr<RegisteViewController>(new RegisteViewController());
}

RegisteViewController::RegisteViewController()
    : KVNamedPage("RegisteViewController", "注册")
{
}

void RegisteViewController::finishWithResult(const std::string& result)
{
    if (result_) {
        auto block = result_;
        block(result);
    }
}

std::shared_ptr<UnfreezeViewController> UnfreezeViewController::create()
{
    registerLoginNeighbourPages();
    return std::shared_ptr<UnfreezeViewController>(new UnfreezeViewController());
}

std::shared_ptr<UnfreezeViewController> UnfreezeViewController::initWithUnfreezeInfo(
    const platform::Value& info)
{
    auto page = create();
    page->setUnfreezeInfoDic(info);
    return page;
}

UnfreezeViewController::UnfreezeViewController()
    : KVNamedPage("UnfreezeViewController", "账户解冻")
{
}
