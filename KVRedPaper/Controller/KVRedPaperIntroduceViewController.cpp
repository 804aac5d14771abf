/*
 * Shows the how-to-play topics as a one-section table with a picture button in each row. The list
 * of picture names sets the number of rows, and a tapped row's index travels through the cell's
 * callback to openTopic, where it becomes the topic number of the pushed page. Appearing also
 * colours the navigation bar and reports entry to the page; disappearing reports the exit.
 */
#include "KVRedPaper/Controller/KVRedPaperIntroduceViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceDetailViewController.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/KVRedPaperIntroduceTableViewCell.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::gfx::Rect;

std::shared_ptr<KVRedPaperIntroduceViewController> KVRedPaperIntroduceViewController::create()
{
    return std::shared_ptr<KVRedPaperIntroduceViewController>(new KVRedPaperIntroduceViewController());
}

// A name's index becomes the topic number, so a new order here needs the same order in the detail
// page's fillTopic. A fifth name would add row 4, for which that page has no sections.
KVRedPaperIntroduceViewController::KVRedPaperIntroduceViewController()
    : arrpic_ { "repaper_introducetablecell01", "repaper_introducetablecell02",
        "repaper_introducetablecell03", "repaper_introducetablecell04" }
{
}

void KVRedPaperIntroduceViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    addTableView();
}

void KVRedPaperIntroduceViewController::addTableView()
{
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    table_ = platform::ui::TableView::create(Rect(0, 0, screen.width, screen.height - kRedPaperContentTop));
    table_->setBackgroundColor(redPaperColor("FFF7E3"));
    table_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // The table is wired up on load and not in the constructor, where no shared_ptr owns the page
    // yet.
    auto self = std::static_pointer_cast<KVRedPaperIntroduceViewController>(sharedController());
    table_->setDataSource(self);
    table_->setDelegate(self);
    view()->addSubview(table_);
}

void KVRedPaperIntroduceViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The bar is shared by the pages on the navigation stack, so its look is set again on each
    // appearance in case another page changed it.
    if (auto navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        bar->setBackgroundImage(imageWithColor(redPaperColor("F15641"), { 4, 4 }));
        bar->setTranslucent(false);
    }
}

void KVRedPaperIntroduceViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection(kPageName);
}

void KVRedPaperIntroduceViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    VQXIOSKVDataCollection::PagesOutCollection(kPageName);
}

long KVRedPaperIntroduceViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long KVRedPaperIntroduceViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return static_cast<long>(arrpic_.size());
}

std::optional<double> KVRedPaperIntroduceViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    return kRowHeight;
}

std::shared_ptr<platform::ui::TableViewCell> KVRedPaperIntroduceViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // The cast yields null both for an empty reuse queue and for a cell of another type; either
    // way a new cell is made.
    auto cell = std::dynamic_pointer_cast<KVRedPaperIntroduceTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(KVRedPaperIntroduceTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = KVRedPaperIntroduceTableViewCell::create();
        // The page holds the table and the table its cells, so a strong capture would form a cycle
        // and keep the page alive. The row arrives as an argument because a captured index would
        // go stale once the cell is reused.
        std::weak_ptr<KVRedPaperIntroduceViewController> weak
            = std::static_pointer_cast<KVRedPaperIntroduceViewController>(sharedController());
        cell->setOnTap([weak](long row) {
            if (auto page = weak.lock())
                page->openTopic(row);
        });
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->setBackgroundColor(redPaperColor("FFF7E3"));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->setRow(indexPath.row);
    // A negative row turns into a huge unsigned value in the cast above, so this one comparison
    // covers both ends of the range.
    if (row < arrpic_.size())
        cell->btnback()->setImage(redPaperImage(arrpic_[row]));
    cell->btnback()->setAccessibilityIdentifier("redpaper.introduce." + std::to_string(indexPath.row));
    return cell;
}

void KVRedPaperIntroduceViewController::openTopic(long row)
{
    auto topic = KVRedPaperIntroduceDetailViewController::create();
    // Must precede the push, since the page picks its content from the number when it loads.
    // Without a navigation controller the new page is simply released on return.
    topic->setNum(row);
    if (auto navigation = navigationController())
        navigation->pushViewController(topic, true);
}
