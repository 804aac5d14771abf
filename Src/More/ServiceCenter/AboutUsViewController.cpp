#include "Src/More/ServiceCenter/AboutUsViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr const char* kAboutCellIdentifier = "aboutUsCellIdentifier";
constexpr const char* kAboutPageName = "账户-账户首页-关于";

gfx::Size auScreen()
{
    return ui::Screen::mainScreen().bounds().size;
}

} // namespace

std::shared_ptr<AboutUsViewController> AboutUsViewController::create()
{
    return std::shared_ptr<AboutUsViewController>(new AboutUsViewController());
}

void AboutUsViewController::registerClass()
{
    KVPageClassRegistry::registerType<AboutUsViewController>(kClassName, "", [] { return create(); });
}

AboutUsViewController::AboutUsViewController()
{
    setTitle("关于");
}

std::string AboutUsViewController::versionText()
{
    const Value version = Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    return "V " + (version.isString() ? version.string() : std::string());
}

double AboutUsViewController::paragraphRowHeight(
    const std::string& paragraph, double screenWidth, double screenHeight)
{
    gfx::TextLayout layout(paragraph, gfx::Font::systemFontOfSize(14));
    layout.setMaxWidth(screenWidth - 16);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    const double height = std::min(std::ceil(layout.size().height), screenHeight);
    return height + 28;
}

void AboutUsViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = auScreen();
    auto table = groupTableView();
    table->setFrame({ { 0, 0 }, screen });
    table->setContentInset({ 64, 0, 0, 0 });
    // The list starts below the navigation bar, as the inset asks.
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    auto header = ui::ImageView::create(gfx::Rect { { 0, 0 }, { screen.width, 155 } });
    header->setBackgroundColor(gfx::Color::whiteColor());
    if (auto image = gfx::Image::imageNamed("aoubtUsNew"))
        header->setImage(image->stretchableImageWithLeftCapWidth(
            static_cast<long>(image->size().width / 2), static_cast<long>(image->size().height / 2)));
    auto line = ui::View::create({ { 0, 154.5 }, { screen.width, 0.5 } });
    line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    header->addSubview(line);
    table->setTableHeaderView(header);
    view()->addSubview(table);
}

void AboutUsViewController::viewWillAppear(bool animated)
{
    setPageTitle(kAboutPageName);
    CommonViewController::viewWillAppear(animated);
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
}

void AboutUsViewController::viewDidAppear(bool animated)
{
    setPageTitle(kAboutPageName);
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> AboutUsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAboutCellIdentifier);
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kAboutCellIdentifier);
    const auto leftovers = cell->contentView()->subviews();
    for (const auto& subview : leftovers)
        subview->removeFromSuperview();
    cell->contentView()->setBackgroundColor(gfx::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto screen = auScreen();
    if (indexPath.section == 0) {
        auto title = ui::Label::create({ { 14, 14 }, { screen.width - 28, 16 } });
        title->setText("版本");
        title->setFont(gfx::Font::systemFontOfSize(16));
        title->setTextColor(gfx::Color::fromHex(0x353D44));
        cell->contentView()->addSubview(title);
        auto version = ui::Label::create({ { screen.width - 114, 14 }, { 100, 14 } });
        version->setText(versionText());
        version->setFont(gfx::Font::systemFontOfSize(14));
        version->setTextColor(gfx::Color::fromHex(0x909090));
        version->setTextAlignment(gfx::TextAlignment::Right);
        version->setAccessibilityIdentifier("about.version");
        cell->contentView()->addSubview(version);
        return cell;
    }
    const std::string& paragraph = ServiceCenterSettings::companyParagraph();
    const double rowHeight = paragraphRowHeight(paragraph, screen.width, screen.height);
    auto label = ui::Label::create({ { 8, 0 }, { screen.width - 16, rowHeight } });
    label->setText(paragraph);
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setTextColor(gfx::Color::fromHex(0x353D44));
    label->setNumberOfLines(0);
    label->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
    label->setAccessibilityIdentifier("about.company");
    cell->contentView()->addSubview(label);
    return cell;
}

std::optional<double> AboutUsViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return 44;
    const auto screen = auScreen();
    return paragraphRowHeight(ServiceCenterSettings::companyParagraph(), screen.width, screen.height);
}

std::optional<double> AboutUsViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return 8;
}

std::shared_ptr<ui::View> AboutUsViewController::viewForHeaderInSection(ui::TableView&, long)
{
    auto gap = ui::View::create({ { 0, 0 }, { auScreen().width, 8 } });
    gap->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    return gap;
}

std::optional<double> AboutUsViewController::heightForFooterInSection(ui::TableView&, long)
{
    return 0.1;
}

std::shared_ptr<ui::View> AboutUsViewController::viewForFooterInSection(ui::TableView&, long)
{
    auto clearView = ui::View::create({ { 0, 0 }, { auScreen().width, 0.1 } });
    clearView->setBackgroundColor(gfx::Color::clearColor());
    return clearView;
}
