#pragma once

#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A one-section table data source over a list of items: each row's cell is dequeued with the one
// identifier (made by `makeCell` when the table has none to reuse) and handed with its item to the
// configure block.
template <class Item> class FundDataSource : public platform::ui::TableViewDataSource {
public:
    using ConfigureBlock = std::function<void(platform::ui::TableViewCell&, const Item&)>;
    using MakeCell = std::function<std::shared_ptr<platform::ui::TableViewCell>()>;

    FundDataSource(
        std::vector<Item> items, std::string cellIdentifier, ConfigureBlock configure, MakeCell makeCell)
        : dataSourceArray_(std::move(items))
        , cellIdentifier_(std::move(cellIdentifier))
        , cellConfigureBlock_(std::move(configure))
        , makeCell_(std::move(makeCell))
    {
    }

    const Item* itemAtIndexPath(const platform::ui::IndexPath& indexPath) const
    {
        const auto row = static_cast<std::size_t>(indexPath.row);
        return indexPath.row >= 0 && row < dataSourceArray_.size() ? &dataSourceArray_[row] : nullptr;
    }

    long numberOfRowsInSection(platform::ui::TableView&, long) override
    {
        return static_cast<long>(dataSourceArray_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override
    {
        auto cell = tableView.dequeueReusableCellWithIdentifier(cellIdentifier_);
        if (!cell)
            cell = makeCell_ ? makeCell_() : platform::ui::TableViewCell::create({}, cellIdentifier_);
        if (const Item* item = itemAtIndexPath(indexPath); item && cellConfigureBlock_)
            cellConfigureBlock_(*cell, *item);
        return cell;
    }

private:
    std::vector<Item> dataSourceArray_;
    std::string cellIdentifier_;
    ConfigureBlock cellConfigureBlock_;
    MakeCell makeCell_;
};
