#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQLoadingContentView.h"

#include <memory>

// The 2.0 loading view: a grey spinner with an optional small grey text 2 points below it, the
// screen's width wide and 32 high whatever frame it is given. Its overlay is clear, so only these show. The
// spinner turns from the start and hides when stopped.
class WQProgressingV2View : public WQLoadingContentView {
public:
    static std::shared_ptr<WQProgressingV2View> initWithFrame(const platform::gfx::Rect& frame = {});

protected:
    WQProgressingV2View();
    void layoutSubviews() override;

private:
    void build();
};
