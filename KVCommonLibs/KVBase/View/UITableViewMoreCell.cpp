/*
 * Lays out a "more" row with a centred title and an optional spinner. setTitle and setAnimating
 * only record the change and ask for a layout; layoutSubviews then localizes the title and places
 * both parts. The spinner is created on first need, so code that merely wants to know whether it
 * exists should use hasActivityIndicatorView.
 */
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"

UITableViewMoreCell::UITableViewMoreCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

std::shared_ptr<UITableViewMoreCell> UITableViewMoreCell::initWithStyle(
    platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    std::shared_ptr<UITableViewMoreCell> cell(new UITableViewMoreCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->textLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(15));
    cell->textLabel()->setTextColor(platform::gfx::Color::lightGrayColor());
    return cell;
}

double UITableViewMoreCell::tableViewRowHeightForObject(platform::ui::TableView*, const void*)
{
    return 48;
}

const std::shared_ptr<platform::ui::ActivityIndicatorView>& UITableViewMoreCell::activityIndicatorView()
{
    if (!indicator_) {
        indicator_
            = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::Gray);
        contentView()->addSubview(indicator_);
    }
    return indicator_;
}

void UITableViewMoreCell::setAnimating(bool animating)
{
    // Repeated calls with the same value cost nothing and do not restart the spinner.
    if (animating == animating_)
        return;
    animating_ = animating;
    if (animating)
        activityIndicatorView()->startAnimating();
    else if (indicator_)
        indicator_->stopAnimating();
    // A spinner created a moment ago has no position until the next layout.
    setNeedsLayout();
}

void UITableViewMoreCell::layoutSubviews()
{
    // The base must run first, because the label's top and height set by it are kept below.
    TableViewCell::layoutSubviews();
    auto& label = textLabel();
    label->setText(title_.empty() ? std::string() : platform::Bundle::main().localizedString(title_));
    // With a content width of 320 the label is 273 wide and runs from x 26 to 299; the spinner's
    // left edge is then 273 / 2 - 50 = 86.5.
    label->setFrame({ 26, top(*label), width(*contentView()) - 47, height(*label) });
    label->setTextAlignment(platform::gfx::TextAlignment::Center);
    if (indicator_) {
        setLeft(*indicator_, width(*label) / 2 - 50);
        setTop(*indicator_, top(*label) + 15);
    }
}
