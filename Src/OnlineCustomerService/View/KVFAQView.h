#pragma once

#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

// Hears the common question the user tapped.
class KVFAQViewDelegate {
public:
    virtual ~KVFAQViewDelegate() = default;
    virtual void selectFAQString(const std::string& question) = 0;
};

// The chat's common-question panel (176 points high, under the input bar): the "Question" list of the
// resource "OnlineServiceArtificialFAQ", one 44-point row each; a tapped row is deselected and its
// question reported. Main thread.
class KVFAQView : public platform::ui::View,
                  public platform::ui::TableViewDataSource,
                  public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "CellIdentifier";
    static std::shared_ptr<KVFAQView> create(const platform::gfx::Rect& frame);
    // The questions of the resource, in its order; empty when it is missing.
    static std::vector<std::string> artificialQuestions();

    const std::vector<std::string>& questions() const { return questions_; }
    bool isShow() const { return isShow_; }
    void setIsShow(bool show) { isShow_ = show; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    void setDelegate(std::weak_ptr<KVFAQViewDelegate> delegate) { delegate_ = std::move(delegate); }

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    explicit KVFAQView(const platform::gfx::Rect& frame);
    void build();

private:
    std::vector<std::string> questions_;
    bool isShow_ = false;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::weak_ptr<KVFAQViewDelegate> delegate_;
};
