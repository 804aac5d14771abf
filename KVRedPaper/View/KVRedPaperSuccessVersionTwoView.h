#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class LinkLabel;
} // namespace platform::ui

// Version two of a success page: the picture, the title, the guidance text with its one link
// ("我的红包" of a people-count task, "抢红包" of a time task), the secret-code line when a code is
// known, and three inline share buttons whose ways (0 chat picture, 1 micro-blog, 2 copy link) go to
// the block. Built once.
class KVRedPaperSuccessVersionTwoView : public platform::ui::View {
public:
    static std::shared_ptr<KVRedPaperSuccessVersionTwoView> initWithFrame(const platform::gfx::Rect& frame,
        const std::string& title, const std::string& secretCode, long redPaperType,
        const std::string& taskEndTime);

    const std::shared_ptr<platform::ui::LinkLabel>& labguanggao() const { return labguanggao_; }
    // Null without a code.
    const std::shared_ptr<platform::ui::Label>& labCode() const { return labCode_; }
    std::shared_ptr<platform::ui::Button> shareButton(long way) const;
    void setSuccessVersionTwoBlock(std::function<void(long way)> block) { block_ = std::move(block); }

    void setPersonLabguanggaoWithTitle(const std::string& title);
    void setTimeLabguanggaoWithTitle(const std::string& title, const std::string& taskEndTime);
    void shareClick(long tag);

    static constexpr const char* kItemTitles[3] = { "微信", "新浪微博", "复制链接" };

protected:
    explicit KVRedPaperSuccessVersionTwoView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build(const std::string& title, const std::string& secretCode, long redPaperType,
        const std::string& taskEndTime);

    std::shared_ptr<platform::ui::LinkLabel> labguanggao_;
    std::shared_ptr<platform::ui::Label> labCode_;
    std::shared_ptr<platform::ui::Button> buttons_[3];
    std::function<void(long way)> block_;
};
