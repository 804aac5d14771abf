#include "Src/CardManagement/Controller/OpenFastBankListViewController.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/OpenFastCheckCardNumService.h"
#include "Src/CardManagement/View/OpenFastBankListCell.h"

#include <algorithm>

using namespace platform;

std::shared_ptr<OpenFastBankListViewController> OpenFastBankListViewController::create()
{
    return std::shared_ptr<OpenFastBankListViewController>(new OpenFastBankListViewController());
}

void OpenFastBankListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Set after the base set-up, so the page keeps no analytics page name.
    setTitle("银行列表");
    view()->setBackgroundColor(gfx::Color::fromHex(0xEDEDED));
    for (auto& groups : myCardArr_)
        groups.clear();
    for (auto& keys : myCardArrAllKey_)
        keys.clear();
    indexList_.clear();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        indexList_.push_back(std::string(1, letter));

    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto self = std::static_pointer_cast<OpenFastBankListViewController>(sharedController());
    if (isDepositCard_) {
        segmentIndex_ = 1;
        segmentView_ = KVSegmentView::initWithTitles({ "储蓄卡" });
    } else {
        segmentIndex_ = 0;
        segmentView_ = KVSegmentView::initWithTitles({ "信用卡", "储蓄卡" });
    }
    segmentView_->setFrame({ 5, 79, screen.width - 10, 35 });
    segmentView_->setDelegate(self);
    view()->addSubview(segmentView_);

    myTableView_
        = ui::TableView::create({ 0, 129, screen.width, screen.height - 129 }, ui::TableViewStyle::Grouped);
    myTableView_->setContentInset({ 0, 0, 0, 0 });
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    myTableView_->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    myTableView_->setBackgroundColor(gfx::Color::clearColor());
    myTableView_->registerCellFactory(OpenFastBankListCell::kReuseIdentifier,
        []() -> std::shared_ptr<ui::TableViewCell> { return OpenFastBankListCell::create(); });
    myTableView_->setDataSource(self);
    myTableView_->setDelegate(self);
    view()->addSubview(myTableView_);

    queryBankCardListRequest();
}

void OpenFastBankListViewController::queryBankCardListRequest()
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<OpenFastBankListViewController> weak
        = std::static_pointer_cast<OpenFastBankListViewController>(sharedController());
    OpenFastCheckCardNumService::queryOpenFastBankCardList(
        isDepositCard_,
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page->sharedController());
            page->parseBankListInfo(reply);
            page->myTableView_->reloadData();
        },
        [weak](long, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page->sharedController());
            presentSheet(page->sharedController(),
                message && !CardManagementText::isNullLike(*message) ? *message : std::string("未知错误"),
                200);
        });
}

void OpenFastBankListViewController::parseBankListInfo(const Value& reply)
{
    static const char* const kMaps[] = { "creditRcsInfoList", "debitRcsInfoList" };
    for (std::size_t kind = 0; kind < 2; ++kind) {
        const Value& map = reply[kMaps[kind]];
        if (!map.isDictionary())
            continue;
        std::vector<std::string> keys;
        for (const auto& [key, value] : map.dictionaryItems())
            keys.push_back(key);
        std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
            return Text::compare(a, b, Text::NumericSearch) == ComparisonResult::Ascending;
        });
        for (const auto& key : keys) {
            std::vector<Value> banks;
            const Value& group = map[key];
            // A group that is not a list holds no banks.
            if (group.isArray())
                for (std::size_t i = 0; i < group.size(); ++i)
                    banks.push_back(group[i]);
            myCardArrAllKey_[kind].push_back(key);
            myCardArr_[kind].push_back(std::move(banks));
        }
    }
}

void OpenFastBankListViewController::segmentView(KVSegmentView&, long index)
{
    segmentIndex_ = index == 1 ? 1 : 0;
    if (myTableView_)
        myTableView_->reloadData();
}

const std::vector<std::vector<Value>>& OpenFastBankListViewController::shownGroups() const
{
    return myCardArr_[static_cast<std::size_t>(segmentIndex_)];
}

long OpenFastBankListViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<long>(shownGroups().size());
}

long OpenFastBankListViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    const auto& groups = shownGroups();
    if (section < 0 || section >= static_cast<long>(groups.size()))
        return 0;
    return static_cast<long>(groups[static_cast<std::size_t>(section)].size());
}

std::optional<std::string> OpenFastBankListViewController::titleForHeaderInSection(
    ui::TableView&, long section)
{
    const auto& keys = myCardArrAllKey_[static_cast<std::size_t>(segmentIndex_)];
    if (section < 0 || section >= static_cast<long>(keys.size()))
        return std::nullopt;
    return keys[static_cast<std::size_t>(section)];
}

std::shared_ptr<ui::View> OpenFastBankListViewController::viewForHeaderInSection(
    ui::TableView& tableView, long section)
{
    auto bar = ui::View::create({ 0, 0, tableView.bounds().size.width, 22 });
    bar->setBackgroundColor(gfx::Color::fromHex(0xF6F6F6));
    auto label = ui::Label::create({ 10, 0, tableView.bounds().size.width - 20, 22 });
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setText(titleForHeaderInSection(tableView, section).value_or(""));
    bar->addSubview(label);
    return bar;
}

long OpenFastBankListViewController::sectionForSectionIndexTitle(
    ui::TableView&, const std::string& title, long)
{
    const auto& keys = myCardArrAllKey_[static_cast<std::size_t>(segmentIndex_)];
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == title) {
            sectionIndex_ = static_cast<long>(i);
            return sectionIndex_;
        }
    // The stored section may come from the other kind's groups: never answer past the shown ones.
    if (keys.empty())
        return 0;
    return std::min(sectionIndex_, static_cast<long>(keys.size()) - 1);
}

std::string OpenFastBankListViewController::limitText(const Value& bank)
{
    const std::string perPayment = CardManagementText::replyText(bank, "transactionLimit");
    const std::string perDay = CardManagementText::replyText(bank, "dayLimit");
    if (perPayment.empty() || perDay.empty())
        return {};
    return perPayment + "元/笔，" + perDay + "元/日";
}

std::shared_ptr<ui::TableViewCell> OpenFastBankListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<OpenFastBankListCell>(
        tableView.dequeueReusableCellWithIdentifier(OpenFastBankListCell::kReuseIdentifier, indexPath));
    if (!cell)
        cell = OpenFastBankListCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const Value& bank
        = shownGroups()[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
    const std::string icon = CardManagementText::replyText(bank, "iconUrl");
    cell->bankLogoImageView()->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
    cell->bankNameCnLabel()->setText(CardManagementText::replyText(bank, "bankNameCn"));
    cell->limitAmountLabel()->setText(limitText(bank));
    return cell;
}

void OpenFastBankListViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path)
{
    // The list is for reading: a tap selects nothing.
    tableView.deselectRowAtIndexPath(path, true);
}
