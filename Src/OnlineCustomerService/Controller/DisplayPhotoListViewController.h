#pragma once

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/ViewController.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::device {
class PhotoAsset;
class PhotoLibrary;
} // namespace platform::device
namespace platform::gfx {
class Image;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The select mark of a grid cell: the grid position it marks.
class KVOnlineServiewButton : public platform::ui::Button {
public:
    static std::shared_ptr<KVOnlineServiewButton> create(const platform::gfx::Rect& frame);
    platform::ui::IndexPath indexPath;

protected:
    explicit KVOnlineServiewButton(const platform::gfx::Rect& frame);
};

class DisplayPhotoCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "DisplayPhotoCollectionViewCellIdentifier";
    static std::shared_ptr<DisplayPhotoCollectionViewCell> create();
    const std::shared_ptr<platform::ui::ImageView>& myImageView() const { return myImageView_; }
    const std::shared_ptr<KVOnlineServiewButton>& myButton() const { return myButton_; }
    // What a touch on the select mark does (set for each position the cell shows).
    std::function<void(KVOnlineServiewButton&)> markTapped;

protected:
    DisplayPhotoCollectionViewCell();

private:
    std::shared_ptr<platform::ui::ImageView> myImageView_;
    std::shared_ptr<KVOnlineServiewButton> myButton_;
};

// "相机胶卷": every photo of every album as a grid of thumbnails, each with a select mark; at most five
// chosen, in the order chosen; a tap on a thumbnail opens the browser on all photos there, "预览" on the
// chosen ones; "发送" hands the chosen assets to the chat and closes the picker, "取消" closes it. The
// albums are read off the main thread at every appearance; the list, the grid, the selection and the
// alerts belong to the main thread.
class DisplayPhotoListViewController : public platform::ui::ViewController,
                                       public platform::ui::CollectionViewDataSource,
                                       public platform::ui::CollectionViewDelegateFlowLayout,
                                       public platform::ui::AlertViewDelegate {
public:
    using Assets = std::vector<std::shared_ptr<platform::device::PhotoAsset>>;
    using SelectImageDataBlock = std::function<void(const Assets&)>;
    static constexpr const char* kTitle = "相机胶卷";
    static constexpr const char* kLimitText = "亲，一次只能选五张图片";
    static constexpr const char* kSizeText = "图片大小超过2M,请重新选择";
    static constexpr const char* kNoPhotoText = "相册中没有图片,请先拍照";
    static constexpr const char* kRefusedText = "无法访问相册.请在'设置->隐私'中设置为打开状态.";
    static constexpr std::size_t kMaxSelection = 5;
    static constexpr std::size_t kMaxPictureBytes = 2000000;
    static constexpr long kCloseAlertTag = 1000;

    static std::shared_ptr<DisplayPhotoListViewController> create();
    // Whether a picture encoded to that many bytes is refused.
    static bool exceedsSizeLimit(std::size_t bytes) { return bytes > kMaxPictureBytes; }

    void setSelectImageDataBlock(SelectImageDataBlock block) { selectImageDataBlock_ = std::move(block); }
    const Assets& assetsArr() const { return assetsArr_; }
    const std::vector<platform::ui::IndexPath>& selectIndexPathArr() const { return selectIndexPathArr_; }
    const std::shared_ptr<platform::ui::CollectionView>& myCollectionView() const
    {
        return myCollectionView_;
    }
    const std::shared_ptr<platform::ui::Button>& sendBtn() const { return sendBtn_; }
    const std::shared_ptr<platform::ui::Button>& displayBtn() const { return displayBtn_; }
    const std::shared_ptr<platform::ui::Label>& coutLabel() const { return coutLabel_; }
    double insetF() const { return inset_f_; }

    void getImgs();
    void myButtonAction(KVOnlineServiewButton& button);
    void displayAllImageWithCurrentIdex(long row);
    void displayImageAction();
    void sendAction();
    void cancelEvent();

    long numberOfItemsInSection(platform::ui::CollectionView& collectionView, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::gfx::Size> sizeForItemAtIndexPath(platform::ui::CollectionView& collectionView,
        platform::ui::CollectionViewLayout& layout, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::gfx::EdgeInsets> insetForSectionAtIndex(
        platform::ui::CollectionView& collectionView, platform::ui::CollectionViewLayout& layout,
        long section) override;
    void didSelectItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    DisplayPhotoListViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showAlert(const std::string& message, const std::string& button, bool closes);
    void updateCountLabel();
    void updateDisplayBtnStatus();
    void markVisibleCell(long row, bool selected);
    bool rowSelected(long row) const;
    Assets selectedAssets() const;
    std::shared_ptr<platform::gfx::Image> thumbnailAt(long row) const;

    std::shared_ptr<platform::device::PhotoLibrary> library_;
    Assets assetsArr_;
    std::vector<std::shared_ptr<platform::gfx::Image>> thumbnails_;
    std::vector<platform::ui::IndexPath> selectIndexPathArr_;
    platform::gfx::Size itemSize_ { 75, 75 };
    double inset_f_ = 0;
    std::shared_ptr<platform::ui::CollectionView> myCollectionView_;
    std::shared_ptr<platform::ui::Button> sendBtn_;
    std::shared_ptr<platform::ui::Button> displayBtn_;
    std::shared_ptr<platform::ui::Label> coutLabel_;
    SelectImageDataBlock selectImageDataBlock_;
    // A newer reading replaces the answer of an older one.
    unsigned readings_ = 0;
};
