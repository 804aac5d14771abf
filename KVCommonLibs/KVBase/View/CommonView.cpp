/*
 * Builds a view's tables on first use and passes its press event to a weakly held owner. The table
 * getters go through makeTable, which hooks up whichever owner is set at that moment, so the owner
 * has to be in place before a table is first asked for. A later setOwner redirects the press event
 * but leaves tables already made with their old delegate and data source. The destructor unhooks
 * the tables that exist.
 */
#include "KVCommonLibs/KVBase/View/CommonView.h"

#include "Platform/UI/KeyboardAvoidance.h"

std::shared_ptr<platform::ui::TableViewCell> CommonViewOwner::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    return platform::ui::TableViewCell::create();
}

std::shared_ptr<CommonView> CommonView::initWithFrame(
    const platform::gfx::Rect& frame, std::weak_ptr<CommonViewOwner> owner)
{
    // The constructor is protected, so std::make_shared cannot reach it and the object is created
    // with new here.
    std::shared_ptr<CommonView> view(new CommonView(frame));
    view->owner_ = std::move(owner);
    return view;
}

std::shared_ptr<CommonView> CommonView::initWithOwnerWithEvent(
    std::weak_ptr<CommonViewOwner> owner, std::string event)
{
    auto view = initWithFrame({}, std::move(owner));
    view->pressEvent_ = std::move(event);
    return view;
}

CommonView::~CommonView()
{
    // Walks the fields, not the getters, because a getter would build a missing table during
    // destruction. A caller may still hold a table's shared_ptr, so the table can outlive this
    // view and must not keep its links to the owner.
    for (auto* table : { &tableView_, &groupTableView_, &tpTableView_, &tpGroupTableView_ }) {
        if (*table) {
            (*table)->setDelegate({});
            (*table)->setDataSource({});
            table->reset();
        }
    }
}

std::shared_ptr<platform::ui::TableView> CommonView::makeTable(
    platform::ui::TableViewStyle style, bool separators)
{
    auto table = platform::ui::TableView::create({}, style);
    table->setScrollEnabled(true);
    table->setIndicatorStyle(platform::ui::ScrollView::IndicatorStyle::White);
    table->setUserInteractionEnabled(true);
    if (auto current = owner()) {
        table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(current));
        table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(current));
    }
    table->setBackgroundColor(platform::gfx::Color::clearColor());
    table->setBackgroundView(nullptr);
    table->setSeparatorStyle(separators ? platform::ui::TableViewCellSeparatorStyle::SingleLine
                                        : platform::ui::TableViewCellSeparatorStyle::None);
    return table;
}

const std::shared_ptr<platform::ui::TableView>& CommonView::tableView()
{
    if (!tableView_)
        tableView_ = makeTable(platform::ui::TableViewStyle::Plain, false);
    return tableView_;
}

const std::shared_ptr<platform::ui::TableView>& CommonView::groupTableView()
{
    if (!groupTableView_)
        groupTableView_ = makeTable(platform::ui::TableViewStyle::Grouped, false);
    return groupTableView_;
}

const std::shared_ptr<platform::ui::TableView>& CommonView::tpTableView()
{
    if (!tpTableView_) {
        tpTableView_ = makeTable(platform::ui::TableViewStyle::Plain, false);
        // Runs inside the null check, so it happens once for a table made here; a table handed in
        // through setTpTableView is not attached by this class.
        platform::ui::KeyboardAvoidance::attach(tpTableView_);
    }
    return tpTableView_;
}

const std::shared_ptr<platform::ui::TableView>& CommonView::tpGroupTableView()
{
    if (!tpGroupTableView_) {
        tpGroupTableView_ = makeTable(platform::ui::TableViewStyle::Grouped, true);
        platform::ui::KeyboardAvoidance::attach(tpGroupTableView_);
    }
    return tpGroupTableView_;
}

void CommonView::setCornerRadius(double radius)
{
    layer().setCornerRadius(radius);
    setClipsToBounds(true);
}

void CommonView::sendPressEvent(platform::ui::View& sender)
{
    if (pressEvent_.empty())
        return;
    // The locked pointer keeps the owner alive until its handler returns, even if the handler
    // drops other references to it.
    if (auto current = owner())
        current->viewDidSendEvent(pressEvent_, sender);
}
