#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <vector>

class WQProtocolModel;
namespace platform::ui {
class Button;
}

// The line of agreement links above the confirm button, centred. A link opens its agreement in
// WQBankAgreementServiceViewController over the caller's page, only for an http(s) address.
class WQProtocalView : public platform::ui::View {
public:
    static std::shared_ptr<WQProtocalView> initWithFrame(const platform::gfx::Rect& frame);

    const std::vector<std::shared_ptr<WQProtocolModel>>& protocolList() const { return protocolList_; }
    void setProtocolList(std::vector<std::shared_ptr<WQProtocolModel>> list);
    const std::shared_ptr<platform::ui::View>& containtView() const { return containtView_; }
    void goReadprotocol(long index);

protected:
    explicit WQProtocalView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> containtView_;
    std::vector<std::shared_ptr<WQProtocolModel>> protocolList_;
};
