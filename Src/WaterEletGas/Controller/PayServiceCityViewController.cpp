/*
 * Shows the cities of one bill type and hands the tapped one to a block that the caller set. The
 * request record is made together with the page, and each appearance sends it to the service; the
 * reply fills the city groups and a parallel list of their letters, from which the table calls
 * read. A tap writes the city into that same record before passing it on. viewDidLoad has to run
 * before the first appearance, since it makes the service and sets the page as its delegate.
 */
#include "Src/WaterEletGas/Controller/PayServiceCityViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

#include <cstdio>

// Accepts 0 to 6, where 6 is the general title, and gives an empty title for other values instead
// of reading outside the table.
const char* PayServiceCityViewController::titleOf(int type)
{
    static const char* const kTitles[]
        = { "水费城市", "电费城市", "燃气费城市", "固话城市", "宽带城市", "通讯费城市", "选择城市" };
    return type >= 0 && type <= 6 ? kTitles[type] : "";
}

std::shared_ptr<PayServiceCityViewController> PayServiceCityViewController::initWithPayServiceType(int type)
{
    auto page = std::shared_ptr<PayServiceCityViewController>(new PayServiceCityViewController());
    page->setTitle(titleOf(type));
    page->serviceType_ = type;
    page->payServiceDto_ = std::make_shared<LifePayServiceDTO>();
    char code[16];
    // The code is the type plus one behind a zero, so type 1 is sent as "02".
    std::snprintf(code, sizeof code, "0%d", type + 1);
    page->payServiceDto_->typeCode = code;
    return page;
}

// Without a block the choice is dropped, though chooseCity still pops the page.
void PayServiceCityViewController::sendObject(const std::shared_ptr<LifePayServiceDTO>& record)
{
    if (block_)
        block_(record);
}

void PayServiceCityViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setPageTitle(title());
    waterElGasService_ = WaterElectricityGasService::create();
    waterElGasService_->delegate = std::static_pointer_cast<PayServiceCityViewController>(sharedController());
}

void PayServiceCityViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    displayImageGifOverFlowView(sharedController());
    // Runs on each appearance, so coming back to the page asks for the cities again. The overlay
    // put up just before is taken down by the reply, whether it succeeds or fails.
    waterElGasService_->beginGetRegionInfo(payServiceDto_);
}

void PayServiceCityViewController::getRegionInfoCompleteWithService(
    WaterElectricityGasService& service, bool result, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        auto alert = BBAlertView::initWithStyle(0, std::nullopt, message.value_or(""), nullptr, {},
            platform::Bundle::main().localizedString("Cancel", "", ""),
            platform::Bundle::main().localizedString("Ok", "", ""));
        // The alert may outlive the page, so its block holds the page weakly and does nothing once
        // the page is gone.
        std::weak_ptr<PayServiceCityViewController> weak
            = std::static_pointer_cast<PayServiceCityViewController>(sharedController());
        alert->setConfirmBlock([weak] {
            if (auto self = weak.lock(); self && self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        });
        alert->show();
        return;
    }
    cityInfoArr_ = service.regionList();
    // cityKeys_ must match cityInfoArr_ index for index: headers and index jumps use the letters,
    // rows use the groups. Clearing first keeps a second reply from appending to the old letters.
    cityKeys_.clear();
    for (const auto& group : cityInfoArr_)
        cityKeys_.push_back(group.firstLetter);
    auto table = tableView();
    auto visible = visibleBoundsShowNav(true, false);
    visible.origin.y = 64;
    table->setFrame(visible);
    // Replies can come more than once, but the table is added to the view only the first time.
    if (!table->superview())
        view()->addSubview(table);
    table->reloadData();
}

// With the groups "热门", "A" and "C", the title "C" gives 2 and is remembered; a following "D" has
// no group and stays at 2.
long PayServiceCityViewController::sectionForIndexTitle(const std::string& title)
{
    if (cityKeys_.empty())
        return -1;
    for (std::size_t i = 0; i < cityKeys_.size(); ++i) {
        if (cityKeys_[i] == title) {
            sectionIndex_ = static_cast<long>(i);
            return sectionIndex_;
        }
    }
    // The remembered section can lie past the end once a later reply brings fewer groups: 5
    // remembered with 3 groups gives 2.
    return std::min<long>(sectionIndex_, static_cast<long>(cityKeys_.size()) - 1);
}

// A section out of range does nothing at all, while a row out of range still pops the page, only
// without sending a city.
void PayServiceCityViewController::chooseCity(long section, long row)
{
    if (section < 0 || section >= static_cast<long>(cityInfoArr_.size()))
        return;
    const auto& group = cityInfoArr_[static_cast<std::size_t>(section)];
    if (row >= 0 && row < static_cast<long>(group.citys.size())) {
        const auto& city = group.citys[static_cast<std::size_t>(row)];
        payServiceDto_->cityName = city.cityName;
        payServiceDto_->cityCode = city.cityCode;
        sendObject(payServiceDto_);
    }
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

long PayServiceCityViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return static_cast<long>(cityInfoArr_.size());
}

long PayServiceCityViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    return section >= 0 && section < static_cast<long>(cityInfoArr_.size())
        ? static_cast<long>(cityInfoArr_[static_cast<std::size_t>(section)].citys.size())
        : 0;
}

std::shared_ptr<platform::ui::TableViewCell> PayServiceCityViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "cityCell");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(platform::gfx::Font::systemFontOfSize(14));
    cell->textLabel()->setTextColor(platform::gfx::Color::fromHex(0x333333));
    const auto& group = cityInfoArr_[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < static_cast<long>(group.citys.size()))
        cell->textLabel()->setText(group.citys[static_cast<std::size_t>(indexPath.row)].cityName);
    return cell;
}

std::optional<std::string> PayServiceCityViewController::titleForHeaderInSection(
    platform::ui::TableView&, long section)
{
    if (section < 0 || section >= static_cast<long>(cityKeys_.size()))
        return std::nullopt;
    return cityKeys_[static_cast<std::size_t>(section)];
}

std::vector<std::string> PayServiceCityViewController::sectionIndexTitlesForTableView(
    platform::ui::TableView&)
{
    // The titles are fixed and not taken from cityKeys_, so a letter without cities can be tapped;
    // sectionForIndexTitle settles where that leads.
    std::vector<std::string> titles { "热门" };
    for (char c = 'A'; c <= 'Z'; ++c)
        titles.push_back(std::string(1, c));
    return titles;
}

long PayServiceCityViewController::sectionForSectionIndexTitle(
    platform::ui::TableView&, const std::string& title, long)
{
    return sectionForIndexTitle(title);
}

void PayServiceCityViewController::didSelectRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    chooseCity(indexPath.section, indexPath.row);
}
