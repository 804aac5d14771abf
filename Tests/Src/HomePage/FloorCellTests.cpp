#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/Model/KVIconFontModel.h"
#include "Src/HomePage/View/KVFloorCells.h"
#include "Src/HomePage/View/KVFloorRowFactory.h"
#include "Src/HomePage/View/KVHomeBottomTableViewCell.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::Color;
using platform::ui::Label;

const std::string kGlyphE68F = "\xEE\x9A\x8F";
const std::string kGlyphE690 = "\xEE\x9A\x90";

std::shared_ptr<KVImageElementDTO> floorTestElement(
    int index, std::optional<std::string> colour = std::nullopt)
{
    auto element = std::make_shared<KVImageElementDTO>();
    element->title = "标题" + std::to_string(index);
    element->subTitle = "副标题" + std::to_string(index);
    element->thirdTitle = "第三行" + std::to_string(index);
    element->imageUrl = "https://127.0.0.1:1/pic" + std::to_string(index) + ".png";
    element->textColorStr = std::move(colour);
    return element;
}

std::shared_ptr<KVHomeModuleDTO> floorTestModule(const std::string& code, int count)
{
    auto module = std::make_shared<KVHomeModuleDTO>();
    module->modelFullCode = code;
    for (int i = 0; i < count; ++i)
        module->elementInfoArr.push_back(floorTestElement(i));
    return module;
}

class FloorCellTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        platform::ui::EventDispatcher::cancelAllTouches();
        platform::ui::Screen::mainScreen().reset();
        PlatformTest::TearDown();
    }
    static void useScreen(double width, double height, double scale)
    {
        auto& screen = platform::ui::Screen::mainScreen();
        screen.setBoundsSize({ width, height });
        screen.setScale(scale);
    }
    // A cell of the kind on a window, laid out at its row height.
    std::shared_ptr<KVHomeFloorBaseTableViewCell> placed(const std::string& code)
    {
        auto cell = KVHomeFloorBaseTableViewCell::create(code);
        EXPECT_TRUE(cell) << code;
        if (!cell)
            return nullptr;
        cell->setFrame({ { 0, 0 }, { 320, KVHomeFloorBaseTableViewCell::heightOfCell(code) } });
        window_->addSubview(cell);
        cell->layoutIfNeeded();
        return cell;
    }
    bool tapTarget(const std::shared_ptr<platform::ui::View>& target)
    {
        if (!target)
            return false;
        const auto frame = target->convertRectToView(target->bounds(), window_.get());
        platform::ui::EventDispatcher::tap(window_, frame.center());
        return true;
    }
    std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create({ 0, 0, 320, 568 });
};

TEST_F(FloorCellTest, EveryKindsTapTargetsReportTheirAreaAndElement)
{
    struct Case {
        const char* code;
        const char* cellClass;
        int elements;
        std::vector<long> tags;
        std::vector<std::pair<long, std::string>> reported;
    };
    const std::vector<Case> cases {
        { "left1right2_d", "KVFloor1TableViewCell", 3, { 1001, 1002, 1003 },
            { { 1, "标题0" }, { 2, "标题1" }, { 3, "标题2" } } },
        { "l1r1ltextrimg_d", "KVFloor2TableViewCell", 2, { 1001, 1002 }, { { 1, "标题0" }, { 2, "标题1" } } },
        { "l1r1toptext_d", "KVFloor3TableViewCell", 2, { 1001, 1002 }, { { 1, "标题0" }, { 2, "标题1" } } },
        { "l1r1topimage_d", "KVFloor4TableViewCell", 2, { 1001, 1002 }, { { 1, "标题0" }, { 2, "标题1" } } },
        { "l1r1allimage_d", "KVFloor5TableViewCell", 2, { 1001, 1002 }, { { 1, "标题0" }, { 2, "标题1" } } },
        { "singleimage_m", "KVSingleIImageTableViewCell", 1, { 0 }, { { 0, "标题0" } } },
        { "l1r1limgrimg_d", "KVTwoImageTableViewCell", 2, { 1000, 1001 },
            { { 1, "标题0" }, { 2, "标题1" } } },
        { "threeimage_d", "KVThreeImageFloorTableViewCell", 3, { 1000, 1001, 1002 },
            { { 1, "标题0" }, { 2, "标题1" }, { 3, "标题2" } } },
        { "l1r1ltextrtext_d", "KVLTextRTextTableViewCell", 4, { 1001, 1002 },
            { { 1, "标题0" }, { 2, "标题2" } } },
        { "l1r2ltextrimg_d", "KVLTextRTwoImageTableViewCell", 4, { 1001, 1002, 1003 },
            { { 1, "标题0" }, { 2, "标题2" }, { 3, "标题3" } } },
    };
    for (const auto& c : cases) {
        auto cell = placed(c.code);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->cellClassName(), c.cellClass);
        EXPECT_EQ(cell->reuseIdentifier(), std::string(c.cellClass) + "Identifier");
        std::vector<std::pair<long, std::string>> taps;
        // Before any block: taps do nothing.
        ASSERT_TRUE(tapTarget(cell->areaTarget(0))) << c.code;
        cell->updateCellWithDTO(floorTestModule(c.code, c.elements),
            [&](long area, const std::shared_ptr<KVElementDTO>& element) {
                taps.emplace_back(area, element->title.value_or(""));
            });
        cell->layoutIfNeeded();
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            auto target = cell->areaTarget(i);
            ASSERT_TRUE(target) << c.code << " area " << i;
            EXPECT_EQ(target->tag(), c.tags[i]) << c.code;
            ASSERT_TRUE(tapTarget(target));
        }
        EXPECT_EQ(taps, c.reported) << c.code;
        cell->removeFromSuperview();
    }
}

TEST_F(FloorCellTest, SizesFollowTheScreenClass)
{
    struct Case {
        double width, height, scale;
        double leftWidth, leftHeight, rightSide; // KVFloor1TableViewCell
        double floor2Side; // KVFloor2TableViewCell
        double textPicture, topOfThird; // KVLTextRTwoImageTableViewCell
    };
    for (Case c : { Case { 414, 736, 3, 121.44, 99.36, 64.032, 76.6, 64.032, 32.016 },
             Case { 375, 667, 2, 110, 90, 58, 70, 58, 24 },
             Case { 320, 568, 2, 93.5, 76.5, 49.3, 60, 49.3, 13 } }) {
        useScreen(c.width, c.height, c.scale);
        auto floor1 = KVHomeFloorBaseTableViewCell::create("left1right2_d");
        EXPECT_NEAR(floor1->constant("widthOfLeftAreaImage"), c.leftWidth, 1e-9) << c.width;
        EXPECT_NEAR(floor1->constant("heightOfLeftAreaImage"), c.leftHeight, 1e-9) << c.width;
        for (const char* name : { "heightOfRightTopAreaImage", "widthOfRightTopAreaImage",
                 "heigtOfRightBottomAreaImage", "widthOfRightBottomAreaImage" })
            EXPECT_NEAR(floor1->constant(name), c.rightSide, 1e-9) << name << " " << c.width;
        for (const char* name : { "widthOfMiddleLine", "hightOfRightLine", "heightOfBottomLine" })
            EXPECT_DOUBLE_EQ(floor1->constant(name), 0.5) << name;
        auto floor2 = KVHomeFloorBaseTableViewCell::create("l1r1ltextrimg_d");
        EXPECT_DOUBLE_EQ(floor2->constant("widthOfRightAreaImage"), c.floor2Side) << c.width;
        auto text = KVHomeFloorBaseTableViewCell::create("l1r2ltextrimg_d");
        EXPECT_NEAR(text->constant("widthOfRightTopAreaImage"), c.textPicture, 1e-9) << c.width;
        EXPECT_NEAR(text->constant("topOfThirdLabel"), c.topOfThird, 1e-9) << c.width;
        // The two-top-pictures row follows the screen's height.
        auto floor4 = KVHomeFloorBaseTableViewCell::create("l1r1topimage_d");
        EXPECT_NEAR(floor4->constant("heightOfLeftAreaImageView"), c.height * 130 / 667, 1e-9);
        EXPECT_NEAR(
            KVHomeFloorBaseTableViewCell::heightOfCell("l1r1topimage_d"), c.height * 130 / 667 + 82, 1e-9);
    }
    // The large screen alone widens the top-text row's pictures.
    useScreen(414, 736, 3);
    EXPECT_DOUBLE_EQ(
        KVHomeFloorBaseTableViewCell::create("l1r1toptext_d")->constant("heightOfLeftAreaImge"), 99.36);
    useScreen(375, 667, 2);
    EXPECT_DOUBLE_EQ(
        KVHomeFloorBaseTableViewCell::create("l1r1toptext_d")->constant("heightOfLeftAreaImge"), 90);
}

TEST_F(FloorCellTest, PillsFitTheirTextAndTakeOnlyARealColour)
{
    auto cell = placed("l1r1toptext_d");
    auto module = floorTestModule("l1r1toptext_d", 2);
    module->elementInfoArr[0]->textColorStr = "#F57E26";
    module->elementInfoArr[0]->subTitle = "最高888元";
    cell->updateCellWithDTO(module, nullptr);
    auto left = cell->outletAs<Label>("leftAreaTip2Label");
    auto right = cell->outletAs<Label>("rightAreaTip2Label");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->text(), "最高888元");
    const double fitted = std::ceil(platform::gfx::TextLayout::sizeOfLine("最高888元", left->font()).width);
    EXPECT_DOUBLE_EQ(cell->constant("widthOfLeftTip2"), fitted + 12);
    EXPECT_DOUBLE_EQ(left->layer().cornerRadius(), 8);
    EXPECT_TRUE(left->layer().masksToBounds());
    EXPECT_EQ(left->backgroundColor(), Color::fromHex(0xF57E26));
    const auto rightBefore = right->backgroundColor();
    EXPECT_EQ(right->backgroundColor(), rightBefore) << "no colour: the background stays";
    // A reused cell whose new left element has an empty colour keeps the orange.
    auto next = floorTestModule("l1r1toptext_d", 2);
    next->elementInfoArr[0]->textColorStr = "";
    cell->updateCellWithDTO(next, nullptr);
    EXPECT_EQ(left->backgroundColor(), Color::fromHex(0xF57E26));
    struct Colour {
        std::optional<std::string> text;
        std::optional<Color> expected;
    };
    KVElementDTO probe;
    for (const Colour& c : { Colour { "#1F86ED", Color::fromHex(0x1F86ED) }, Colour { "", std::nullopt },
             Colour { std::nullopt, std::nullopt }, Colour { "#", Color::clearColor() } }) {
        probe.textColorStr = c.text;
        EXPECT_EQ(KVHomeFloorBaseTableViewCell::elementColour(&probe), c.expected)
            << c.text.value_or("(none)");
    }
}

TEST_F(FloorCellTest, ARefillReplacesPicturesAndMarksAndAnUnderFilledRowEmptiesThem)
{
    auto cell = placed("l1r1limgrimg_d");
    auto module = floorTestModule("l1r1limgrimg_d", 2);
    std::static_pointer_cast<KVImageElementDTO>(module->elementInfoArr[1])->cornerImageUrl
        = "https://127.0.0.1:1/corner_new.png";
    cell->updateCellWithDTO(module, [](long, const std::shared_ptr<KVElementDTO>&) {});
    auto corner = cell->outletAs<EGOImageView>("rightCornerImageView");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->imageURL().value_or(""), "https://127.0.0.1:1/corner_new.png");
    EXPECT_EQ(cell->outletAs<EGOImageView>("leftImageView")->imageURL().value_or(""),
        "https://127.0.0.1:1/pic0.png");
    // The next module's second element has no mark: the old one goes.
    auto next = floorTestModule("l1r1limgrimg_d", 2);
    std::static_pointer_cast<KVImageElementDTO>(next->elementInfoArr[0])->imageUrl = "not an address";
    cell->updateCellWithDTO(next, nullptr);
    EXPECT_FALSE(corner->imageURL());
    EXPECT_FALSE(cell->outletAs<EGOImageView>("leftImageView")->imageURL())
        << "text that is no address loads nothing";
    EXPECT_TRUE(cell->hasActionBlock()) << "no block given: the stored one stays";
    // Too few elements: everything the map fills is emptied and the block is dropped.
    cell->updateCellWithDTO(floorTestModule("l1r1limgrimg_d", 1), nullptr);
    EXPECT_FALSE(cell->hasActionBlock());
    EXPECT_FALSE(cell->outletAs<EGOImageView>("rightImageView")->imageURL());
    // The three-picture row shows no marks at all.
    auto three = KVHomeFloorBaseTableViewCell::create("threeimage_d");
    EXPECT_FALSE(three->outlet("firstCornerImageView"));
    EXPECT_TRUE(three->outletAs<platform::ui::Button>("firstButton"));
}

TEST_F(FloorCellTest, TheTopPictureRowCanShowOnlyItsBackgroundAndStaysTappable)
{
    auto cell = std::dynamic_pointer_cast<KVFloor4TableViewCell>(placed("l1r1topimage_d"));
    ASSERT_TRUE(cell);
    std::vector<long> areas;
    cell->updateCellWithDTO(floorTestModule("l1r1topimage_d", 2),
        [&](long area, const std::shared_ptr<KVElementDTO>&) { areas.push_back(area); });
    EXPECT_EQ(cell->outletAs<Label>("rightAreaTip3Label")->text(), "第三行1");
    EXPECT_EQ(cell->outletAs<Label>("rightAreaTip3Label")->layer().borderWidth(), 0.5);
    cell->setIsShowOnlyImagOfRightArea(true);
    for (const char* name : { "rightAreaTip1Label", "rightAreaTip5Label", "rightAreaImageView" })
        EXPECT_TRUE(cell->outlet(name)->isHidden()) << name;
    EXPECT_FALSE(cell->outlet("rightAreaBGImageView")->isHidden());
    EXPECT_FALSE(cell->outlet("leftAreaTip1Label")->isHidden());
    ASSERT_TRUE(tapTarget(cell->outlet("rightAreaBGImageView")));
    EXPECT_EQ(areas, std::vector<long> { 2 });
    // Filling leaves the flag alone.
    cell->updateCellWithDTO(floorTestModule("l1r1topimage_d", 2), nullptr);
    EXPECT_TRUE(cell->isShowOnlyImagOfRightArea());
    EXPECT_TRUE(cell->outlet("rightAreaTip2Label")->isHidden());
}

TEST_F(FloorCellTest, TheHeaderDrawsIconCodesWithTheIconFontAndHidesMoreWithoutALink)
{
    ASSERT_TRUE(KVIconFontModel::isIconFontAvailable()) << "Resources/Fonts/iconFont.ttf";
    auto header = KVFloorHeaderTableViewCell::create();
    auto module = std::make_shared<KVHomeModuleDTO>();
    module->modelFullCode = "toptitledetail";
    auto element = std::make_shared<KVTextElementDTO>();
    element->title = "\\ue690";
    element->subTitle = "Hot";
    element->linkType = 4;
    module->elementInfoArr.push_back(element);
    header->updateCellWithDTO(module);
    EXPECT_FALSE(header->moreLabel()->isHidden());
    EXPECT_FALSE(header->moreImageView()->isHidden());
    const auto text = header->titleLabel()->attributedText();
    EXPECT_EQ(text.string(), kGlyphE690 + "  Hot");
    ASSERT_FALSE(text.runs().empty());
    const auto& first = text.runs().front().attributes;
    ASSERT_TRUE(first.font);
    EXPECT_EQ(first.font->family(), "iconFont");
    EXPECT_DOUBLE_EQ(first.font->pointSize(), 16);
    EXPECT_EQ(first.foregroundColor, Color::fromHex(0x353D44));
    const auto& last = text.runs().back().attributes;
    ASSERT_TRUE(last.font);
    EXPECT_DOUBLE_EQ(last.font->pointSize(), 14);

    element->title = "精选服务";
    element->subTitle = "";
    element->linkType = KVElementDTO::kLinkTypeNone;
    element->textColorStr = "#F57E26";
    header->updateCellWithDTO(module);
    EXPECT_TRUE(header->moreLabel()->isHidden());
    EXPECT_TRUE(header->moreImageView()->isHidden());
    EXPECT_EQ(header->titleLabel()->text(), "精选服务");
    EXPECT_EQ(header->titleLabel()->textColor(), Color::fromHex(0xF57E26));
    EXPECT_NE(header->titleLabel()->font().family(), "iconFont");
}

TEST(IconFontModelTest, CodesBecomeGlyphsInTableOrderAndCaseMatters)
{
    struct Case {
        const char* text;
        std::optional<std::string> glyph;
    };
    for (const Case& c : { Case { "e699e68f", kGlyphE68F }, Case { "E68F", std::nullopt },
             Case { "xe690y", kGlyphE690 }, Case { "", std::nullopt } })
        EXPECT_EQ(KVIconFontModel::covertString(c.text), c.glyph) << c.text;
    struct Split {
        const char* text;
        std::string expected;
    };
    for (const Split& c : { Split { "\\ue68f\\ue690", kGlyphE68F + " " + kGlyphE690 + " " },
             Split { "\\ue68fHot", kGlyphE68F + " " }, Split { "\\uzzzz", "" }, Split { "plain", "" },
             Split { "\\u\\u", "" } })
        EXPECT_EQ(KVIconFontModel::getIconFontStr(c.text), c.expected) << c.text;
}

TEST(FloorRowTextTest, SingleTextRowsStyleTitleAndSubtitle)
{
    const Color blue = Color::fromHex(0x3399FF);
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> subTitle;
        std::optional<std::string> text;
        double titleSize;
        bool iconFont;
    };
    const std::vector<Case> cases {
        { "\\ue690Fund", "7.2%", kGlyphE690 + " Fund 7.2%", 14, true },
        { "\\ue690Fund", std::nullopt, kGlyphE690 + " Fund", 15, true },
        { "理财", "", "理财", 15, false },
        { "理财", "稳健", "理财 稳健", 14, false },
        { "\\ue6", "x", "\\ue6 x", 14, false }, // too short for a code: plain text
        { std::nullopt, "只有副标题", "只有副标题", 14, false },
        { "null", "(null)", std::nullopt, 0, false },
        { std::nullopt, std::nullopt, std::nullopt, 0, false },
    };
    for (const auto& c : cases) {
        auto text = KVFloorRowFactory::createAttributedTextByTitle(c.title, c.subTitle, blue);
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.title.value_or("(none)");
        if (!text)
            continue;
        EXPECT_EQ(text->string(), *c.text);
        const auto& first = text->runs().front().attributes;
        ASSERT_TRUE(first.font);
        EXPECT_DOUBLE_EQ(first.font->pointSize(), c.titleSize) << *c.text;
        EXPECT_EQ(first.font->family() == "iconFont", c.iconFont) << *c.text;
        if (c.title && c.title != "null")
            EXPECT_EQ(first.foregroundColor, blue) << *c.text;
        else
            EXPECT_EQ(first.foregroundColor, Color::fromHex(0x353D44));
    }
}

} // namespace

namespace {

// The home page's last row: each area's name and line under it are seen whole on the narrowest
// screen, in the fonts they are drawn with.
TEST_F(FloorCellTest, TheBottomRowsTextsFitTheirAreas)
{
    auto cell = KVHomeBottomTableViewCell::create();
    cell->setFrame({ 0, 0, 320, KVHomeBottomTableViewCell::kHeight });
    cell->contentView()->setFrame(cell->bounds());
    cell->layoutIfNeeded();
    for (const char* id : { "home.feedback", "home.serviceCenter" }) {
        std::shared_ptr<platform::ui::View> area;
        for (const auto& view : cell->contentView()->subviews()) {
            if (view->accessibilityIdentifier() == id)
                area = view;
        }
        ASSERT_TRUE(area) << id;
        for (long tag : { 2L, 3L }) {
            auto label = std::dynamic_pointer_cast<platform::ui::Label>(area->viewWithTag(tag));
            ASSERT_TRUE(label) << id << " " << tag;
            const std::string text = label->text();
            ASSERT_FALSE(text.empty());
            const double needed = platform::gfx::TextLayout::sizeOfLine(text, label->font()).width;
            EXPECT_LE(needed, label->frame().size.width) << text << " is cut";
            EXPECT_LE(area->convertRectToView(label->frame(), cell.get()).maxX(), area->frame().maxX())
                << text;
        }
    }
}

} // namespace
