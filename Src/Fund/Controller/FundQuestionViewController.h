#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// "常见问题" of the fund: the questions of the app's "CommonFAQ" list, each a section whose answer opens
// in a row right below it. One answer is open at a time; tapping its question or its text closes it.
class FundQuestionViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "FundQuestionViewController";
    static std::shared_ptr<FundQuestionViewController> create();
    static void registerClass();

    void initQuestionContent();
    const std::vector<std::string>& questionsList() const { return questionsList_; }
    const std::vector<std::string>& answerList() const { return answerList_; }
    // The question whose answer is open, if any.
    std::optional<long> selectIndexPath() const { return selectIndexPath_; }
    static double getStringHeight(const std::string& text, int fontSize);
    static double getAnswerStringHeight(const std::string& text, int fontSize);
    void selectSection(long section);

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    FundQuestionViewController();
    void viewDidLoad() override;

private:
    std::vector<std::string> questionsList_;
    std::vector<std::string> answerList_;
    std::optional<long> selectIndexPath_;
};
