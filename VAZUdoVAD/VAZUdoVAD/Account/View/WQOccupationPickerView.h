#pragma once

#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class WQCannotPerfrormActionTextField;

// One occupation row of the sheet.
class WQOccupationDisplayCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<WQOccupationDisplayCell> create(const std::string& reuseIdentifier);
    const std::shared_ptr<platform::ui::Label>& categoryLabel() const { return categoryLabel_; }
    void layoutSubviews() override;

protected:
    explicit WQOccupationDisplayCell(const std::string& reuseIdentifier);

private:
    std::shared_ptr<platform::ui::Label> categoryLabel_;
};

// The "选择职业" sheet over the whole window with the eleven fixed occupations. A row hands its text
// on, the close button hands on nothing; the dimmed background does not close it.
class WQOccupationPickerView : public platform::ui::View,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
public:
    static std::shared_ptr<WQOccupationPickerView> create();
    static const std::vector<std::string>& occupations();

    const std::vector<std::string>& dataList() const { return dataList_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    void setConfirmHandler(std::function<void(const std::optional<std::string>&)> handler)
    {
        confirmHandler_ = std::move(handler);
    }
    void show();
    void hide();
    void closeAction();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override
    {
        return static_cast<long>(dataList_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;

protected:
    WQOccupationPickerView();

private:
    void build();

    std::shared_ptr<platform::ui::View> backgroundView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> titleView_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::vector<std::string> dataList_;
    std::function<void(const std::optional<std::string>&)> confirmHandler_;
};

// The "请选择职业" row: touching it shows the occupation sheet; the row itself never edits.
class WQOccupationInputView : public platform::ui::View, public platform::ui::TextFieldDelegate {
public:
    static std::shared_ptr<WQOccupationInputView> create();
    const std::shared_ptr<WQCannotPerfrormActionTextField>& professionInputfeild() const
    {
        return professionInputfeild_;
    }
    const std::shared_ptr<WQOccupationPickerView>& pickerView() const { return pickerView_; }
    bool textFieldShouldBeginEditing(platform::ui::TextField&) override;

protected:
    WQOccupationInputView();
    void layoutSubviews() override;

private:
    std::shared_ptr<WQCannotPerfrormActionTextField> professionInputfeild_;
    std::shared_ptr<WQOccupationPickerView> pickerView_;
};
