#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {

class Button;
class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// One row of a table: a content view holding the image, text and detail labels laid out for the
// style, an accessory at the right, background and selected-background views, and a separator
// line along the bottom. Cells are reused by identifier; prepareForReuse runs before reuse.
class TableViewCell : public View {
public:
    static std::shared_ptr<TableViewCell> create(
        TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // Absent for the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellAccessoryType editingAccessoryType() const { return editingAccessoryType_; }
    void setEditingAccessoryType(TableViewCellAccessoryType type)
    {
        editingAccessoryType_ = type;
        setNeedsDisplay();
    }
    // Whether its accessory is drawn in the tint colour (which it may inherit from the views above).
    bool drawsWithTint() const;

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);

    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    // A plain grey view is used when none is set and the selection style shows one.
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    gfx::EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(gfx::EdgeInsets inset)
    {
        separatorInset_ = inset;
        setNeedsLayout();
    }
    long indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(long level)
    {
        indentationLevel_ = level;
        setNeedsLayout();
    }
    double indentationWidth() const { return indentationWidth_; }
    void setIndentationWidth(double width)
    {
        indentationWidth_ = width;
        setNeedsLayout();
    }
    bool showsReorderControl() const { return showsReorderControl_; }
    void setShowsReorderControl(bool shows) { showsReorderControl_ = shows; }

    // Cleans up before the cell is handed out again by the table.
    virtual void prepareForReuse();

    std::string displayedText() const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    // Set by the table: whether and how the bottom separator shows.
    void setSeparatorHidden(bool hidden);
    void setSeparatorColor(gfx::Color color);
    // The red confirmation button of swipe-to-delete (absent when not shown).
    std::shared_ptr<Button> deleteConfirmationButton() const { return deleteButton_; }
    void showDeleteConfirmation(const std::string& title, std::function<void()> onDelete);
    void hideDeleteConfirmation();

protected:
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);
    void layoutSubviews() override;
    void install();

private:
    double accessoryWidth() const;
    double accessoryExtent() const;
    void updateSelectionViews();

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> separator_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellAccessoryType editingAccessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> defaultSelectedBackground_;
    gfx::EdgeInsets separatorInset_ { 0, 15, 0, 0 };
    long indentationLevel_ = 0;
    double indentationWidth_ = 10;
    bool showsReorderControl_ = false;
    std::shared_ptr<Button> deleteButton_;
};

} // namespace platform::ui
