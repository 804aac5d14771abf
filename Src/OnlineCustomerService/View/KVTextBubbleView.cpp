/*
 * Measures a chat text and builds its row from the same measurement, so a height asked for
 * beforehand agrees with the row made later from the same arguments. Plain and styled texts both
 * end in attributeTextSizeForText, whose result is the size of the bubble and not of the bare
 * text. KVChatBubbleParts supplies the parts around the text and later applies a record's status
 * to two of them.
 */
#include "Src/OnlineCustomerService/View/KVTextBubbleView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

using platform::gfx::Size;

namespace {

double textBubbleWidthLimit()
{
    return KVChatBubbleParts::screenWidth() - 152;
}

} // namespace

Size KVTextBubbleView::textSizeForText(const std::string& text)
{
    platform::gfx::TextAttributes attributes;
    attributes.font = platform::gfx::Font::systemFontOfSize(17);
    return attributeTextSizeForText(platform::gfx::AttributedString(text, attributes));
}

Size KVTextBubbleView::attributeTextSizeForText(const platform::gfx::AttributedString& text)
{
    const Size measured = platform::gfx::TextLayout::boundingSize(text, Size(textBubbleWidthLimit(), 0));
    // Twice the label's offset of 6 and 10 in the bubble: a text of 100 by 21 gives a bubble of
    // 112 by 41, and initWithBubbleView takes the same 12 and 20 off again for the label. Change
    // both places together.
    return Size(measured.width + 12, measured.height + 20);
}

double KVTextBubbleView::getBubbleViewHeight(const std::string& text,
    const std::shared_ptr<platform::gfx::AttributedString>& attributeString, bool isAttribute)
{
    // A set flag with a null styled string falls back to the plain text, here and in
    // initWithBubbleView alike.
    const Size size
        = isAttribute && attributeString ? attributeTextSizeForText(*attributeString) : textSizeForText(text);
    return size.height + 25;
}

std::shared_ptr<KVTextBubbleView> KVTextBubbleView::initWithBubbleView(const std::string& text,
    bool isFromSelf, const std::shared_ptr<platform::gfx::AttributedString>& attributeString,
    bool isAttribute, int serviceType)
{
    const bool styled = isAttribute && attributeString;
    const Size size = styled ? attributeTextSizeForText(*attributeString) : textSizeForText(text);
    // The 25 must equal the one in getBubbleViewHeight, or the row and its announced height
    // differ.
    std::shared_ptr<KVTextBubbleView> view(
        new KVTextBubbleView(platform::gfx::Rect(0, 0, KVChatBubbleParts::screenWidth(), size.height + 25)));
    view->setBackgroundColor(platform::gfx::Color::clearColor());
    view->bubbleImageView_ = KVChatBubbleParts::build(
        *view, isFromSelf, serviceType, size, view->indicatorView_, view->failImageView_, view->headBtn_);
    auto label = platform::ui::Label::create(platform::gfx::Rect(6, 10, size.width - 12, size.height - 20));
    label->setNumberOfLines(0);
    if (styled) {
        label->setAttributedText(*attributeString);
    } else {
        // Must stay the font textSizeForText measures with, or the text no longer fits the label.
        label->setFont(platform::gfx::Font::systemFontOfSize(17));
        label->setTextColor(KVChatBubbleParts::rgb(53, 61, 68));
        label->setText(text);
    }
    view->textLabel_ = label;
    // The label goes into the bubble, not the row, so its frame counts from the bubble's corner
    // and the bubble has to exist first.
    view->bubbleImageView_->addSubview(label);
    return view;
}

void KVTextBubbleView::updateView(const KVOnlineMessageDTO& record)
{
    KVChatBubbleParts::applyStatus(record, indicatorView_.get(), failImageView_.get());
}
