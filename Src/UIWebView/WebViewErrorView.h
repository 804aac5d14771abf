#pragma once

#include "Platform/UI/View.h"

// The page-not-available view laid over a web page that cannot load: the picture "webViewError" and
// the two lines "请检查您的手机是否联网" and "点击屏幕重新加载". Its owner adds the tap that reloads.
class WebViewErrorView : public platform::ui::View {
public:
    static std::shared_ptr<WebViewErrorView> create(const platform::gfx::Rect& frame);
    void creatView();

protected:
    explicit WebViewErrorView(const platform::gfx::Rect& frame);
};
