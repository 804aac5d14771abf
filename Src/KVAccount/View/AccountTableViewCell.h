#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A row of the account page: the icon, the title and, for "实名认证", the real-name level at the right;
// separators that close each group. The titles and icons are indexed by the row number the page works
// out from the section, the row and its layout.
class AccountTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AccountTableViewCell";
    static constexpr long kRealNameIndex = 1;
    static std::shared_ptr<AccountTableViewCell> create();

    const std::vector<std::string>& cellLabelName() const { return cellLabelName_; }
    const std::vector<std::string>& cellRightImageName() const { return cellRightImageName_; }
    const std::shared_ptr<platform::ui::Label>& cellUILabel() const { return cellUILabel_; }
    const std::shared_ptr<platform::ui::ImageView>& cellRightUIImageView() const
    {
        return cellRightUIImageView_;
    }
    const std::shared_ptr<platform::ui::Label>& cellRightLb() const { return cellRightLb_; }

    // Fills the row of array index `index`; `identifyFlag` gives "实名认证" its level text.
    void setCellIndex(long index, long identifyFlag);
    // The separators of a row at `row` of a group of `rows` rows.
    void exhibition(long row, long rows);
    // "未实名" for 1, "初级实名" for 2, any other "高级实名".
    static std::string realNameLevelText(long identifyFlag);
    // The row reads as its own title, which sits in a label of its own rather than the text label.
    std::string displayedText() const override;

protected:
    AccountTableViewCell();
    void layoutSubviews() override;

private:
    void build();

    std::vector<std::string> cellLabelName_;
    std::vector<std::string> cellRightImageName_;
    std::shared_ptr<platform::ui::Label> cellUILabel_;
    std::shared_ptr<platform::ui::ImageView> cellRightUIImageView_;
    std::shared_ptr<platform::ui::Label> cellRightLb_;
    std::shared_ptr<platform::ui::View> cellTopLongLineUIImageView_;
    std::shared_ptr<platform::ui::View> cellTopShortLineUIImageVIew_;
    std::shared_ptr<platform::ui::View> cellBottomLongLineUIImageView_;
    std::shared_ptr<platform::ui::View> cellBottomShortLineUIImageView_;
};
