/*
 * Switches between lists of fund entries with a segmented control. A tab's index is the key to
 * everything: it selects the order type and the slot of the list, and listAt fills that slot on
 * first use. viewDidLoad sets up both vectors and the first list, after which viewWillAppear and
 * show tell the visible list to load. The product id and the freeze flag therefore have to be set
 * before the view loads.
 */
#include "Src/Fund/FundDetail/Controller/FundDetailRootViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SegmentedControl.h"
#include "Src/Fund/FundDetail/Controller/FundDetailViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

std::shared_ptr<FundDetailRootViewController> FundDetailRootViewController::initWithType(int type)
{
    return std::shared_ptr<FundDetailRootViewController>(new FundDetailRootViewController(type));
}

void FundDetailRootViewController::registerClass()
{
    // A page opened through the registry starts on the income tab with product "1" unless the
    // opener changes it.
    KVPageClassRegistry::registerType<FundDetailRootViewController>(kClassName, "", [] {
        auto page = initWithType(0);
        page->setProductId("1");
        return page;
    });
}

FundDetailRootViewController::FundDetailRootViewController(int type)
    : type_(type)
{
    setTitle("明细");
}

std::shared_ptr<FundDetailViewController> FundDetailRootViewController::listAt(long index)
{
    // Before viewDidLoad has filled orderTypes_, every index is out of range and gives null.
    if (index < 0 || index >= static_cast<long>(orderTypes_.size()))
        return nullptr;
    auto& list = viewControllers_[static_cast<std::size_t>(index)];
    if (!list) {
        // The list takes its own copy of the product id, so a later setProductId reaches only
        // lists not made yet.
        list = FundDetailViewController::initWithType(
            orderTypes_[static_cast<std::size_t>(index)], productId_);
        const auto screen = ui::Screen::mainScreen().bounds().size;
        // The top is 119, below the bar and the segments; on a screen 568 high the height is 449,
        // which ends exactly at the bottom.
        list->view()->setFrame({ { 0, 64 + 10 + 35 + 10 }, { screen.width, screen.height - 64 - 55 } });
        addChildViewController(list);
    }
    return list;
}

void FundDetailRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    std::vector<std::string> titles { "收益", "转入", "转出" };
    // Same order as the titles: a title and its order type must be added together.
    orderTypes_ = { "03", "01", "02" };
    // The frozen tab only means something while part of the fund is frozen.
    if (isHasFreezeDetail_ || type_ == 3) {
        titles.push_back("冻结");
        orderTypes_.push_back("04");
    }
    // Sized after the optional tab is added, so that listAt finds a slot for it.
    viewControllers_.resize(orderTypes_.size());
    incomeSegment_ = ui::SegmentedControl::create(titles);
    incomeSegment_->setFrame({ { 5, 64 + 10 }, { view()->bounds().size.width - 10, 35 } });
    incomeSegment_->setTintColor(gfx::Color::fromHex(0x3599FF));
    incomeSegment_->setMultipleTouchEnabled(false);
    // The control belongs to this page and holds the action; a strong pointer here would keep the
    // page alive in a cycle.
    std::weak_ptr<FundDetailRootViewController> weak
        = std::static_pointer_cast<FundDetailRootViewController>(sharedController());
    incomeSegment_->addAction(
        [weak](ui::Control& control) {
            if (auto self = weak.lock())
                self->segmentedControl(static_cast<ui::SegmentedControl&>(control));
        },
        ui::ControlEventValueChanged);
    view()->addSubview(incomeSegment_);
    // A type without a tab, such as -1 or 5, opens the first tab. Type 3 is in range because it
    // adds its own tab above.
    const long first = type_ >= 0 && type_ < static_cast<long>(orderTypes_.size()) ? type_ : 0;
    incomeSegment_->setSelectedSegmentIndex(first);
    shownIndex_ = first;
    view()->addSubview(listAt(first)->view());
}

void FundDetailRootViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (auto list = listAt(shownIndex_))
        list->listWillAppear();
}

void FundDetailRootViewController::segmentedControl(ui::SegmentedControl& segment)
{
    const long index = segment.selectedSegmentIndex();
    if (index == shownIndex_)
        return;
    show(index);
}

void FundDetailRootViewController::show(long index)
{
    // Fetched before the old list is taken off, so an index without a list leaves the page as it
    // was.
    auto next = listAt(index);
    if (!next)
        return;
    if (auto shown = listAt(shownIndex_))
        shown->view()->removeFromSuperview();
    shownIndex_ = index;
    view()->addSubview(next->view());
    next->listWillAppear();
}
