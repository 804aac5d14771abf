#pragma once

#include "Platform/UI/TextView.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// An agreement text under its own centred title, which scrolls with the text.
class PurchaseFunProtocolTextView : public platform::ui::TextView {
public:
    static std::shared_ptr<PurchaseFunProtocolTextView> create(const platform::gfx::Rect& frame);
    void loadProtocolText(const std::string& text, const std::string& title);
    const std::shared_ptr<platform::ui::Label>& protocolTitleLabel() const { return protocolTitleLabel_; }

protected:
    explicit PurchaseFunProtocolTextView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<platform::ui::Label> protocolTitleLabel_;
};

class ProtocolItemsViewDelegate {
public:
    virtual ~ProtocolItemsViewDelegate() = default;
    virtual void tapProtocolItemType(unsigned long type) = 0;
};

// Two tabs, "澄苑" (item 0) and "天弘基金" (item 1), each with an underline shown while it is current,
// over one agreement text. A tap on the other tab tells the delegate; the current tab does nothing.
class ProtocolItemsView : public platform::ui::View {
public:
    static std::shared_ptr<ProtocolItemsView> create(const platform::gfx::Rect& frame);

    unsigned long currentItemType() const { return currentItemType_; }
    void setDelegate(std::weak_ptr<ProtocolItemsViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::Button>& firstBtn() const { return firstBtn_; }
    const std::shared_ptr<platform::ui::Button>& secondBtn() const { return secondBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& firstImageView() const { return firstImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& secondImageView() const { return secondImageView_; }
    const std::shared_ptr<PurchaseFunProtocolTextView>& protocolTextView() const { return protocolTextView_; }

    void selectCashItem();
    void selectFundItem();

protected:
    explicit ProtocolItemsView(const platform::gfx::Rect& frame);

private:
    void build();
    void selectItem(unsigned long type);

    unsigned long currentItemType_ = 0;
    std::weak_ptr<ProtocolItemsViewDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> firstBtn_;
    std::shared_ptr<platform::ui::Button> secondBtn_;
    std::shared_ptr<platform::ui::ImageView> firstImageView_;
    std::shared_ptr<platform::ui::ImageView> secondImageView_;
    std::shared_ptr<PurchaseFunProtocolTextView> protocolTextView_;
};
