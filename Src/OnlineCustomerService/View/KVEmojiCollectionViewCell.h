#pragma once

#include "Platform/UI/CollectionViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
}

// A collection cell with one picture, from the emoji panel's interface file; the panel lays its
// emoji out as buttons and does not use it.
class KVEmojiCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static std::shared_ptr<KVEmojiCollectionViewCell> create();
    std::shared_ptr<platform::ui::ImageView> myImageView() const { return myImageView_.lock(); }

protected:
    KVEmojiCollectionViewCell();

private:
    std::weak_ptr<platform::ui::ImageView> myImageView_;
};
