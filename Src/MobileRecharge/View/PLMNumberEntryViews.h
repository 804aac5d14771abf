/*
 * Declares the list views a number-entry page shows: a drop-down of earlier numbers and a table of
 * near-miss candidates, each with its own row type. The drop-down is its table's data source and
 * delegate, and it turns to a weakly held PLMDropDownMenuDelegate for the content of its rows. The
 * near-miss table works the other way round: it keeps its own records, supplies its own cells and
 * holds a block for its footer button. Both cell types and both list views have non-public
 * constructors, so instances come from the static factories as shared pointers.
 */
#pragma once

#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// A forward declaration is enough because the type is used here only by reference and through
// shared_ptr. Code that reads a record's members has to include its definition.
class PLMPhonenumberToleranceDTO;

// Rows of the history drop-down; each answer is optional (no height 0, no cell a blank one, no
// reaction to a tap).
class PLMDropDownMenuDelegate {
public:
    virtual ~PLMDropDownMenuDelegate() = default;
    // Implementers must match these names letter for letter. A method spelt differently and not
    // marked `override` would still compile, and the default here would stay in effect.
    virtual std::optional<double> dropDownMenuHeghtForRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::shared_ptr<platform::ui::TableViewCell> dropDownMenuCellForRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath&)
    {
        return nullptr;
    }
    virtual void dropDownMenuDidSelectRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath&)
    {
    }
};

// A list laid over a host view: one section of `rows` rows, filled through the delegate. Shown at a
// frame's origin and width (its own height kept), removed again by dismissMenuWithAnimation.
class PLMDropDownMenuViewController : public platform::ui::ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
public:
    // The private constructor makes this the way to get a menu, so each one is owned by a
    // shared_ptr from the start.
    static std::shared_ptr<PLMDropDownMenuViewController> initWithSuperView(
        std::shared_ptr<platform::ui::View> superView, const platform::gfx::Rect& frame);
    // Held weakly, so the menu does not keep its delegate alive. The caller needs another owner
    // for it, or the pointer expires at once.
    void setDelegate(std::weak_ptr<PLMDropDownMenuDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::TableView>& dropDownMenuView();
    long rows() const { return rows_; }
    // The caller states the count, because the delegate interface has no method that asks for one.
    // It has to agree with the rows the delegate can really fill.
    void reloadDataWithNumberOfRowAndSection(long rows);
    void displayMenuAtFrame(const platform::gfx::Rect& frame, long animation);
    void dismissMenuWithAnimation(long animation);
    bool isShown() const;

    // The section argument is ignored, which fits a list of one section; with more sections each
    // would report the same count.
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return rows_; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    PLMDropDownMenuViewController() = default;
    // A shared pointer, so a host view stored here stays alive as long as the menu holds it.
    std::shared_ptr<platform::ui::View> superView_;
    std::weak_ptr<PLMDropDownMenuDelegate> delegate_;
    std::shared_ptr<platform::ui::TableView> dropDownMenuView_;
    long dropDownMenuViewStyle_ = 1;
    // Zero until a count is given, so a table that asks early gets an empty list and requests no
    // cells.
    long rows_ = 0;
};

class PLMMobileDropCell;
// Receives the cell whose number is to be deleted. Despite the method's name no index is passed,
// and the cell stores none, so the receiver has to find the row from the cell.
class deletePhoNumberDelegate {
public:
    virtual ~deletePhoNumberDelegate() = default;
    virtual void deletePhoneNumberAtIndex(PLMMobileDropCell& cell) = 0;
};

// A history row: the number (grouped 3-4-4 when it has 11 characters), its remark, a delete button.
class PLMMobileDropCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KVDropDownCell";
    static std::shared_ptr<PLMMobileDropCell> create();
    // For example, 13800001234 has 11 characters and is grouped as 138, 0000 and 1234. Text of
    // another length does not get this grouping.
    void setCellPhoneNum(const std::string& number, const std::string& remark);
    void setDelegate(std::weak_ptr<deletePhoNumberDelegate> delegate) { delegate_ = std::move(delegate); }
    void deletePhoneNumber();
    const std::shared_ptr<platform::ui::Label>& phonenumLabel() const { return phonenumLabel_; }
    const std::shared_ptr<platform::ui::Label>& attributionLabel() const { return attributionLabel_; }
    const std::shared_ptr<platform::ui::Button>& deleteBtn() const { return deleteBtn_; }

private:
    PLMMobileDropCell();
    void build();
    std::shared_ptr<platform::ui::Label> phonenumLabel_;
    std::shared_ptr<platform::ui::Label> attributionLabel_;
    std::shared_ptr<platform::ui::Button> deleteBtn_;
    std::weak_ptr<deletePhoNumberDelegate> delegate_;
};

// A near-miss row: the candidate's digits, those at the differing positions red, and the name.
class PLMPhonerFuzzyMatchCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PLMPhonerFuzzyMatchCellReuseIdentifier";
    static std::shared_ptr<PLMPhonerFuzzyMatchCell> create();
    void setupCellWithDTO(const PLMPhonenumberToleranceDTO& record);
    const std::shared_ptr<platform::ui::Label>& phonenumLabel() const { return phonenumLabel_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }

private:
    PLMPhonerFuzzyMatchCell();
    std::shared_ptr<platform::ui::Label> phonenumLabel_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
};

// The prompt "    您可能输错号码，是否更换为" over the near misses, with "不更换" below them; its own data
// source, the page its delegate.
class PLMPhonerFuzzyMatchView : public platform::ui::TableView, public platform::ui::TableViewDataSource {
public:
    static constexpr const char* kPrompt = "    您可能输错号码，是否更换为";
    // The vector is taken by value, so a caller can move its list in. The shared pointers keep the
    // records alive while the view holds them.
    static std::shared_ptr<PLMPhonerFuzzyMatchView> create(
        const platform::gfx::Rect& frame, std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> items);
    const std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>>& items() const { return items_; }
    void reloadWithData(std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> items);
    // The view owns the block. A block that captures a shared_ptr to this view would keep it alive
    // for good, so capture it weakly.
    void setNoReplaceBtnBlock(std::function<void(platform::ui::Button&)> block)
    {
        noReplaceBtnBlock_ = std::move(block);
    }
    const std::shared_ptr<platform::ui::Button>& noReplaceButton() const { return noReplaceButton_; }
    void onFooterBtnClicked(platform::ui::Button& button);

    // Reads items_ directly, so the vector and the table must change together: new items without a
    // reload would leave the table working with the old count.
    long numberOfRowsInSection(platform::ui::TableView&, long) override
    {
        return static_cast<long>(items_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    explicit PLMPhonerFuzzyMatchView(const platform::gfx::Rect& frame);
    void build();
    std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> items_;
    std::function<void(platform::ui::Button&)> noReplaceBtnBlock_;
    std::shared_ptr<platform::ui::Button> noReplaceButton_;
};
