#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

// The full-page "network is weak" view with a "点击重试" button that calls the owner's block; the owner
// removes the view and loads again.
class KVRedPaperNetworkErrorView : public platform::ui::View {
public:
    using ActionBlock = std::function<void()>;

    static std::shared_ptr<KVRedPaperNetworkErrorView> initWithFrame(
        const platform::gfx::Rect& frame, ActionBlock networkErrorActionBlock);

    const ActionBlock& networkErrorActionBlock() const { return block_; }

protected:
    explicit KVRedPaperNetworkErrorView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build();

    ActionBlock block_;
};
