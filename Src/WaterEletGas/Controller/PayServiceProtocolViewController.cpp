/*
 * Shows a bundled text inside a table that has a single row, so the table does the scrolling and
 * the text view only draws. viewDidLoad fills and measures the text view before it adds the table
 * to the page. The row height is then read from that same frame, which makes the text view the
 * state shared by loading, measuring and drawing. It is created on first use, so whichever method
 * asks first gets the object the others will use.
 */
#include "Src/WaterEletGas/Controller/PayServiceProtocolViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextView.h"

#include <algorithm>

std::shared_ptr<PayServiceProtocolViewController> PayServiceProtocolViewController::initWithType(
    const std::string&)
{
    // The constructor is protected, so std::make_shared cannot reach it; new inside this member
    // can.
    auto page = std::shared_ptr<PayServiceProtocolViewController>(new PayServiceProtocolViewController());
    page->setTitle(platform::Bundle::main().localizedString("pay protacol", "", ""));
    page->setIsHidenBackBtn(true);
    return page;
}

const std::shared_ptr<platform::ui::TextView>& PayServiceProtocolViewController::payHelpInfoTextView()
{
    // Built once and kept, because the measured frame and the loaded text must be the ones the row
    // shows.
    if (!payHelpInfoTextView_) {
        // The 10 points match the table, which is inset by 5 on either side: a 375-point screen
        // gives 365 for both.
        const double width = platform::ui::Screen::mainScreen().bounds().size.width - 10;
        payHelpInfoTextView_ = platform::ui::TextView::create({ 0, 0, width, kMinimumTextHeight });
        payHelpInfoTextView_->setFont(platform::gfx::Font::systemFontOfSize(15));
        payHelpInfoTextView_->setTextColor(platform::gfx::Color::blackColor());
        payHelpInfoTextView_->setBackgroundColor(platform::gfx::Color::clearColor());
        payHelpInfoTextView_->setEditable(false);
        // With interaction off the text view does not take drags for itself, which leaves them to
        // the table.
        payHelpInfoTextView_->setUserInteractionEnabled(false);
    }
    return payHelpInfoTextView_;
}

void PayServiceProtocolViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initRightBarButton("关闭");
    auto text = payHelpInfoTextView();
    const std::string path = platform::Bundle::main().pathForResource("payProtocol", "txt");
    // A missing or unreadable file is no error here: the text stays empty and the view keeps its
    // minimum height.
    if (auto data = path.empty() ? std::nullopt : platform::FileManager::contentsAtPath(path)) {
        const std::string content = platform::stringFromData(*data);
        if (platform::Text::isValidUTF8(content))
            text->setText(content);
    }
    // The view is as tall as its text, so a long agreement is never cut.
    auto frame = text->frame();
    // The width is fixed and 1e7 stands for unlimited height, so the measurement reports what the
    // wrapped text needs. A result of 3100 is used as it is; 900 is raised to 2280.
    frame.size.height = std::max(kMinimumTextHeight, text->sizeThatFits({ frame.size.width, 1e7 }).height);
    text->setFrame(frame);
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    auto table = tableView();
    // The height loses the same 64 points as the top, so the table ends at the screen's bottom
    // edge: 667 gives 603.
    table->setFrame({ 5, 64, screen.width - 10, screen.height - 64 });
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(platform::gfx::Color::clearColor());
    table->setTableHeaderView(platform::ui::View::create({ 0, 0, screen.width - 10, 15 }));
    table->setTableFooterView(platform::ui::View::create({ 0, 0, screen.width - 10, 15 }));
    view()->addSubview(table);
}

void PayServiceProtocolViewController::submitEvent(platform::ui::Button&)
{
    dismissViewControllerAnimated(true);
}

std::shared_ptr<platform::ui::TableViewCell> PayServiceProtocolViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    auto cell = platform::ui::TableViewCell::create(
        platform::ui::TableViewCellStyle::Default, "protocolCellIdentifier");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // Each call makes a new cell but hands it the same text view, so nothing is loaded or measured
    // again.
    cell->contentView()->addSubview(payHelpInfoTextView());
    return cell;
}

std::optional<double> PayServiceProtocolViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    // Depends on viewDidLoad having set the frame; before that it would be the minimum height.
    return payHelpInfoTextView()->frame().size.height;
}
