#pragma once

#include "Platform/UI/Control.h"

#include <memory>
#include <optional>

namespace platform::ui {

// A row of dots, one per page, the current one filled. A tap on the right half goes a page on,
// on the left half a page back, and sends value changed when the page changed. With
// hidesForSinglePage it neither draws nor takes touches while there is one page or none.
class PageControl : public Control {
public:
    static std::shared_ptr<PageControl> create(const gfx::Rect& frame = {});

    long numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(long pages);
    long currentPage() const { return currentPage_; }
    // Clamped to the pages there are.
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    // When set, a tap changes currentPage but the dots show the old page until updateCurrentPageDisplay.
    bool defersCurrentPageDisplay() const { return defersDisplay_; }
    void setDefersCurrentPageDisplay(bool defers) { defersDisplay_ = defers; }
    void updateCurrentPageDisplay() { displayedPage_ = currentPage_; }
    long displayedPage() const { return displayedPage_; }

    std::optional<gfx::Color> pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(std::optional<gfx::Color> color) { pageTint_ = color; }
    std::optional<gfx::Color> currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<gfx::Color> color) { currentTint_ = color; }

    gfx::Size sizeForNumberOfPages(long pages) const;
    gfx::Size sizeThatFits(gfx::Size size) const override
    {
        (void)size;
        return sizeForNumberOfPages(numberOfPages_);
    }
    bool pointInside(gfx::Point point, const Event* event) const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

protected:
    explicit PageControl(const gfx::Rect& frame);
    void endTracking(const Touch& touch, const Event& event) override;

private:
    bool hiddenForSinglePage() const { return hidesForSinglePage_ && numberOfPages_ <= 1; }

    long numberOfPages_ = 0;
    long currentPage_ = 0;
    long displayedPage_ = 0;
    bool hidesForSinglePage_ = false;
    bool defersDisplay_ = false;
    std::optional<gfx::Color> pageTint_;
    std::optional<gfx::Color> currentTint_;
};

} // namespace platform::ui
