/*
 * Builds a picker sheet whose bar buttons report to a delegate, and provides the animation that
 * puts the sheet away. The buttons neither read the wheel nor close the sheet; that is left to the
 * delegate. The delegate is looked up at each tap, so it may be set after create.
 */
#include "Src/CreditCardRepayment/View/KVDatePickerView.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Toolbar.h"

std::shared_ptr<KVDatePickerView> KVDatePickerView::create(double width)
{
    using namespace platform;
    auto sheet = std::shared_ptr<KVDatePickerView>(new KVDatePickerView(gfx::Rect { 0, 0, width, kHeight }));
    sheet->setBackgroundColor(gfx::Color::whiteColor());
    // The sheet owns the toolbar, which keeps these handlers, so a strong pointer in them would
    // form a cycle and the sheet would never be freed.
    std::weak_ptr<KVDatePickerView> weak = sheet;
    sheet->toolBar_ = ui::Toolbar::create({ 0, 0, width, 44 });
    const auto& bundle = Bundle::main();
    sheet->toolBar_->setItems({ ui::BarButtonItem::create(bundle.localizedString("Cancel", "Cancel", ""),
                                    ui::BarButtonItemStyle::Bordered,
                                    [weak](ui::BarButtonItem&) {
                                        auto self = weak.lock();
                                        // No call is made when the delegate is unset or already
                                        // gone.
                                        if (auto d = self ? self->delegate_.lock() : nullptr)
                                            d->cancelButtonClicked(*self);
                                    }),
        ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace),
        ui::BarButtonItem::create(
            bundle.localizedString("Ok", "Ok", ""), ui::BarButtonItemStyle::Done, [weak](ui::BarButtonItem&) {
                auto self = weak.lock();
                if (auto d = self ? self->delegate_.lock() : nullptr)
                    d->doneButtonClicked(*self);
            }) });
    sheet->addSubview(sheet->toolBar_);
    sheet->dataPickerView_ = ui::PickerView::create({ 0, 44, width, kHeight - 44 });
    sheet->dataPickerView_->setBackgroundColor(gfx::Color::whiteColor());
    sheet->dataPickerView_->setShowsSelectionIndicator(true);
    sheet->addSubview(sheet->dataPickerView_);
    return sheet;
}

void lowerDatePickerSheet(std::shared_ptr<KVDatePickerView> sheet, std::shared_ptr<platform::ui::View> table)
{
    using namespace platform;
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The block holds both views, so they live through the slide. Only y changes, and the sheet is
    // neither hidden nor removed from its parent here.
    ui::View::animateWithDuration(0.3, [sheet, table, screen] {
        auto frame = sheet->frame();
        frame.origin.y = screen.height;
        sheet->setFrame(frame);
        auto top = table->frame();
        top.origin.y = 64;
        table->setFrame(top);
    });
}
