#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/DrawingContext.h"

using namespace platform;

std::shared_ptr<KVInputTextView> KVInputTextView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVInputTextView>(new KVInputTextView(frame));
    view->observeTextChanges();
    return view;
}

KVInputTextView::~KVInputTextView()
{
    NotificationCenter::defaultCenter().removeObserver(observer_);
}

void KVInputTextView::observeTextChanges()
{
    std::weak_ptr<View> weakSelf = sharedView();
    observer_ = NotificationCenter::defaultCenter().addObserver(
        ui::TextViewTextDidChangeNotification, this, [weakSelf](const Notification&) {
            if (auto self = weakSelf.lock())
                self->setNeedsDisplay();
        });
}

void KVInputTextView::setPlaceHolder(const std::string& placeHolder)
{
    if (placeHolder == placeHolder_)
        return;
    placeHolder_ = placeHolder;
    setNeedsDisplay();
}

std::string KVInputTextView::displayedText() const
{
    return isShowingPlaceHolder() ? placeHolder_ : TextView::displayedText();
}

gfx::Color KVInputTextView::placeHolderColor()
{
    return gfx::Color::colorWithRed(202 / 255.0, 202 / 255.0, 202 / 255.0);
}

void KVInputTextView::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    TextView::drawRect(context, rect);
    if (!isShowingPlaceHolder())
        return;
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = textAlignment();
    paragraph.lineBreakMode = gfx::LineBreakMode::TruncateTail;
    gfx::TextAttributes attributes;
    attributes.font = font();
    attributes.foregroundColor = placeHolderColor();
    attributes.paragraphStyle = paragraph;
    context.drawText(
        gfx::AttributedString(placeHolder_, attributes), { 8, 7, rect.size.width, rect.size.height });
}
