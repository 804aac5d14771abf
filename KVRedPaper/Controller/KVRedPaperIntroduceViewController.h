#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class TableView;
}

// How the red-packet tasks are played: four picture rows (`arrpic`, in row order) of 115 points on
// #FFF7E3, each opening its topic page with `num` = the row. The bar turns #F15641 before the page
// appears.
class KVRedPaperIntroduceViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperIntroduceViewController> create();

    const std::shared_ptr<platform::ui::TableView>& table() const { return table_; }
    const std::vector<std::string>& arrpic() const { return arrpic_; }
    // Pushes the topic of a row, animated.
    void openTopic(long row);

    static constexpr const char* kTitle = "玩法介绍";
    static constexpr const char* kPageName = "拼手气首页-玩法介绍-玩法介绍";
    static constexpr double kRowHeight = 115;

protected:
    KVRedPaperIntroduceViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void addTableView();

    std::shared_ptr<platform::ui::TableView> table_;
    std::vector<std::string> arrpic_;
};
