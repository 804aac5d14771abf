#pragma once

#include "Platform/UI/Label.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

// A label whose attributed text carries links (the "link" attribute of ranges): a tap that ends on
// linked text hands the link to the handler; taps elsewhere do nothing. Laid out as the label draws it
// (its width, line limit and alignment, centred vertically).
class LinkLabel : public Label {
public:
    static std::shared_ptr<LinkLabel> create(const gfx::Rect& frame = {});

    void setLinkTapHandler(std::function<void(const std::string& link)> handler)
    {
        handler_ = std::move(handler);
    }
    // The link under a point of the label's bounds, when there is one.
    std::optional<std::string> linkAtPoint(gfx::Point point) const;

    void touchesEnded(const TouchSet& touches, const Event& event) override;

protected:
    explicit LinkLabel(const gfx::Rect& frame);

private:
    std::function<void(const std::string& link)> handler_;
};

} // namespace platform::ui
