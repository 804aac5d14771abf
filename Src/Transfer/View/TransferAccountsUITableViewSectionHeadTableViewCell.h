#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// An entry row of the transfer home: its icon and title by row ("转账到普路摩", "转账到银行卡"), with the
// long and short rules that join the two rows into one block.
class TransferAccountsUITableViewSectionHeadTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TransferAccountsUITableViewSectionHeadTableViewCell";
    static std::shared_ptr<TransferAccountsUITableViewSectionHeadTableViewCell> create();

    const std::shared_ptr<platform::ui::ImageView>& leftImageView() const { return leftImageView_; }
    const std::shared_ptr<platform::ui::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& upLongLineUIImageView() const { return upLong_; }
    const std::shared_ptr<platform::ui::ImageView>& upShortLineUIImageView() const { return upShort_; }
    const std::shared_ptr<platform::ui::ImageView>& bottomLongLineUIImageView() const { return bottomLong_; }
    const std::vector<std::string>& transferAccountsUITableViewSectionHeadNSA() const { return titles_; }
    const std::vector<std::string>& cellLeftImageViewNSA() const { return images_; }
    // The image name the row's icon shows.
    const std::string& leftImageName() const { return leftImageName_; }
    void setCell(const platform::ui::IndexPath& indexPath);

protected:
    TransferAccountsUITableViewSectionHeadTableViewCell();
    void layoutSubviews() override;

private:
    void awakeFromNib();
    std::shared_ptr<platform::ui::ImageView> leftImageView_;
    std::shared_ptr<platform::ui::Label> leftLabel_;
    std::shared_ptr<platform::ui::ImageView> upLong_;
    std::shared_ptr<platform::ui::ImageView> upShort_;
    std::shared_ptr<platform::ui::ImageView> bottomLong_;
    std::vector<std::string> titles_;
    std::vector<std::string> images_;
    std::string leftImageName_;
};
