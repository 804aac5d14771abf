#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
class Label;
class ScrollView;
} // namespace platform::ui

// One how-to-play topic, `num` 0 to 3 (set before the page loads): secret codes, people-count tasks,
// time tasks, payment limits. A head picture whose height follows the screen mode (none on unknown
// modes), then up to three sections of icon, title and text on #FFF7E3, each text wrapped to its full
// height and the page scrolling down to the last one. Built once, on load.
class KVRedPaperIntroduceDetailViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperIntroduceDetailViewController> create();

    long num() const { return num_; }
    void setNum(long value) { num_ = value; }

    const std::shared_ptr<platform::ui::ScrollView>& scrollBack() const { return scrollBack_; }
    const std::shared_ptr<platform::ui::ImageView>& headImage() const { return headImage_; }
    const std::vector<std::string>& arrFootImage() const { return arrFootImage_; }
    const std::vector<std::string>& arrFootTitle() const { return arrFootTitle_; }
    const std::vector<std::string>& arrFootText() const { return arrFootText_; }
    // The laid-out sections, in order.
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& icons() const { return icons_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& titleLabels() const { return titleLabels_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& textLabels() const { return textLabels_; }

    // The head picture's height for a screen mode in pixels: 220, 200, 170, or 0 on other modes.
    static double headHeightForMode(double pixelWidth, double pixelHeight);

    static constexpr const char* kTitle = "玩法介绍";

protected:
    KVRedPaperIntroduceDetailViewController() = default;
    void viewDidLoad() override;

private:
    void fillTopic();
    void addHeadView();
    void addDetail();

    long num_ = 0;
    std::shared_ptr<platform::ui::ScrollView> scrollBack_;
    std::shared_ptr<platform::ui::ImageView> headImage_;
    std::vector<std::string> arrFootImage_;
    std::vector<std::string> arrFootTitle_;
    std::vector<std::string> arrFootText_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> icons_;
    std::vector<std::shared_ptr<platform::ui::Label>> titleLabels_;
    std::vector<std::shared_ptr<platform::ui::Label>> textLabels_;
};
