#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQLoadingContentView.h"

#include <memory>

// The payment-result view shown in a progress overlay while a submitted payment is confirmed: a
// white spinner and "支付结果处理中" in one line, 110 x 30 points whatever frame it is given. The spinner
// turns from the start and hides when stopped.
class WQProgressingView : public WQLoadingContentView {
public:
    static std::shared_ptr<WQProgressingView> initWithFrame(const platform::gfx::Rect& frame = {});

protected:
    WQProgressingView();

private:
    void build();
};
