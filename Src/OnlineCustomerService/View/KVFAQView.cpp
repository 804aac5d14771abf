/*
 * Shows a list of common questions in a table and tells a delegate which one was tapped. The panel
 * is its own table's data source and delegate. The questions are read once, in build, and the row
 * index points straight into that list for both display and selection, so the list must not change
 * without the table being reloaded.
 */
#include "Src/OnlineCustomerService/View/KVFAQView.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

std::shared_ptr<KVFAQView> KVFAQView::create(const platform::gfx::Rect& frame)
{
    auto panel = std::shared_ptr<KVFAQView>(new KVFAQView(frame));
    // Kept out of the constructor because build calls shared_from_this, which works only once a
    // shared_ptr owns the panel.
    panel->build();
    return panel;
}

KVFAQView::KVFAQView(const platform::gfx::Rect& frame)
    : View(frame)
{
}

// Each step runs only if the one before gave a result, so a missing path, unreadable file or
// unparsable list ends in an empty vector, not an error.
std::vector<std::string> KVFAQView::artificialQuestions()
{
    std::vector<std::string> questions;
    const std::string path = platform::Bundle::main().pathForResource("OnlineServiceArtificialFAQ", "plist");
    auto bytes = path.empty() ? std::nullopt : platform::FileManager::contentsAtPath(path);
    auto list = bytes ? platform::PropertyList::read(*bytes) : std::nullopt;
    if (!list)
        return questions;
    const platform::Value entries = (*list)["Question"];
    for (const auto& entry : entries.arrayItems())
        if (entry.isString())
            questions.push_back(entry.string());
    return questions;
}

void KVFAQView::build()
{
    setBackgroundColor(platform::gfx::Color::whiteColor());
    // Loaded before the table gets its data source, so the first row count it asks for is already
    // right.
    questions_ = artificialQuestions();
    myTableView_ = platform::ui::TableView::create(bounds(), platform::ui::TableViewStyle::Plain);
    myTableView_->setBackgroundColor(platform::gfx::Color::whiteColor());
    myTableView_->setAccessibilityIdentifier("chat.faqList");
    auto self = std::static_pointer_cast<KVFAQView>(shared_from_this());
    myTableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    myTableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    addSubview(myTableView_);
}

long KVFAQView::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return static_cast<long>(questions_.size());
}

std::shared_ptr<platform::ui::TableViewCell> KVFAQView::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell
            = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    // Everything a row shows is set on each call, because a dequeued cell still carries the text
    // of its former row.
    cell->setBackgroundColor(platform::gfx::Color::clearColor());
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setText(questions_[static_cast<std::size_t>(indexPath.row)]);
    cell->textLabel()->setFont(platform::gfx::Font::systemFontOfSize(15));
    return cell;
}

void KVFAQView::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The delegate is held weakly; if it is gone, the row is still deselected and nothing is
    // reported.
    if (auto listener = delegate_.lock())
        listener->selectFAQString(questions_[static_cast<std::size_t>(indexPath.row)]);
}
