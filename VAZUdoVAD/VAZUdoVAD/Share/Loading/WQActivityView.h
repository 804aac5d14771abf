#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQLoadingContentView.h"

#include <memory>

// The security-check view shown in a progress overlay while an order is handed to a cashier: the
// payment platform's logo, "正在安全检测..." and a white spinner, 140 x 80 points whatever frame it
// is given. The spinner turns from the start and hides when stopped.
class WQActivityView : public WQLoadingContentView {
public:
    static std::shared_ptr<WQActivityView> initWithFrame(const platform::gfx::Rect& frame = {});

    // The image view with "qav_logo_activity".
    const std::shared_ptr<platform::ui::View>& logoView() const { return logoView_; }

protected:
    WQActivityView();

private:
    void build();

    std::shared_ptr<platform::ui::View> logoView_;
};
