#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class View;
} // namespace platform::ui
class KVAdvertiseView;

// The advert row of the home and life tabs: the carousel over a default picture that shows while
// there is no advert, between two 0.5-point hairlines. The page sets itself as the carousel's delegate
// and hands it the list each time it shows the row. Main thread.
class KVHomeBannerTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVHomeBannerTableViewCellIdentifier";
    static std::shared_ptr<KVHomeBannerTableViewCell> create(
        const std::string& reuseIdentifier = kIdentifier);

    const std::shared_ptr<KVAdvertiseView>& myAdView() const { return myAdView_; }
    const std::shared_ptr<platform::ui::ImageView>& defaultImageView() const { return defaultImageView_; }
    double topLineHeight() const;
    double bottomLineHeight() const;

protected:
    explicit KVHomeBannerTableViewCell(const std::string& reuseIdentifier);
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::shared_ptr<KVAdvertiseView> myAdView_;
    std::shared_ptr<platform::ui::ImageView> defaultImageView_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};
