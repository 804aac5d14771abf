#include "Src/Global/PageClass/KVNamedPage.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

std::shared_ptr<KVNamedPage> KVNamedPage::create(std::string className, std::string title)
{
    return std::shared_ptr<KVNamedPage>(new KVNamedPage(std::move(className), std::move(title)));
}

KVNamedPage::KVNamedPage(std::string className, std::string title)
    : pageClassName_(std::move(className))
{
    setTitle(std::move(title));
}

void KVNamedPage::registerNamedClass(
    const std::string& className, const std::string& title, const std::string& superName)
{
    KVPageClassRegistry::registerClass(
        className, superName, [className, title] { return KVNamedPage::create(className, title); });
}

void KVNamedPage::viewDidLoad()
{
    using namespace platform;
    ViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    const auto bounds = root->bounds();
    auto label = ui::Label::create({ { 20, bounds.size.height / 2 - 15 }, { bounds.size.width - 40, 30 } });
    label->setText(title());
    label->setFont(gfx::Font::systemFontOfSize(17));
    label->setTextColor(gfx::Color::darkGrayColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(label);
}
