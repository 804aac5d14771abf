#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <string>

// A table data source driven by an array: one row per item in every section, each cell dequeued
// under `cellIdentifier` (the table needs a cell factory registered under it) and filled by the
// configuration call-back with its item. It must be made with its items (no plain initialiser).
class CommonTableViewDataSource : public platform::ui::TableViewDataSource {
public:
    using ConfigureCellBlock
        = std::function<void(platform::ui::TableViewCell& cell, const platform::Value& item)>;

    static std::shared_ptr<CommonTableViewDataSource> initWithItems(
        platform::Value items, std::string cellIdentifier, ConfigureCellBlock configureCellBlock);

    const platform::Value& items() const { return items_; }
    void setItems(platform::Value items) { items_ = std::move(items); }
    const std::string& cellIdentifier() const { return cellIdentifier_; }
    void setCellIdentifier(std::string identifier) { cellIdentifier_ = std::move(identifier); }
    const ConfigureCellBlock& configureCellBlock() const { return configureCellBlock_; }
    void setConfigureCellBlock(ConfigureCellBlock block) { configureCellBlock_ = std::move(block); }

    // The item of the row, whatever the section; null past the end.
    platform::Value itemAtIndexPath(const platform::ui::IndexPath& indexPath) const;

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    CommonTableViewDataSource() = default;

    platform::Value items_;
    std::string cellIdentifier_;
    ConfigureCellBlock configureCellBlock_;
};
