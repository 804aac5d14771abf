#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class PageControl;
} // namespace platform::ui
class KVOnlineEmojiDTO;

// Hears the three-digit name of a tapped emoji ("001" ... "063").
class KVOnlineEmojiViewDelegate {
public:
    virtual ~KVOnlineEmojiViewDelegate() = default;
    virtual void selectEmojiName(const std::string& emojiName) = 0;
};

// The chat's emoji panel: 62 emoji buttons (001-006 and 008-063) on four horizontally paged pages of
// three rows of six (18, 18, 18 and 8), with a page indicator. A tap hands the emoji's name to the
// delegate; the panel inserts nothing into any text. Loaded from the interface file
// "KVOnlineEmojiView". Main thread.
class KVOnlineEmojiView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
public:
    static constexpr const char* kInterfaceName = "KVOnlineEmojiView";
    static constexpr int kPages = 4;
    static constexpr int kPerPage = 18;
    static constexpr int kEmojiCount = 62;
    static constexpr long kTagBase = 1000;

    // The first object of the interface file, built (awakeFromNib has run).
    static std::shared_ptr<KVOnlineEmojiView> loadFromInterface();

    // The name number of slot j of page i: k = 18 i + j, then k + 1 up to k = 5, else k + 2 (007 is
    // not used); 0 when the slot holds no emoji.
    static int emojiNumber(int page, int slot);
    static std::string emojiName(int number);
    // The frame of slot j of page i on a screen of the width.
    static platform::gfx::Rect itemFrame(int page, int slot, double screenWidth);

    platform::gfx::Size itemSize() const { return itemSize_; }
    double insetH() const { return insetH_; }
    double insetV() const { return insetV_; }
    long currentPage() const { return currentPage_; }
    bool isShow() const { return isShow_; }
    void setIsShow(bool show) { isShow_ = show; }
    const std::shared_ptr<KVOnlineEmojiDTO>& emojiDTO() const { return emojiDTO_; }
    std::shared_ptr<platform::ui::ScrollView> myScrollView() const { return myScrollView_.lock(); }
    std::shared_ptr<platform::ui::PageControl> myPageControl() const { return myPageControl_.lock(); }
    void setDelegate(std::weak_ptr<KVOnlineEmojiViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void buttonAction(platform::ui::Button& button);
    void pageTurned();
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

protected:
    explicit KVOnlineEmojiView(const platform::gfx::Rect& frame);
    void awakeFromNib();

private:
    std::shared_ptr<KVOnlineEmojiDTO> emojiDTO_;
    platform::gfx::Size itemSize_;
    double insetH_ = 0;
    double insetV_ = 5;
    long currentPage_ = 0;
    bool isShow_ = false;
    std::weak_ptr<platform::ui::ScrollView> myScrollView_;
    std::weak_ptr<platform::ui::PageControl> myPageControl_;
    std::weak_ptr<KVOnlineEmojiViewDelegate> delegate_;
};
