#include "Platform/UI/Renderer.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::ui {
namespace {

class RendererTest : public testing::PlatformTest { };

// Average colour of a block of pixels, for checks that must not hang on one pixel.
gfx::Color pixel(const gfx::Image& image, double x, double y)
{
    return image.colorAtPixel(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale()));
}

TEST_F(RendererTest, DrawsBackgroundsClippingAlphaHiddenAndTransforms)
{
    auto root = View::create({ 0, 0, 100, 100 });
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto clip = View::create({ 10, 10, 40, 40 });
    clip->setClipsToBounds(true);
    clip->setBackgroundColor(gfx::Color::blueColor());
    auto overflow = View::create({ 20, 20, 60, 60 }); // reaches past the clipping parent
    overflow->setBackgroundColor(gfx::Color::redColor());
    clip->addSubview(overflow);
    root->addSubview(clip);
    auto faded = View::create({ 60, 0, 40, 20 });
    faded->setBackgroundColor(gfx::Color::blackColor());
    faded->setAlpha(0.5);
    root->addSubview(faded);
    auto hidden = View::create({ 0, 60, 40, 40 });
    hidden->setBackgroundColor(gfx::Color::greenColor());
    hidden->setHidden(true);
    root->addSubview(hidden);
    auto moved = View::create({ 60, 60, 10, 10 });
    moved->setBackgroundColor(gfx::Color::greenColor());
    moved->setTransform(gfx::AffineTransform::makeTranslation(20, 20));
    root->addSubview(moved);

    auto image = Renderer::snapshot(*root, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 200);
    EXPECT_EQ(pixel(*image, 15, 15).argb(), 0xFF0000FFu); // blue parent
    EXPECT_EQ(pixel(*image, 45, 45).argb(), 0xFFFF0000u); // red child inside the clip
    EXPECT_EQ(pixel(*image, 60, 60).argb(), 0xFFFFFFFFu); // red child clipped away
    gfx::Color half = pixel(*image, 80, 10);
    EXPECT_NEAR(half.red(), 0.5, 0.02);
    EXPECT_EQ(pixel(*image, 20, 80).argb(), 0xFFFFFFFFu); // hidden
    EXPECT_EQ(pixel(*image, 85, 85).argb(), 0xFF00FF00u); // translated
    EXPECT_EQ(pixel(*image, 65, 65).argb(), 0xFFFFFFFFu);
}

TEST_F(RendererTest, RoundedCornersAndBorders)
{
    auto root = View::create({ 0, 0, 100, 100 });
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto card = View::create({ 0, 0, 100, 100 });
    card->setBackgroundColor(gfx::Color::blueColor());
    card->layer().setCornerRadius(30);
    card->layer().setBorderWidth(4);
    card->layer().setBorderColor(gfx::Color::redColor());
    root->addSubview(card);
    auto image = Renderer::snapshot(*root, 1);
    EXPECT_EQ(pixel(*image, 2, 2).argb(), 0xFFFFFFFFu); // outside the corner
    EXPECT_EQ(pixel(*image, 50, 1).argb(), 0xFFFF0000u); // border
    EXPECT_EQ(pixel(*image, 50, 50).argb(), 0xFF0000FFu);
}

class SettingsSource : public TableViewDataSource, public TableViewDelegate {
public:
    long numberOfSectionsInTableView(TableView&) override { return 2; }
    long numberOfRowsInSection(TableView&, long section) override { return section == 0 ? 2 : 4; }
    std::optional<std::string> titleForHeaderInSection(TableView&, long section) override
    {
        return section == 0 ? std::optional<std::string>("账户") : std::optional<std::string>("Settings");
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override
    {
        static const char* titles[] = { "余额", "银行卡", "Notifications", "隐私设置", "About", "清除缓存" };
        static const char* details[] = { "¥ 1,024.00", "3 张", "", "", "v1.0", "12.5 MB" };
        auto cell = table.dequeueReusableCellWithIdentifier("Value1");
        if (!cell)
            cell = TableViewCell::create(TableViewCellStyle::Value1, "Value1");
        long index = ip.section == 0 ? ip.row : 2 + ip.row;
        cell->textLabel()->setText(titles[index]);
        cell->detailTextLabel()->setText(details[index]);
        cell->setAccessoryType(index == 2 ? TableViewCellAccessoryType::Checkmark
                                          : TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
};

TEST_F(RendererTest, SamplePage)
{
    auto window = Window::create({ 0, 0, 320, 568 });
    window->setBackgroundColor(gfx::Color(239.0 / 255, 239.0 / 255, 244.0 / 255));

    // A navigation-bar-like top bar made of plain views.
    auto bar = View::create({ 0, 0, 320, 64 });
    bar->setBackgroundColor(gfx::Color(0.97, 0.97, 0.97));
    auto hairline = View::create({ 0, 63.5, 320, 0.5 });
    hairline->setBackgroundColor(gfx::Color(0.7, 0.7, 0.7));
    bar->addSubview(hairline);
    auto title = Label::create({ 60, 20, 200, 44 });
    title->setText("我的钱包");
    title->setFont(gfx::Font::boldSystemFontOfSize(17));
    title->setTextAlignment(gfx::TextAlignment::Center);
    bar->addSubview(title);
    auto back = Button::create({ 8, 20, 60, 44 }, ButtonType::System);
    back->setTitle("返回");
    bar->addSubview(back);
    window->addSubview(bar);

    auto table = TableView::create({ 0, 64, 320, 380 }, TableViewStyle::Grouped);
    auto source = std::make_shared<SettingsSource>();
    table->setDataSource(source);
    table->setDelegate(source);
    window->addSubview(table);
    table->reloadData();

    auto field = TextField::create({ 15, 452, 290, 34 });
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setText("张三 Zhang San");
    field->setClearButtonMode(TextFieldViewMode::Always);
    window->addSubview(field);
    auto placeholder = TextField::create({ 15, 492, 290, 34 });
    placeholder->setBorderStyle(TextBorderStyle::RoundedRect);
    placeholder->setPlaceholder("请输入支付密码");
    window->addSubview(placeholder);

    auto pay = Button::create({ 15, 532, 290, 32 }, ButtonType::Custom);
    pay->setBackgroundColor(gfx::Color::fromHex(0xFF6600));
    pay->layer().setCornerRadius(5);
    pay->setTitle("确认支付");
    pay->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(18));
    window->addSubview(pay);

    std::string path = std::string(WALLET_TEST_OUTPUT_DIR) + "/Platform/UI/SamplePage.png";
    ASSERT_TRUE(Renderer::savePNG(*window, path));
    EXPECT_TRUE(std::filesystem::exists(path));

    auto image = Renderer::snapshot(*window);
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 1136);
    EXPECT_EQ(table->visibleCells().size(), 6u);
    EXPECT_EQ(pixel(*image, 300, 548).argb(), 0xFFFF6600u); // the button's own colour where no title is
}

} // namespace
} // namespace platform::ui
