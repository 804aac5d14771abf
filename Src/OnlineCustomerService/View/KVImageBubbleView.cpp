/*
 * Builds a chat row around one picture, with every size derived from the picture's scaled size.
 * The picture and the side are fixed at creation; updateView changes only the status marks, so
 * another picture needs a new view.
 */
#include "Src/OnlineCustomerService/View/KVImageBubbleView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

using platform::gfx::Size;

Size KVImageBubbleView::imageByScalingSize(const std::shared_ptr<platform::gfx::Image>& image)
{
    // A row without its picture (a download that failed) keeps a square place.
    if (!image || image->size().width <= 0 || image->size().height <= 0)
        return Size(kLongestSide, kLongestSide);
    const Size size = image->size();
    // The longer side becomes exactly 122, so small pictures grow too: 50 x 25 gives a scale of
    // 2.44 and shows as 122 x 61.
    const double scale = kLongestSide / std::max(size.width, size.height);
    return Size(size.width * scale, size.height * scale);
}

double KVImageBubbleView::getBubbleViewHeight(const std::shared_ptr<platform::gfx::Image>& image)
{
    // Must stay equal to the frame height in initWithBubbleView, or rows overlap or gap. A
    // 61-point picture gives 90, a missing one 122 + 29 = 151.
    return imageByScalingSize(image).height + 29;
}

std::shared_ptr<KVImageBubbleView> KVImageBubbleView::initWithBubbleView(
    const std::shared_ptr<platform::gfx::Image>& image, bool isFromSelf)
{
    const Size size = imageByScalingSize(image);
    std::shared_ptr<KVImageBubbleView> view(
        new KVImageBubbleView(platform::gfx::Rect(0, 0, KVChatBubbleParts::screenWidth(), size.height + 29)));
    view->setBackgroundColor(platform::gfx::Color::clearColor());
    // Leaves a 6-point border on each side, matching the button's (6, 6) origin: a 122 x 61
    // picture gets a 134 x 73 bubble.
    const Size bubble(size.width + 12, size.height + 12);
    view->bubbleImageView_ = KVChatBubbleParts::build(
        *view, isFromSelf, 1, bubble, view->indicatorView_, view->failImageView_, view->headBtn_);
    view->imageButton_ = platform::ui::Button::create(platform::gfx::Rect(6, 6, size.width, size.height));
    view->imageButton_->layer().setCornerRadius(4);
    // Without clipping, the picture's corners would show square over the rounded layer.
    view->imageButton_->layer().setMasksToBounds(true);
    if (image)
        view->imageButton_->setBackgroundImage(image);
    view->imageButton_->setAccessibilityIdentifier("chat.row.picture");
    view->bubbleImageView_->addSubview(view->imageButton_);
    return view;
}

void KVImageBubbleView::updateView(const KVOnlineMessageDTO& record)
{
    KVChatBubbleParts::applyStatus(record, indicatorView_.get(), failImageView_.get());
}
