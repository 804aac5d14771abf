#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class Switch;
} // namespace platform::ui

// The parts of the small no-password payment page: the switch row (its two backgrounds, title and
// switch) and the amount chooser below it (one button and label per limit, at most four, the limit
// text and "保存"). The buttons report their tag (the limit's index, 10 for "保存") to `pressed`. It
// decides nothing itself. Main thread.
class SmallPaySetView : public platform::ui::View {
public:
    static constexpr long kSaveTag = 10;
    static constexpr std::size_t kMaxButtons = 4;
    static std::shared_ptr<SmallPaySetView> create(const platform::gfx::Rect& frame);

    // "使用手机付款≤<yuan>元/笔时，无需输入支付密码".
    static std::string limitText(const std::string& yuan);

    std::function<void(long tag)> pressed;

    const std::shared_ptr<platform::ui::ImageView>& backGroundUPImageView() const { return up_; }
    const std::shared_ptr<platform::ui::ImageView>& cellImageView() const { return cellImage_; }
    const std::shared_ptr<platform::ui::Label>& smallPayTitleLabel() const { return title_; }
    const std::shared_ptr<platform::ui::Switch>& smallPaySwitch() const { return switch_; }
    const std::shared_ptr<platform::ui::View>& footerView() const { return footer_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& payBtnList() const { return buttons_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& payLableList() const { return labels_; }
    const std::shared_ptr<platform::ui::Label>& curentSmallPayLabel() const { return current_; }
    const std::shared_ptr<platform::ui::Button>& saveBtn() const { return save_; }
    const std::vector<std::string>& acuontList() const { return amounts_; }

    // One button and label per limit (the first four); the buttons spread over the footer's width.
    void setAcuontList(std::vector<std::string> amounts);
    // Selects the button of that index (none for -1) and shows its limit text.
    void selectButton(long index);
    void setSaveEnabled(bool enabled);
    // The switch row's look and the chooser follow the switch.
    void showOn(bool on);

protected:
    explicit SmallPaySetView(const platform::gfx::Rect& frame);

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> up_;
    std::shared_ptr<platform::ui::ImageView> cellImage_;
    std::shared_ptr<platform::ui::Label> title_;
    std::shared_ptr<platform::ui::Switch> switch_;
    std::shared_ptr<platform::ui::View> footer_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    std::vector<std::shared_ptr<platform::ui::Label>> labels_;
    std::shared_ptr<platform::ui::Label> current_;
    std::shared_ptr<platform::ui::Button> save_;
    std::vector<std::string> amounts_;
};
