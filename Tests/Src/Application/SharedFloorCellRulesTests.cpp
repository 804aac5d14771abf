/*
 * Checks the geometry and content that the home tab's floor cells have in common, on a fixed
 * screen 375 points wide. The fixture builds a cell for a layout code, gives it a row-high frame,
 * fills it from a module of four numbered elements and lays it out; the tests then fetch its parts
 * by outlet name and compare their frames, texts and picture addresses with tables. Filling and
 * layout must come before any frame is read. Heights are asked from the cell class, so the
 * expectations follow a changed row height, while widths and offsets are written out as numbers.
 */
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

#include <gtest/gtest.h>

// The placing and filling rules the floor cells of the home tab share: corner marks, hairlines, the
// stacked right areas, the three-line halves and the two-element text areas.

namespace {

using platform::gfx::Rect;

// Four elements are more than some layouts show. Each text and picture address carries its
// element's index, so a label reading "标题2" proves that the area took element 2 and not a
// neighbour.
std::shared_ptr<KVHomeModuleDTO> floorRulesModule(const std::string& code)
{
    auto module = std::make_shared<KVHomeModuleDTO>();
    module->modelFullCode = code;
    for (int i = 0; i < 4; ++i) {
        auto element = std::make_shared<KVImageElementDTO>();
        element->title = "标题" + std::to_string(i);
        element->subTitle = "副标题" + std::to_string(i);
        element->thirdTitle = "第三行" + std::to_string(i);
        // The tests compare only the address a picture view was given, so no picture has to arrive
        // from here.
        element->imageUrl = "https://127.0.0.1:1/pic" + std::to_string(i) + ".png";
        module->elementInfoArr.push_back(element);
    }
    return module;
}

class SharedFloorCellRulesTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The medium screen: 375 points wide, pictures of the stacked areas 58 square, third lines 24 lower.
        auto& screen = platform::ui::Screen::mainScreen();
        screen.setBoundsSize({ 375, 667 });
        // Two pixels to the point make a one-pixel hairline 0.5 points thick, the figure the line
        // test expects.
        screen.setScale(2);
    }
    void TearDown() override
    {
        // The main screen is shared by the whole process, so its size and scale are put back for
        // the tests that follow.
        platform::ui::Screen::mainScreen().reset();
        PlatformTest::TearDown();
    }
    // A filled cell of the kind on a window, 375 wide at its row height.
    std::shared_ptr<KVHomeFloorBaseTableViewCell> placed(const std::string& code)
    {
        auto cell = KVHomeFloorBaseTableViewCell::create(code);
        // The function returns a value, so a fatal assertion cannot be used in it; the failure is
        // recorded and null returned, and callers stop on that.
        EXPECT_TRUE(cell) << code;
        if (!cell)
            return nullptr;
        // The width and the row height are set before the layout pass, which places the parts from
        // them.
        cell->setFrame({ { 0, 0 }, { 375, KVHomeFloorBaseTableViewCell::heightOfCell(code) } });
        window_->addSubview(cell);
        // The selection callback does nothing, as none of these tests taps a cell.
        cell->updateCellWithDTO(floorRulesModule(code), [](long, const std::shared_ptr<KVElementDTO>&) {});
        // Forces the layout now, so callers can read final frames without running the main loop.
        cell->layoutIfNeeded();
        return cell;
    }
    static Rect frameOf(const KVHomeFloorBaseTableViewCell& cell, const std::string& name)
    {
        auto view = cell.outlet(name);
        // A missing outlet is reported by name and yields an empty rectangle, so the comparison
        // that follows fails too instead of reading through null.
        EXPECT_TRUE(view) << name;
        return view ? view->frame() : Rect {};
    }
    std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create({ 0, 0, 375, 667 });
};

// Compares the four numbers one by one, so a failure tells which edge is off. The tiny tolerance
// absorbs only floating-point rounding from the halves and quarters of row heights.
void expectFloorFrame(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

TEST_F(SharedFloorCellRulesTest, CornerMarksSitAtTheTopRightOfTheirAreas)
{
    struct Case {
        const char* code;
        const char* mark;
        const char* area;
        double x, y; // the mark's origin on the 375-wide row
    };
    // Half the row height is where the lower of the two stacked right areas begins, and so the y
    // of its mark.
    const double floor1Half = KVHomeFloorBaseTableViewCell::heightOfCell("left1right2_d") / 2;
    const double textHalf = KVHomeFloorBaseTableViewCell::heightOfCell("l1r2ltextrimg_d") / 2;
    // A mark is 34 by 17 and ends at its area's right edge: a left half ends at 187.5, so its mark
    // starts at 153.5. Where the area is an inset picture the mark follows the picture, as in
    // "l1r1allimage_d", where an inset of 10 gives x 331 and y 10.
    const Case cases[] = {
        { "left1right2_d", "leftAreaMarkImagView", "leftAreaBtn", 187.5 - 34, 0 },
        { "left1right2_d", "rightBottomAreaMarkImagView", "rightBottomAreaBtn", 375 - 34, floor1Half },
        { "l1r1ltextrimg_d", "rightAreaMarkImagView", "rightAreaBtn", 375 - 34, 0 },
        { "l1r1toptext_d", "leftAreaMarkImagView", "leftAreaBtn", 187.5 - 34, 0 },
        { "l1r1topimage_d", "rightAreaMarkImagView", "rightAreaBGImageView", 375 - 34, 0 },
        { "l1r1allimage_d", "rightAreaMarkImagView", "rightAreaImageView", 375 - 10 - 34, 10 },
        { "l1r1limgrimg_d", "leftCornerImageView", "leftImageView", 187.5 - 5 - 34, 8 },
        { "l1r1ltextrtext_d", "rightAreaMarkImagView", "rightAreaBtn", 375 - 34, 0 },
        { "l1r2ltextrimg_d", "leftAreaMarkImagView", "leftAreaBtn", 187.5 - 34, 0 },
        { "l1r2ltextrimg_d", "rightTopAreaMarkImagView", "rightTopAreaBtn", 375 - 34, 0 },
        { "l1r2ltextrimg_d", "rightBottomAreaMarkImagView", "rightBottomAreaBtn", 375 - 34, textHalf },
    };
    for (const auto& c : cases) {
        auto cell = placed(c.code);
        ASSERT_TRUE(cell);
        const std::string what = std::string(c.code) + " " + c.mark;
        const Rect area = frameOf(*cell, c.area);
        const Rect mark = frameOf(*cell, c.mark);
        expectFloorFrame(mark, { { c.x, c.y }, { 34, 17 } }, what);
        // The fixed numbers prove the position on this width; these two lines prove the rule
        // itself, that the mark shares the top right corner of its area.
        EXPECT_NEAR(mark.maxX(), area.maxX(), 1e-9) << what;
        EXPECT_NEAR(mark.minY(), area.minY(), 1e-9) << what;
        // Cleared from the window so that the cells of successive cases do not pile up on it.
        cell->removeFromSuperview();
    }
}

TEST_F(SharedFloorCellRulesTest, HairlinesRunDownTheMiddleAlongTheBottomAndBetweenTheRightAreas)
{
    struct Case {
        const char* code;
        bool middle, right, bottom;
    };
    // The right line belongs to layouts with two stacked right areas. "l1r1limgrimg_d" keeps only
    // the bottom line, and the single and triple picture rows have none.
    const Case cases[] = {
        { "left1right2_d", true, true, true },
        { "l1r1ltextrimg_d", true, false, true },
        { "l1r1toptext_d", true, false, true },
        { "l1r1topimage_d", true, false, true },
        { "l1r1allimage_d", true, false, true },
        { "l1r1limgrimg_d", false, false, true },
        { "l1r1ltextrtext_d", true, false, true },
        { "l1r2ltextrimg_d", true, true, true },
        { "singleimage_m", false, false, false },
        { "threeimage_d", false, false, false },
    };
    for (const auto& c : cases) {
        auto cell = placed(c.code);
        ASSERT_TRUE(cell);
        const auto size = cell->contentView()->bounds().size;
        // The expected frames below are derived from this width and height, so a wrong content
        // size ends the test here instead of failing every line.
        ASSERT_DOUBLE_EQ(size.width, 375) << c.code;
        ASSERT_GT(size.height, 0) << c.code;
        // Absence is checked as strictly as presence: a layout without a line must have no such
        // outlet at all.
        EXPECT_EQ(static_cast<bool>(cell->outlet("middleLine")), c.middle) << c.code;
        EXPECT_EQ(static_cast<bool>(cell->outlet("rightLine")), c.right) << c.code;
        EXPECT_EQ(static_cast<bool>(cell->outlet("bottomLine")), c.bottom) << c.code;
        // The vertical line starts at the middle and takes its half point from the right side,
        // running the full height.
        if (c.middle)
            expectFloorFrame(frameOf(*cell, "middleLine"), { { 187.5, 0 }, { 0.5, size.height } },
                std::string(c.code) + " middle");
        if (c.right)
            expectFloorFrame(frameOf(*cell, "rightLine"), { { 187.5, size.height / 2 }, { 187.5, 0.5 } },
                std::string(c.code) + " right");
        // The line lies inside the row, its lower edge on the row's own, so it is not cut off by
        // the next row.
        if (c.bottom)
            expectFloorFrame(frameOf(*cell, "bottomLine"), { { 0, size.height - 0.5 }, { 375, 0.5 } },
                std::string(c.code) + " bottom");
        cell->removeFromSuperview();
    }
}

TEST_F(SharedFloorCellRulesTest, SharedAreasShowTheirOwnElementsInTheirOwnPlaces)
{
    struct Case {
        const char* code;
        const char* outlet;
        const char* text; // a label's text, or a fragment of a picture's address
        // A width or height of zero or less is likewise left unchecked; this serves sizes that the
        // table does not fix.
        double x, y, width, height; // the frame on the 375-wide row; a negative y is not checked
    };
    const double floor1Half = KVHomeFloorBaseTableViewCell::heightOfCell("left1right2_d") / 2;
    const double textHalf = KVHomeFloorBaseTableViewCell::heightOfCell("l1r2ltextrimg_d") / 2;
    // In a stacked area a title starts 22 above the centre and is 20 high, a tip starts 2 below
    // it, which leaves 4 between them. Both start at 187.5 + 12 = 199.5 and end at 299, 6 before
    // the picture at 305. The centre of the lower area is one and a half area heights down.
    const Case cases[] = {
        // The stacked right areas: elements 1 and 2 beside the large left area, 2 and 3 beside the text.
        { "left1right2_d", "rightTopAreaTitleLabel", "标题1", 199.5, floor1Half / 2 - 22, 99.5, 20 },
        { "left1right2_d", "rightBottomAreaTipLabel", "副标题2", 199.5, floor1Half * 1.5 + 2, 99.5, 16 },
        { "left1right2_d", "rightBottomAreaImageView", "pic2", 305, floor1Half + (floor1Half - 58) / 2, 58,
            58 },
        { "l1r2ltextrimg_d", "rightTopAreaTitleLabel", "标题2", 199.5, textHalf / 2 - 22, 99.5, 20 },
        { "l1r2ltextrimg_d", "rightBottomAreaImageView", "pic3", 305, textHalf + (textHalf - 58) / 2, 58,
            58 },
        // The three-line halves: elements 0 and 1.
        { "l1r1ltextrimg_d", "leftAreaTip2Label", "副标题0", 12, 42, 187.5 - 70 - 30, 16 },
        { "l1r1ltextrimg_d", "rightAreaTip3Label", "第三行1", 199.5, 62, 187.5 - 70 - 30, 16 },
        { "l1r1topimage_d", "rightAreaTip3Label", "第三行1", 197.5, -1, 0, 16 },
        { "l1r1topimage_d", "leftAreaImageView", "pic0", 10, 8, 167.5, -1 },
        // The two-element text areas: a title and pill, then the next element's lines 24 below.
        { "l1r1ltextrtext_d", "leftAreaTitleLabel", "标题0", 14, 18, 159.5, 22 },
        { "l1r1ltextrtext_d", "rightThridLabel", "标题3", 201.5, 62 + 24, 159.5, 20 },
        { "l1r1ltextrtext_d", "rightFourLabel", "副标题3", 201.5, 62 + 24 + 22, 159.5, 16 },
        { "l1r2ltextrimg_d", "leftThirdLabel", "标题1", 14, 62 + 24, 159.5, 20 },
        { "l1r2ltextrimg_d", "leftFourLabel", "副标题1", 14, 62 + 24 + 22, 159.5, 16 },
    };
    for (const auto& c : cases) {
        auto cell = placed(c.code);
        ASSERT_TRUE(cell);
        const std::string what = std::string(c.code) + " " + c.outlet;
        auto view = cell->outlet(c.outlet);
        ASSERT_TRUE(view) << what;
        // The outlet's real type decides what the text column means: exact text for a label, part
        // of an address for a picture.
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(view)) {
            EXPECT_EQ(label->text(), c.text) << what;
        } else {
            auto picture = std::dynamic_pointer_cast<EGOImageView>(view);
            ASSERT_TRUE(picture) << what;
            // A picture view without an address counts as an empty string, in which no fragment is
            // found, so it fails rather than passes.
            EXPECT_NE(picture->imageURL().value_or("").find(c.text), std::string::npos) << what;
        }
        const Rect frame = view->frame();
        EXPECT_NEAR(frame.origin.x, c.x, 1e-9) << what;
        if (c.y >= 0) {
            EXPECT_NEAR(frame.origin.y, c.y, 1e-9) << what;
        }
        if (c.width > 0) {
            EXPECT_NEAR(frame.size.width, c.width, 1e-9) << what;
        }
        if (c.height > 0) {
            EXPECT_NEAR(frame.size.height, c.height, 1e-9) << what;
        }
        cell->removeFromSuperview();
    }
}

} // namespace
