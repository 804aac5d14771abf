#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/OnlineCustomerService/View/RBPhotoView.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::device {
class PhotoAsset;
}

// The photo picker's page-by-page view: one asset a page (its full-screen picture), "n/count" as the
// title, a select mark taking part in the five-photo selection, and a toolbar with the count and "发送".
// Back hands the selected positions to the picker; "发送" hands the selected assets on and closes the
// picker. Only the pages in view hold a photo view; at most two wait for reuse. Main thread only.
class RBPhotoBrowser : public CommonViewController, public RBPhotoViewDelegate {
public:
    using Assets = std::vector<std::shared_ptr<platform::device::PhotoAsset>>;
    using SelectIndexBlock = std::function<void(const std::vector<long>&)>;
    using SelectImageDataBlock = std::function<void(const Assets&)>;
    static constexpr long kTagBase = 1000;
    static constexpr std::size_t kMaxSelection = 5;

    // Display type 0 shows all photos, 1 a preview of the selection; both behave the same. The
    // selection list is shared with the caller and changed in place.
    static std::shared_ptr<RBPhotoBrowser> initWithDataSource(
        Assets assets, long currentIndex, std::shared_ptr<std::vector<long>> selectIndexs, int displayType);

    void setSelectIndexBlock(SelectIndexBlock block) { selectIndexBlock_ = std::move(block); }
    void setSelectImageDataBlock(SelectImageDataBlock block) { selectImageDataBlock_ = std::move(block); }
    const Assets& dataArr() const { return dataArr_; }
    std::size_t currentPhotoIndex() const { return currentPhotoIndex_; }
    const std::vector<long>& selectIndexs() const { return *selectIndexs_; }
    const std::shared_ptr<platform::ui::Button>& selectBtn() const { return selectBtn_; }
    const std::shared_ptr<RBPhotoToolbar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<platform::ui::ScrollView>& photoScrollView() const { return photoScrollView_; }
    std::size_t reusableCount() const { return reusablePhotoViews_.size(); }
    std::vector<std::shared_ptr<RBPhotoView>> visiblePhotoViews() const;
    bool isFullscreen() const { return isFullscreen_; }

    void backNavItemTapped() override;
    void selectAction();
    void sendAction();
    void photoViewSingleTap(RBPhotoView& photoView) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void showPhotos();
    void updateTitle();

protected:
    RBPhotoBrowser() = default;
    void viewDidLoad() override;

private:
    void showPhotoViewAtIndex(std::size_t index);
    bool isSelected(long position) const;
    void updateSelectButton();

    std::shared_ptr<platform::ui::ScrollView> photoScrollView_;
    std::set<std::shared_ptr<RBPhotoView>> visiblePhotoViews_;
    std::set<std::shared_ptr<RBPhotoView>> reusablePhotoViews_;
    std::shared_ptr<RBPhotoToolbar> toolbar_;
    bool isFullscreen_ = false;
    std::shared_ptr<platform::ui::Button> selectBtn_;
    SelectIndexBlock selectIndexBlock_;
    SelectImageDataBlock selectImageDataBlock_;
    Assets dataArr_;
    std::size_t currentPhotoIndex_ = 0;
    std::shared_ptr<std::vector<long>> selectIndexs_;
};
