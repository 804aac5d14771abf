/*
 * Makes a square collection cell of 130 / 3 points (about 43.3) a side, filled by one picture
 * view.
 */
#include "Src/OnlineCustomerService/View/KVEmojiCollectionViewCell.h"

#include "Platform/UI/ImageView.h"

std::shared_ptr<KVEmojiCollectionViewCell> KVEmojiCollectionViewCell::create()
{
    auto cell = std::shared_ptr<KVEmojiCollectionViewCell>(new KVEmojiCollectionViewCell());
    auto picture = platform::ui::ImageView::create(cell->bounds());
    cell->contentView()->addSubview(picture);
    // Only a weak reference: the content view keeps the picture alive, and myImageView() returns
    // null once it is gone.
    cell->myImageView_ = picture;
    return cell;
}

KVEmojiCollectionViewCell::KVEmojiCollectionViewCell()
    : CollectionViewCell(platform::gfx::Rect(0, 0, 130.0 / 3, 130.0 / 3))
{
}
