#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
}

// Told which shortcut of the home header was tapped: 0 scan, 1 payment code, 2 bank cards.
class KVHomeTopTableViewCellDelegate {
public:
    virtual ~KVHomeTopTableViewCellDelegate() = default;
    virtual void tapHomeTopCellButtonWithType(int type) = 0;
};

// The bar of three shortcut buttons in the home page's header, tagged 100, 101 and 102; a tap reports
// the tag less 100 to the delegate, and nothing while there is none. Main thread.
class KVHomeTopTableViewCell : public platform::ui::View {
public:
    static std::shared_ptr<KVHomeTopTableViewCell> create(const platform::gfx::Rect& frame);

    void setDelegate(std::weak_ptr<KVHomeTopTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // The button with the tag (100 to 102).
    std::shared_ptr<platform::ui::Button> buttonWithTag(long tag) const;
    void buttonAction(platform::ui::Button& sender);

protected:
    explicit KVHomeTopTableViewCell(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::weak_ptr<KVHomeTopTableViewCellDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> buttons_[3];
};
