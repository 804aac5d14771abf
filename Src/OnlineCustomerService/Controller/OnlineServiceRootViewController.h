#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

// The customer-service home "客服小澈": two ways in (the robot, tag 1001, and the human agent, tag 1002,
// after its check) and the frequently asked questions: "亲，您有以下问题需要解决么？" with up to 100 hot
// questions of the server, or the app's own list when there are none. A question opens the robot with
// it already asked; the heading row opens nothing. Main thread only.
class OnlineServiceRootViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "OnlineServiceRootViewController";
    static constexpr const char* kTitle = "客服小澈";
    static constexpr const char* kHeading = "亲，您有以下问题需要解决么？";
    static constexpr long kHotQuestionCount = 100;

    static std::shared_ptr<OnlineServiceRootViewController> create();
    static void registerClass();

    const std::vector<std::string>& questions() const { return questions_; }
    void processImagePressedWithViewTag(long tag);
    void intelligentImagePressed();
    void artificialImagePressed();
    void openQuestion(long row);

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    OnlineServiceRootViewController();
    void viewDidLoad() override;

private:
    void getFAQListInfoRequest();
    void openRobot(const std::string& question);

    std::vector<std::string> questions_;
    std::shared_ptr<platform::ui::TableView> questionTable_;
};
