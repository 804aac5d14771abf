#pragma once

#include "Platform/UI/CollectionReusableView.h"
#include "Platform/UI/CollectionViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class PatternTextField;
} // namespace platform::ui

class PLMParDTO;

// The top-up page's section header: the number field (grouped 3-4-4 by its pattern), the contacts
// button and the tip line under the number. The page keeps one header and wires it.
class PLMInputPhoneNumberView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kPhonePattern = "^(\\d{3}(?: )){1}(\\d{4}(?: )){2}$";
    static std::shared_ptr<PLMInputPhoneNumberView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::PatternTextField>& phoneNumber() const { return phoneNumber_; }
    const std::shared_ptr<platform::ui::Button>& addressBookBtn() const { return addressBookBtn_; }
    const std::shared_ptr<platform::ui::Label>& phoneTip() const { return phoneTip_; }

private:
    explicit PLMInputPhoneNumberView(const platform::gfx::Rect& frame);
    void build();
    std::shared_ptr<platform::ui::PatternTextField> phoneNumber_;
    std::shared_ptr<platform::ui::Button> addressBookBtn_;
    std::shared_ptr<platform::ui::Label> phoneTip_;
    std::shared_ptr<platform::ui::ImageView> topLine_;
    std::shared_ptr<platform::ui::ImageView> bottomLine_;
};

// One face value (view type 0: fen shown in yuan) or data pack (view type 1: megabytes as M or G),
// its price line, the discount and selected marks, "暂无" for a face value not available.
class PLMParCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PLMParCollectionViewCell";
    static std::shared_ptr<PLMParCollectionViewCell> create();

    // "10" and "元" for 1000 fen; "1023" and "M", "1" and "G" for 1024 or 1536 megabytes.
    static std::pair<std::string, std::string> valueParts(const std::string& facePrice, long viewType);
    // The price line of a face value: "暂无", "优惠价%@元", "售价%@元" or empty; always empty for data.
    static std::string tipText(const PLMParDTO& par, long viewType);

    void setParView(const std::shared_ptr<PLMParDTO>& par, long viewType);
    const std::shared_ptr<platform::ui::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& discountImag() const { return discountImag_; }
    const std::shared_ptr<platform::ui::ImageView>& selectedImag() const { return selectedImag_; }

private:
    PLMParCollectionViewCell();
    void build();
    std::shared_ptr<platform::ui::Label> valueLabel_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<platform::ui::ImageView> discountImag_;
    std::shared_ptr<platform::ui::ImageView> selectedImag_;
};

// The credit footer: the top-up button and its tip.
class PLMPhonefarRechargeFooterView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "PLMPhonefarRechargeFooterView";
    static std::shared_ptr<PLMPhonefarRechargeFooterView> create(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::Button>& rechargeBtn() const { return rechargeBtn_; }
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }

private:
    explicit PLMPhonefarRechargeFooterView(const platform::gfx::Rect& frame);
    void build();
    std::shared_ptr<platform::ui::Button> rechargeBtn_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
};

// One pack row of the data footer: type ("全国流量" 1 / "省内流量" 2), price, remark and "购买".
class PLMFlowBuyView : public platform::ui::View {
public:
    static std::shared_ptr<PLMFlowBuyView> create(const platform::gfx::Rect& frame);
    void setSubViewWithParDTO(const PLMParDTO& par, int flowType);
    const std::shared_ptr<platform::ui::Label>& flowTypeLabel() const { return flowTypeLabel_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::ui::Button>& flowBuyBtn() const { return flowBuyBtn_; }

private:
    explicit PLMFlowBuyView(const platform::gfx::Rect& frame);
    void build();
    std::shared_ptr<platform::ui::Label> flowTypeLabel_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<platform::ui::Button> flowBuyBtn_;
};

// The data footer: a row per pack price the selected offer has (tags 1001 and 1002 on the buttons);
// a button reports "140106" or "140107" and calls the block with the pack type.
class PLMFlowBuyFooterView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "PLMFlowBuyFooterView";
    using BtnBlock = std::function<void(int flowType)>;
    static std::shared_ptr<PLMFlowBuyFooterView> create(const platform::gfx::Rect& frame);
    void setSubViewWithParDTO(const std::shared_ptr<PLMParDTO>& par, BtnBlock block);
    void flowBuyBtnAction(long tag);
    const std::shared_ptr<PLMFlowBuyView>& subView1() const { return subView1_; }
    const std::shared_ptr<PLMFlowBuyView>& subView2() const { return subView2_; }

private:
    explicit PLMFlowBuyFooterView(const platform::gfx::Rect& frame);
    std::shared_ptr<PLMFlowBuyView> makeRow(double y, const PLMParDTO& par, int flowType);
    std::shared_ptr<PLMFlowBuyView> subView1_;
    std::shared_ptr<PLMFlowBuyView> subView2_;
    BtnBlock btnBlock_;
};

// The data footer of a number without data business.
class PLMBusinessUnOpenedFooterView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "PLMBusinessUnOpenedFooterView";
    static constexpr const char* kTip = "该号码暂未开通流量充值业务";
    static std::shared_ptr<PLMBusinessUnOpenedFooterView> create(const platform::gfx::Rect& frame);

private:
    explicit PLMBusinessUnOpenedFooterView(const platform::gfx::Rect& frame);
    void build();
};

// The once-per-version guide over the page: dimmed, two pictures under the menu button; any touch
// that ends on it removes it.
class KVMobileRechargeGuideView : public platform::ui::View {
public:
    static std::shared_ptr<KVMobileRechargeGuideView> create();

protected:
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    KVMobileRechargeGuideView();
    void build();
};
