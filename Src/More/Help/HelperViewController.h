#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
}

// The FAQ page: the questions of one of the app's FAQ lists (by `documentType`, 0-5: "CommonFAQ",
// "AccountFAQ", "ChengYuanFAQ", "LifeAPPFAQ", "ScreenInsuranceFAQ", "PaymentCodeFAQ"; any other type
// is empty), one answer unfolded at a time under its question. Opened from a fund purchase, the fifth
// answer starts open. Openers set the type (and their own title) before the page loads; pages that
// reach it by class name find it registered as "HelperViewController".
class HelperViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "HelperViewController";
    static std::shared_ptr<HelperViewController> create();
    static void registerClass();
    // The list file of a document type, or empty.
    static std::string documentFileName(long documentType);

    long documentType() const { return documentType_; }
    void setDocumentType(long type) { documentType_ = type; }
    bool isFromFundPurchase() const { return isFromFundPurchase_; }
    void setIsFromFundPurchase(bool from) { isFromFundPurchase_ = from; }

    const std::vector<std::string>& questionsList() const { return questionsList_; }
    const std::vector<std::string>& answerList() const { return answerList_; }
    long countCellHeight() const { return countCellHeight_; }
    std::optional<long> selectIndexPath() const { return selectIndexPath_; }
    const std::shared_ptr<platform::ui::View>& footView() const { return footView_; }

    void initDocumentContent();
    // q(i) and a(i): the measured heights of question and answer i.
    double questionHeight(long row) const;
    double answerHeight(long row) const;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override
    {
        return (void)tableView, 1;
    }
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
    HelperViewController();
    void viewDidLoad() override;

private:
    void setFooterHeight(double height);
    double extraAnswerHeight(long row) const;

    long documentType_ = 0;
    bool isFromFundPurchase_ = false;
    std::vector<std::string> questionsList_;
    std::vector<std::string> answerList_;
    long countCellHeight_ = 30;
    std::optional<long> selectIndexPath_;
    int xpoint_ = 0;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::ImageView> footbgImageView_;
};
