#include "Src/OnlineCustomerService/Controller/DisplayPhotoListViewController.h"

#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/CollectionViewFlowLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/Controller/RBPhotoBrowser.h"

#include <algorithm>

using platform::gfx::Color;
using platform::gfx::Rect;
using platform::ui::IndexPath;

namespace {

constexpr double kBottomBarHeight = 44;

} // namespace

std::shared_ptr<KVOnlineServiewButton> KVOnlineServiewButton::create(const Rect& frame)
{
    std::shared_ptr<KVOnlineServiewButton> button(new KVOnlineServiewButton(frame));
    button->installContentViews();
    return button;
}

KVOnlineServiewButton::KVOnlineServiewButton(const Rect& frame)
    : Button(frame, platform::ui::ButtonType::Custom)
{
}

std::shared_ptr<DisplayPhotoCollectionViewCell> DisplayPhotoCollectionViewCell::create()
{
    std::shared_ptr<DisplayPhotoCollectionViewCell> cell(new DisplayPhotoCollectionViewCell());
    cell->install();
    cell->myImageView_ = platform::ui::ImageView::create(Rect(0, 0, 75, 75));
    cell->myImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    cell->myImageView_->setClipsToBounds(true);
    cell->contentView()->addSubview(cell->myImageView_);
    cell->myButton_ = KVOnlineServiewButton::create(Rect(75 - 30, 0, 30, 30));
    cell->myButton_->setImage(
        platform::gfx::Image::imageNamed("photo_Nomal"), platform::ui::ControlStateNormal);
    cell->myButton_->setImage(
        platform::gfx::Image::imageNamed("photo_Fouce"), platform::ui::ControlStateSelected);
    cell->myButton_->setAccessibilityIdentifier("photo.mark");
    std::weak_ptr<DisplayPhotoCollectionViewCell> weak = cell;
    cell->myButton_->addAction(
        [weak](platform::ui::Control&) {
            auto self = weak.lock();
            if (self && self->markTapped)
                self->markTapped(*self->myButton_);
        },
        platform::ui::ControlEventTouchUpInside);
    cell->contentView()->addSubview(cell->myButton_);
    return cell;
}

DisplayPhotoCollectionViewCell::DisplayPhotoCollectionViewCell()
    : CollectionViewCell(Rect(0, 0, 75, 75))
{
}

std::shared_ptr<DisplayPhotoListViewController> DisplayPhotoListViewController::create()
{
    return std::shared_ptr<DisplayPhotoListViewController>(new DisplayPhotoListViewController());
}

void DisplayPhotoListViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(Color::whiteColor());
    const Rect bounds = view()->bounds();
    const double screenWidth = platform::ui::Screen::mainScreen().bounds().size.width;
    itemSize_ = platform::gfx::Size(75, 75);
    inset_f_ = (screenWidth - 4 * itemSize_.width) / 5;
    std::weak_ptr<DisplayPhotoListViewController> weak
        = std::static_pointer_cast<DisplayPhotoListViewController>(shared_from_this());

    auto cancel = platform::ui::Button::create(Rect(0, 0, 40, 30));
    cancel->setTitle(std::string("取消"));
    cancel->titleLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(17));
    cancel->setTitleColor(Color::whiteColor());
    cancel->setAccessibilityIdentifier("photo.cancel");
    cancel->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->cancelEvent();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(cancel));

    // The grid starts under the navigation bar and ends on the bottom bar.
    auto layout = platform::ui::CollectionViewFlowLayout::create();
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    myCollectionView_ = platform::ui::CollectionView::create(
        Rect(0, 64, bounds.size.width, bounds.size.height - 64 - kBottomBarHeight), layout);
    myCollectionView_->setBackgroundColor(Color::whiteColor());
    myCollectionView_->setAccessibilityIdentifier("photo.grid");
    myCollectionView_->registerCellFactory(
        DisplayPhotoCollectionViewCell::kIdentifier, [] { return DisplayPhotoCollectionViewCell::create(); });
    auto self = std::static_pointer_cast<DisplayPhotoListViewController>(shared_from_this());
    myCollectionView_->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(self));
    myCollectionView_->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(
        std::static_pointer_cast<platform::ui::CollectionViewDelegateFlowLayout>(self)));
    view()->addSubview(myCollectionView_);

    auto bar = platform::ui::View::create(
        Rect(0, bounds.size.height - kBottomBarHeight, bounds.size.width, kBottomBarHeight));
    bar->setBackgroundColor(Color::fromHex(0xF7F7F7));
    view()->addSubview(bar);
    displayBtn_ = platform::ui::Button::create(Rect(10, 7, 50, 30));
    displayBtn_->setTitle(std::string("预览"));
    displayBtn_->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(17));
    displayBtn_->setTitleColor(Color::fromHex(0x353D44), platform::ui::ControlStateNormal);
    displayBtn_->setTitleColor(Color::fromHex(0x999999), platform::ui::ControlStateDisabled);
    displayBtn_->setEnabled(false);
    displayBtn_->setAccessibilityIdentifier("photo.preview");
    displayBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->displayImageAction();
        },
        platform::ui::ControlEventTouchUpInside);
    bar->addSubview(displayBtn_);
    sendBtn_ = platform::ui::Button::create(Rect(bounds.size.width - 57, 7, 50, 30));
    sendBtn_->setTitle(std::string("发送"));
    sendBtn_->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(17));
    sendBtn_->setBackgroundColor(Color::clearColor());
    sendBtn_->setTitleColor(Color::fromHex(0x2E8FFD), platform::ui::ControlStateNormal);
    sendBtn_->setTitleColor(Color::fromHex(0x999999), platform::ui::ControlStateDisabled);
    sendBtn_->setEnabled(false);
    sendBtn_->setAccessibilityIdentifier("photo.send");
    sendBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->sendAction();
        },
        platform::ui::ControlEventTouchUpInside);
    bar->addSubview(sendBtn_);
    coutLabel_ = platform::ui::Label::create(Rect(bounds.size.width - 57 - 18, 13, 18, 18));
    coutLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    coutLabel_->setTextColor(Color::whiteColor());
    coutLabel_->setFont(platform::gfx::Font::systemFontOfSize(12));
    coutLabel_->setBackgroundColor(Color::fromHex(0x2E8FFD));
    coutLabel_->layer().setCornerRadius(9);
    coutLabel_->setClipsToBounds(true);
    coutLabel_->setHidden(true);
    coutLabel_->setAccessibilityIdentifier("photo.count");
    bar->addSubview(coutLabel_);
}

void DisplayPhotoListViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    getImgs();
}

void DisplayPhotoListViewController::getImgs()
{
    assetsArr_.clear();
    thumbnails_.clear();
    const unsigned reading = ++readings_;
    std::weak_ptr<DisplayPhotoListViewController> weak
        = std::static_pointer_cast<DisplayPhotoListViewController>(shared_from_this());
    platform::DispatchQueue::global().async([weak, reading] {
        auto library = platform::device::PhotoLibrary::create();
        std::string error;
        auto albums = library->albums(&error);
        Assets photos;
        std::vector<std::shared_ptr<platform::gfx::Image>> thumbnails;
        bool anyAsset = false;
        if (albums) {
            for (const auto& album : *albums) {
                anyAsset = anyAsset || !album.assets.empty();
                for (const auto& asset : album.assets) {
                    if (asset->type() != platform::device::PhotoAsset::Type::Photo)
                        continue;
                    photos.push_back(asset);
                    thumbnails.push_back(asset->thumbnail());
                }
            }
        }
        const bool refused = !albums;
        platform::DispatchQueue::main().async(
            [weak, reading, library, photos, thumbnails, anyAsset, refused] {
                auto self = weak.lock();
                if (!self || reading != self->readings_)
                    return;
                self->library_ = library;
                if (refused) {
                    self->showAlert(kRefusedText, "好的", true);
                    return;
                }
                self->assetsArr_ = photos;
                self->thumbnails_ = thumbnails;
                // Only once every album was read: an album of videos alone is no reason to give up.
                if (self->assetsArr_.empty()) {
                    if (anyAsset)
                        self->showAlert(kNoPhotoText, "好的", true);
                    self->myCollectionView_->reloadData();
                    return;
                }
                self->myCollectionView_->reloadData();
                self->myCollectionView_->scrollToItemAtIndexPath(
                    IndexPath(static_cast<long>(self->assetsArr_.size()) - 1, 0),
                    platform::ui::CollectionViewScrollPosition::Bottom, false);
            });
    });
}

void DisplayPhotoListViewController::showAlert(
    const std::string& message, const std::string& button, bool closes)
{
    auto alert = platform::ui::AlertView::create("", message,
        closes ? std::static_pointer_cast<platform::ui::AlertViewDelegate>(
            std::static_pointer_cast<DisplayPhotoListViewController>(shared_from_this()))
               : std::weak_ptr<platform::ui::AlertViewDelegate>(),
        button);
    if (closes)
        alert->setTag(kCloseAlertTag);
    alert->show();
}

void DisplayPhotoListViewController::clickedButtonAtIndex(platform::ui::AlertView& alertView, long)
{
    if (alertView.tag() == kCloseAlertTag)
        cancelEvent();
}

long DisplayPhotoListViewController::numberOfItemsInSection(platform::ui::CollectionView&, long)
{
    return static_cast<long>(assetsArr_.size());
}

std::shared_ptr<platform::gfx::Image> DisplayPhotoListViewController::thumbnailAt(long row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < thumbnails_.size()
        ? thumbnails_[static_cast<std::size_t>(row)]
        : nullptr;
}

bool DisplayPhotoListViewController::rowSelected(long row) const
{
    return std::any_of(selectIndexPathArr_.begin(), selectIndexPathArr_.end(),
        [row](const IndexPath& path) { return path.row == row; });
}

std::shared_ptr<platform::ui::CollectionViewCell> DisplayPhotoListViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& collectionView, const IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<DisplayPhotoCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(
            DisplayPhotoCollectionViewCell::kIdentifier, indexPath));
    if (!cell)
        return platform::ui::CollectionViewCell::create();
    cell->myImageView()->setImage(thumbnailAt(indexPath.row));
    auto mark = cell->myButton();
    mark->setSelected(false);
    mark->indexPath = indexPath;
    std::weak_ptr<DisplayPhotoListViewController> weak
        = std::static_pointer_cast<DisplayPhotoListViewController>(shared_from_this());
    cell->markTapped = [weak](KVOnlineServiewButton& button) {
        if (auto self = weak.lock())
            self->myButtonAction(button);
    };
    cell->setSelected(false);
    mark->setSelected(rowSelected(indexPath.row));
    return cell;
}

std::optional<platform::gfx::Size> DisplayPhotoListViewController::sizeForItemAtIndexPath(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, const IndexPath&)
{
    return platform::gfx::Size(itemSize_.width, itemSize_.height + inset_f_);
}

std::optional<platform::gfx::EdgeInsets> DisplayPhotoListViewController::insetForSectionAtIndex(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return platform::gfx::EdgeInsets(inset_f_, inset_f_, 0, inset_f_);
}

void DisplayPhotoListViewController::didSelectItemAtIndexPath(
    platform::ui::CollectionView& collectionView, const IndexPath& indexPath)
{
    collectionView.deselectItemAtIndexPath(indexPath, false);
    displayAllImageWithCurrentIdex(indexPath.row);
}

void DisplayPhotoListViewController::markVisibleCell(long row, bool selected)
{
    if (auto cell = std::dynamic_pointer_cast<DisplayPhotoCollectionViewCell>(
            myCollectionView_->cellForItemAtIndexPath(IndexPath(row, 0))))
        cell->myButton()->setSelected(selected);
}

void DisplayPhotoListViewController::myButtonAction(KVOnlineServiewButton& button)
{
    const long row = button.indexPath.row;
    if (auto thumbnail = thumbnailAt(row))
        if (exceedsSizeLimit(thumbnail->jpegData(1.0).size())) {
            showAlert(kSizeText, "好的", false);
            return;
        }
    if (button.isSelected()) {
        button.setSelected(false);
        selectIndexPathArr_.erase(std::remove_if(selectIndexPathArr_.begin(), selectIndexPathArr_.end(),
                                      [row](const IndexPath& path) { return path.row == row; }),
            selectIndexPathArr_.end());
    } else if (selectIndexPathArr_.size() >= kMaxSelection) {
        showAlert(kLimitText, "我知道了", false);
        return;
    } else {
        button.setSelected(true);
        selectIndexPathArr_.push_back(button.indexPath);
    }
    updateCountLabel();
    updateDisplayBtnStatus();
}

void DisplayPhotoListViewController::updateCountLabel()
{
    coutLabel_->setHidden(selectIndexPathArr_.empty());
    if (!selectIndexPathArr_.empty())
        coutLabel_->setText(std::to_string(selectIndexPathArr_.size()));
}

void DisplayPhotoListViewController::updateDisplayBtnStatus()
{
    displayBtn_->setEnabled(!selectIndexPathArr_.empty());
    sendBtn_->setEnabled(!selectIndexPathArr_.empty());
}

DisplayPhotoListViewController::Assets DisplayPhotoListViewController::selectedAssets() const
{
    Assets chosen;
    for (const auto& path : selectIndexPathArr_)
        if (path.row >= 0 && static_cast<std::size_t>(path.row) < assetsArr_.size())
            chosen.push_back(assetsArr_[static_cast<std::size_t>(path.row)]);
    return chosen;
}

void DisplayPhotoListViewController::displayAllImageWithCurrentIdex(long row)
{
    auto rows = std::make_shared<std::vector<long>>();
    for (const auto& path : selectIndexPathArr_)
        rows->push_back(path.row);
    auto browser = RBPhotoBrowser::initWithDataSource(assetsArr_, row, rows, 0);
    browser->setSelectImageDataBlock(selectImageDataBlock_);
    std::weak_ptr<DisplayPhotoListViewController> weak
        = std::static_pointer_cast<DisplayPhotoListViewController>(shared_from_this());
    browser->setSelectIndexBlock([weak](const std::vector<long>& chosen) {
        auto self = weak.lock();
        if (!self)
            return;
        for (const auto& path : self->selectIndexPathArr_)
            self->markVisibleCell(path.row, false);
        self->selectIndexPathArr_.clear();
        for (long position : chosen) {
            self->markVisibleCell(position, true);
            self->selectIndexPathArr_.push_back(IndexPath(position, 0));
        }
        self->updateCountLabel();
        self->updateDisplayBtnStatus();
    });
    if (auto navigation = navigationController())
        navigation->pushViewController(browser, true);
}

void DisplayPhotoListViewController::displayImageAction()
{
    const Assets chosen = selectedAssets();
    auto positions = std::make_shared<std::vector<long>>();
    for (std::size_t i = 0; i < chosen.size(); ++i)
        positions->push_back(static_cast<long>(i));
    auto browser = RBPhotoBrowser::initWithDataSource(chosen, 0, positions, 1);
    browser->setSelectImageDataBlock(selectImageDataBlock_);
    std::weak_ptr<DisplayPhotoListViewController> weak
        = std::static_pointer_cast<DisplayPhotoListViewController>(shared_from_this());
    browser->setSelectIndexBlock([weak](const std::vector<long>& kept) {
        auto self = weak.lock();
        if (!self || kept.size() == self->selectIndexPathArr_.size())
            return;
        std::vector<IndexPath> remaining;
        for (std::size_t i = 0; i < self->selectIndexPathArr_.size(); ++i) {
            const IndexPath path = self->selectIndexPathArr_[i];
            if (std::find(kept.begin(), kept.end(), static_cast<long>(i)) != kept.end())
                remaining.push_back(path);
            else
                self->markVisibleCell(path.row, false);
        }
        self->selectIndexPathArr_ = remaining;
        self->updateCountLabel();
        self->updateDisplayBtnStatus();
    });
    if (auto navigation = navigationController())
        navigation->pushViewController(browser, true);
}

void DisplayPhotoListViewController::sendAction()
{
    if (selectImageDataBlock_)
        selectImageDataBlock_(selectedAssets());
    cancelEvent();
}

void DisplayPhotoListViewController::cancelEvent()
{
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}
