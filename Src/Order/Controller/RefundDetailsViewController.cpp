/*
 * Fetches the refunds of one order and lays each out as a table section with a header and a single
 * cell. Loading the view builds the table, empties the list and sends the query; the reply fills
 * refunds_ and reloads the table, whose callbacks then read refunds_ by section number. Cells are
 * built in code with fixed offsets, and only the notes row varies in height. The row height and
 * the cell layout therefore both measure the notes through the same helper.
 */
#include "Src/Order/Controller/RefundDetailsViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Order/Model/RefundDetailsService.h"

using platform::gfx::Color;

namespace {

// Measures the notes as the cell will draw them: same 15-point font, same width, unlimited lines.
// The 110 is the value label's left edge at 95 plus a right margin of 15, so a screen 375 wide
// gives 265. If font or width changes here, the value label in cellForRowAtIndexPath must change
// too, or long notes are cut off.
double notesHeight(const std::string& notes)
{
    const double width = platform::ui::Screen::mainScreen().bounds().size.width - 110;
    auto label = platform::ui::Label::create({ 0, 0, width, 0 });
    label->setFont(platform::gfx::Font::systemFontOfSize(15));
    label->setNumberOfLines(0);
    label->setText(notes);
    return label->sizeThatFits({ width, 10000 }).height;
}

} // namespace

std::shared_ptr<RefundDetailsViewController> RefundDetailsViewController::create()
{
    // The constructor is protected, so std::make_shared could not reach it.
    return std::shared_ptr<RefundDetailsViewController>(new RefundDetailsViewController());
}

void RefundDetailsViewController::viewDidLoad()
{
    using namespace platform;
    CommonViewController::viewDidLoad();
    setTitle("退款详情");
    setPageTitle("退款详情");
    view()->setBackgroundColor(Color::fromHex(0xE8E8E8));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The table starts 64 points down and gives up the same 64 in height, so its lower edge stays
    // on the screen's.
    mytableView_
        = ui::TableView::create({ 0, 64, screen.width, screen.height - 64 }, ui::TableViewStyle::Plain);
    auto self = std::static_pointer_cast<RefundDetailsViewController>(sharedController());
    mytableView_->setDataSource(self);
    mytableView_->setDelegate(self);
    mytableView_->setBackgroundColor(Color::fromHex(0xE8E8E8));
    mytableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(mytableView_);
    // The query appends to refunds_ and does not empty it, so the list is cleared before the
    // request goes out.
    refunds_.clear();
    queryAllRefundOrderDetailListRequest();
}

// Covers the page with the loading view until an answer comes; both callbacks take it off before
// anything else. They hold the controller weakly, so a page closed in the meantime is not kept
// alive and the answer is dropped.
void RefundDetailsViewController::queryAllRefundOrderDetailListRequest()
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<RefundDetailsViewController> weak
        = std::static_pointer_cast<RefundDetailsViewController>(sharedController());
    RefundDetailsService::queryAllRefundOrderDetailList(
        origOutOrderNo, origOrderTime, merchantNo,
        [weak](const platform::Value& list) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            // Anything but a list of refunds shows none.
            if (list.isArray())
                for (const auto& entry : list.arrayItems()) {
                    auto refund = std::make_shared<RefundDetailListDTO>();
                    refund->encodeFromDictionary(entry);
                    self->refunds_.push_back(std::move(refund));
                }
            // Reloads for an empty or unusable reply as well, which leaves a table without
            // sections.
            self->mytableView_->reloadData();
        },
        [weak](const std::string&, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            presentSheet(self->sharedController(), message);
        });
}

long RefundDetailsViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return static_cast<long>(refunds_.size());
}

// The section number is the refund's index, so a section has just this one row and the row number
// is never read.
long RefundDetailsViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return 1;
}

std::optional<double> RefundDetailsViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    // The fixed part covers the cell's layout: the notes start at 15 + 4 * 32 = 143 and their
    // label is 2 taller than the measured text, which leaves 26 free below. Notes measuring 36
    // give a row of 207.
    return notesHeight(refunds_[static_cast<std::size_t>(indexPath.section)]->notes()) + 171;
}

std::shared_ptr<platform::ui::View> RefundDetailsViewController::viewForHeaderInSection(
    platform::ui::TableView& tableView, long section)
{
    using namespace platform;
    auto header = ui::View::create({ 0, 0, tableView.bounds().size.width, 29 });
    header->setBackgroundColor(Color::fromHex(0xE8E8E8));
    // 16 high rather than 14, so the 13-point glyphs are not clipped.
    auto label = ui::Label::create({ 15, 10, 100, 16 });
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(Color::fromHex(0x999999));
    label->setBackgroundColor(Color::clearColor());
    // Sections count from 0 but the caption from 1, so section 0 reads "第1笔".
    label->setText("第" + std::to_string(section + 1) + "笔");
    header->addSubview(label);
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> RefundDetailsViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    using namespace platform;
    const auto& refund = *refunds_[static_cast<std::size_t>(indexPath.section)];
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "RefundDetailsTableViewCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(Color::whiteColor());
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const std::string notes = refund.notes();
    const double notesH = notesHeight(notes) + 2;
    struct Pair {
        const char* caption;
        std::string value;
        std::uint32_t colour;
    };
    const Pair pairs[]
        = { { "退款时间", refund.refundOrderTime, 0x666666 }, { "退款编号", refund.refundOrderNo, 0x666666 },
              { "退款金额", RefundDetailListDTO::amountText(refund.refundAmount), 0x666666 },
              { "退款状态", refund.statusCN, 0xFF5A00 }, { "备注", notes, 0x666666 } };
    double y = 15;
    for (const auto& pair : pairs) {
        auto caption = ui::Label::create({ 15, y, 80, 20 });
        caption->setFont(gfx::Font::systemFontOfSize(15));
        caption->setTextColor(Color::fromHex(0x333333));
        caption->setText(pair.caption);
        cell->contentView()->addSubview(caption);
        // Recognises the notes by address, which works because the loop takes each pair by
        // reference. The notes must stay at index 4, and last, since the step of 32 below makes no
        // room for a taller label.
        const bool isNotes = &pair == &pairs[4];
        auto value = ui::Label::create({ 95, y, width - 110, isNotes ? notesH : 20 });
        value->setFont(gfx::Font::systemFontOfSize(15));
        value->setTextColor(Color::fromHex(pair.colour));
        value->setNumberOfLines(isNotes ? 0 : 1);
        value->setText(pair.value);
        cell->contentView()->addSubview(value);
        y += 32;
    }
    return cell;
}
