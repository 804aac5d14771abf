#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class Label;
class TableView;

// The section-index strip of a table view: the data source's index titles in a narrow column at the
// right edge of what the table shows. A finger down on it, and every title it then moves over, jumps
// the table to the section the data source answers for that title; dragging on the strip never
// scrolls the table itself.
class TableViewIndex : public View {
public:
    static constexpr double kWidth = 15;
    static std::shared_ptr<TableViewIndex> create(std::weak_ptr<TableView> table);

    const std::vector<std::string>& titles() const { return titles_; }
    void setTitles(std::vector<std::string> titles);
    // The title index under a point of the strip, clamped to the titles; -1 without titles.
    long indexAtPoint(gfx::Point point) const;
    // The centre of a title's place in the strip, in the strip's coordinates.
    gfx::Point centerOfTitle(long index) const;

    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

protected:
    explicit TableViewIndex(std::weak_ptr<TableView> table);
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    double rowHeight() const;
    double firstTop() const;
    void choose(gfx::Point point);

    std::weak_ptr<TableView> table_;
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<Label>> labels_;
    long lastIndex_ = -1;
};

} // namespace platform::ui
