/*
 * Builds a section header from a title label and a thin line along its bottom edge, plus a footer
 * that adds nothing to its base class. The header's subviews are made once in create() and placed
 * again on every layout pass.
 */
#include "Src/HomePage/View/KVItemHeaderCollectionReusableView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

std::shared_ptr<KVItemHeaderCollectionReusableView> KVItemHeaderCollectionReusableView::create()
{
    // Uses new because the constructor is protected, out of reach of make_shared.
    auto header
        = std::shared_ptr<KVItemHeaderCollectionReusableView>(new KVItemHeaderCollectionReusableView());
    // Must run before the header is handed out: layoutSubviews() uses both subviews without a null
    // check.
    header->awakeFromNib();
    return header;
}

KVItemHeaderCollectionReusableView::KVItemHeaderCollectionReusableView()
    : CollectionReusableView({})
{
}

void KVItemHeaderCollectionReusableView::awakeFromNib()
{
    using namespace platform;
    setBackgroundColor(gfx::Color::fromHex(0xF5F5F5));
    titlelabel_ = ui::Label::create();
    titlelabel_->setFont(gfx::Font::systemFontOfSize(14));
    titlelabel_->setTextColor(gfx::Color::fromHex(0x666666));
    addSubview(titlelabel_);
    bottomLine_ = ui::View::create();
    bottomLine_->setBackgroundColor(gfx::Color::fromHex(0xE5E5E5));
    addSubview(bottomLine_);
}

void KVItemHeaderCollectionReusableView::layoutSubviews()
{
    CollectionReusableView::layoutSubviews();
    const auto size = bounds().size;
    // Leaves 15 points on either side, so a 375-wide header has a 345-wide title.
    titlelabel_->setFrame({ { 15, 0 }, { size.width - 30, size.height } });
    bottomLine_->setFrame({ { 0, size.height - bottomLineHeight_ }, { size.width, bottomLineHeight_ } });
}

std::shared_ptr<KVItemFooterCollectionReusableView> KVItemFooterCollectionReusableView::create()
{
    return std::shared_ptr<KVItemFooterCollectionReusableView>(new KVItemFooterCollectionReusableView());
}
