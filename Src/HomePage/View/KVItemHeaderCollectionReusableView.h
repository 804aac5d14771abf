#pragma once

#include "Platform/UI/CollectionReusableView.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The all-apps page's section header: the group title and a 0.5-point bottom line.
class KVItemHeaderCollectionReusableView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kIdentifier = "KVItemHeaderCollectionReusableViewIdentifier";
    static std::shared_ptr<KVItemHeaderCollectionReusableView> create();

    const std::shared_ptr<platform::ui::Label>& titlelabel() const { return titlelabel_; }
    double bottomLineHeight() const { return bottomLineHeight_; }

protected:
    KVItemHeaderCollectionReusableView();
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::shared_ptr<platform::ui::Label> titlelabel_;
    std::shared_ptr<platform::ui::View> bottomLine_;
    double bottomLineHeight_ = 0.5;
};

// The section footer class of the all-apps page, with nothing of its own; the page does not show it.
class KVItemFooterCollectionReusableView : public platform::ui::CollectionReusableView {
public:
    static std::shared_ptr<KVItemFooterCollectionReusableView> create();

protected:
    KVItemFooterCollectionReusableView()
        : CollectionReusableView({})
    {
    }
};
