#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>

// A strip that shows one of its pages at a time and turns to the next every `duration` seconds of the
// clock, back to the first after the last. The pages come from a count and a page callback. Its timer
// stops when the strip is freed.
class WQAutoSlideView : public platform::ui::View {
public:
    static std::shared_ptr<WQAutoSlideView> create(const platform::gfx::Rect& frame, double duration);
    ~WQAutoSlideView() override;

    void setPages(long count, std::function<std::shared_ptr<platform::ui::View>(long index)> page);
    long currentPage() const { return current_; }
    long pageCount() const { return count_; }

protected:
    WQAutoSlideView(const platform::gfx::Rect& frame, double duration);

private:
    void show(long index);
    void stop();

    double duration_;
    long count_ = 0;
    long current_ = 0;
    std::function<std::shared_ptr<platform::ui::View>(long)> page_;
    std::shared_ptr<platform::ui::View> shown_;
    std::optional<platform::TimerId> timer_;
};
