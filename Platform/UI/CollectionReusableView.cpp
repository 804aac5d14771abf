/*
 * Creates reusable views through a factory that returns them already owned, and copies the
 * layout's frame, alpha and hidden flag onto them.
 */
#include "Platform/UI/CollectionReusableView.h"

namespace platform::ui {

std::shared_ptr<CollectionReusableView> CollectionReusableView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<CollectionReusableView>(new CollectionReusableView(frame));
}

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes)
{
    setFrame(attributes.frame);
    setAlpha(attributes.alpha);
    setHidden(attributes.hidden);
}

} // namespace platform::ui
