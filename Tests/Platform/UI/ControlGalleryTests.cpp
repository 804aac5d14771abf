#include "Platform/UI/Renderer.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/CollectionViewFlowLayout.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/SearchBar.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Stepper.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::ui {
namespace {

class AppGrid : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    long numberOfItemsInSection(CollectionView&, long) override { return 4; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
        CollectionView& view, const IndexPath& path) override
    {
        static const char* names[] = { "转账", "充值", "理财", "红包" };
        static const std::uint32_t colors[] = { 0x3B8CF5, 0xFF9500, 0x4CD964, 0xFF3B30 };
        auto cell = view.dequeueReusableCellWithReuseIdentifier("App", path);
        auto icon = View::create({ 20, 6, 40, 40 });
        icon->setBackgroundColor(gfx::Color::fromHex(colors[path.item()]));
        icon->layer().setCornerRadius(9);
        auto label = Label::create({ 0, 50, 80, 18 });
        label->setText(names[path.item()]);
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setTextAlignment(gfx::TextAlignment::Center);
        for (auto& old : std::vector<std::shared_ptr<View>>(cell->contentView()->subviews()))
            old->removeFromSuperview();
        cell->contentView()->addSubview(icon);
        cell->contentView()->addSubview(label);
        return cell;
    }
};

class ControlGalleryTest : public testing::PlatformTest { };

// Average colour of a point's pixel block in a snapshot, in points.
gfx::Color pixel(const gfx::Image& image, double x, double y)
{
    return image.colorAtPixel(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale()));
}

TEST_F(ControlGalleryTest, RendersEveryControlOnOneScreen)
{
    auto window = Window::create({ 0, 0, 320, 568 });
    window->setBackgroundColor(gfx::Color(239.0 / 255, 239.0 / 255, 244.0 / 255));

    auto search = SearchBar::create({ 0, 20, 320, 44 });
    search->setText("星巴克 Starbucks");
    search->setShowsCancelButton(true);
    window->addSubview(search);

    auto segments = SegmentedControl::create(std::vector<std::string> { "全部", "收入", "支出" });
    segments->setFrame({ 15, 74, 290, 29 });
    segments->setSelectedSegmentIndex(1);
    window->addSubview(segments);

    auto on = Switch::create({ 15, 113, 0, 0 });
    on->setOn(true);
    window->addSubview(on);
    auto off = Switch::create({ 78, 113, 0, 0 });
    window->addSubview(off);
    auto stepper = Stepper::create({ 145, 114, 0, 0 });
    stepper->setValue(0);
    window->addSubview(stepper);
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    spinner->setCenter({ 280, 128 });
    spinner->startAnimating();
    window->addSubview(spinner);

    auto slider = Slider::create({ 15, 152, 290, 34 });
    slider->setValue(0.4);
    window->addSubview(slider);
    auto progress = ProgressView::create({ 15, 194, 290, 2 });
    progress->setProgress(0.6);
    window->addSubview(progress);

    auto strip = View::create({ 0, 204, 320, 30 });
    strip->setBackgroundColor(gfx::Color(0.2, 0.2, 0.25));
    auto pages = PageControl::create({ 0, 0, 320, 30 });
    pages->setNumberOfPages(5);
    pages->setCurrentPage(2);
    strip->addSubview(pages);
    window->addSubview(strip);

    auto note = TextView::create({ 15, 242, 140, 70 });
    note->setFont(gfx::Font::systemFontOfSize(14));
    note->setPlaceholder("写点什么…");
    note->layer().setCornerRadius(5);
    window->addSubview(note);
    auto memo = TextView::create({ 165, 242, 140, 70 });
    memo->setFont(gfx::Font::systemFontOfSize(14));
    memo->setText("多行文本会自动换行 and wraps Latin too\n第三行");
    memo->layer().setCornerRadius(5);
    window->addSubview(memo);

    auto layout = CollectionViewFlowLayout::create();
    layout->setItemSize({ 80, 72 });
    layout->setMinimumInteritemSpacing(0);
    auto grid = CollectionView::create({ 0, 320, 320, 76 }, layout);
    grid->setBackgroundColor(gfx::Color::whiteColor());
    grid->registerCellFactory("App", [] { return CollectionViewCell::create(); });
    auto apps = std::make_shared<AppGrid>();
    grid->setDataSource(apps);
    grid->setDelegate(apps);
    window->addSubview(grid);

    auto date = DatePicker::create({ 0, 402, 320, 166 });
    date->setBackgroundColor(gfx::Color::whiteColor());
    date->setLocale(Locale("zh_CN"));
    date->setTimeZone(TimeZone::forSecondsFromGMT(8 * 3600));
    date->setDatePickerMode(DatePickerMode::Date);
    DateComponents day;
    day.year = 2026;
    day.month = 12;
    day.day = 16;
    date->setDate(*Calendar(TimeZone::forSecondsFromGMT(8 * 3600)).date(day));
    window->addSubview(date);

    std::string path
        = (std::filesystem::path(WALLET_TEST_OUTPUT_DIR) / "Platform/UI/ControlGallery.png").string();
    ASSERT_TRUE(Renderer::savePNG(*window, path));
    EXPECT_TRUE(std::filesystem::exists(path));

    // A few pixels that show each control drew itself where it stands.
    auto image = Renderer::snapshot(*window);
    gfx::Color tint = segments->tintColor();
    gfx::Color selected = pixel(*image, 150, 78); // inside the selected middle segment
    EXPECT_NEAR(selected.blue(), tint.blue(), 0.05);
    EXPECT_NEAR(selected.red(), tint.red(), 0.05);
    EXPECT_GT(pixel(*image, 20, 128).green(), 0.75); // the switch that is on is green
    EXPECT_LT(pixel(*image, 20, 128).red(), 0.5);
    EXPECT_NEAR(pixel(*image, 100, 195).blue(), tint.blue(), 0.05); // progress filled at a third
    EXPECT_GT(pixel(*image, 280, 195).red(), 0.6); // and grey beyond 60 %
    EXPECT_NEAR(pixel(*image, 40, 332).red(), 0x3B / 255.0, 0.05); // the first app icon
    EXPECT_EQ(date->displayedText(), "2026年 12月 16日");

    // The same screen while the memo is edited, with the date and time wheels.
    date->setDatePickerMode(DatePickerMode::DateAndTime);
    memo->setEditable(true);
    ASSERT_TRUE(memo->becomeFirstResponder());
    memo->setSelectedRange({ 2, 0 });
    std::string editing
        = (std::filesystem::path(WALLET_TEST_OUTPUT_DIR) / "Platform/UI/ControlGalleryEditing.png").string();
    ASSERT_TRUE(Renderer::savePNG(*window, editing));
    memo->resignFirstResponder();
}

} // namespace
} // namespace platform::ui
