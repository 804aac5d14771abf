#include "KVCommonLibs/KVBase/View/CommonTableViewDataSource.h"

#include "Platform/UI/TableViewCell.h"

std::shared_ptr<CommonTableViewDataSource> CommonTableViewDataSource::initWithItems(
    platform::Value items, std::string cellIdentifier, ConfigureCellBlock configureCellBlock)
{
    std::shared_ptr<CommonTableViewDataSource> source(new CommonTableViewDataSource());
    source->items_ = std::move(items);
    source->cellIdentifier_ = std::move(cellIdentifier);
    source->configureCellBlock_ = std::move(configureCellBlock);
    return source;
}

platform::Value CommonTableViewDataSource::itemAtIndexPath(const platform::ui::IndexPath& indexPath) const
{
    if (!items_.isArray() || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items_.size())
        return platform::Value();
    return items_[static_cast<std::size_t>(indexPath.row)];
}

long CommonTableViewDataSource::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return items_.isArray() ? static_cast<long>(items_.size()) : 0;
}

std::shared_ptr<platform::ui::TableViewCell> CommonTableViewDataSource::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(cellIdentifier_, indexPath);
    if (cell && configureCellBlock_)
        configureCellBlock_(*cell, itemAtIndexPath(indexPath));
    return cell;
}
