// The top-up views on their own: the offer cell's value and price lines, the data footer's rows and
// their block, the history row and the near-miss row.

#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMPhonenumberToleranceDTO.h"
#include "Src/MobileRecharge/Model/PLMParDTO.h"
#include "Src/MobileRecharge/View/PLMMobileRechargeViews.h"
#include "Src/MobileRecharge/View/PLMNumberEntryViews.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

// Prices are strings in hundredths of a yuan, so "4980" reads as 49.80元, and an empty string is an
// offer without that price. The defaults give an offer that is in stock and not selected, so a
// case names a flag when it departs from that.
std::shared_ptr<PLMParDTO> rechargeOffer(const std::string& face, const std::string& sale,
    const std::string& promotion, bool inStock = true, bool selected = false)
{
    auto par = std::make_shared<PLMParDTO>();
    par->facePrice = face;
    par->salePrice1 = sale;
    par->promotion1 = promotion;
    par->isHaveGoods = inStock;
    par->isSelected = selected;
    return par;
}

class MobileRechargeViewsTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the driver below is built from its environment(). The
        // screen gets its size before the window is made, since the window takes its frame from
        // the screen's bounds, and 320 is the width the footer test lays its rows out in.
        PlatformTest::SetUp();
        ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
        platform::testing::UIDriver::resetUI();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        window_ = ui::ApplicationWindow::create(ui::Screen::mainScreen().bounds());
        root_ = ui::ViewController::create();
        window_->setRootViewController(root_);
        window_->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // The window goes before the UI reset and the driver after it, and the base class is torn
        // down last, when nothing of this fixture's UI needs its environment any more.
        window_.reset();
        platform::testing::UIDriver::resetUI();
        driver_.reset();
        PlatformTest::TearDown();
    }
    std::unique_ptr<platform::testing::UIDriver> driver_;
    std::shared_ptr<ui::ApplicationWindow> window_;
    std::shared_ptr<ui::ViewController> root_;
};

TEST_F(MobileRechargeViewsTest, FaceValuesAndPacksShowTheirUnitsAndTheStrongestPriceLine)
{
    struct Case {
        std::string face;
        long viewType;
        std::string number;
        std::string unit;
    };
    // View type 0 is money in hundredths, so "1000" becomes 10 元. View type 1 is data in
    // megabytes: 1023 is still shown in M, 1024 turns into 1 G, and 1536 also gives 1 G because
    // the half is dropped, not rounded.
    for (const Case& c : { Case { "1000", 0, "10", "元" }, Case { "50000", 0, "500", "元" },
             Case { "500", 1, "500", "M" }, Case { "1023", 1, "1023", "M" }, Case { "1024", 1, "1", "G" },
             Case { "1536", 1, "1", "G" }, Case { "2048", 1, "2", "G" } }) {
        EXPECT_EQ(PLMParCollectionViewCell::valueParts(c.face, c.viewType), std::make_pair(c.number, c.unit))
            << c.face << " type " << c.viewType;
    }
    struct Tip {
        std::shared_ptr<PLMParDTO> par;
        long viewType;
        std::string tip;
        bool discount;
    };
    // The cases fix which line wins. A promotion price beats the sale price, a sale price alone
    // gives the plain line, and no price gives an empty one. Being out of stock replaces the price
    // with "暂无" but keeps the discount mark, and a data pack shows no price line while its
    // promotion still shows the mark.
    for (const Tip& t : { Tip { rechargeOffer("5000", "5000", "4980"), 0, "优惠价49.80元", true },
             Tip { rechargeOffer("20000", "20000", ""), 0, "售价200.00元", false },
             Tip { rechargeOffer("10000", "", ""), 0, "", false },
             Tip { rechargeOffer("10000", "10000", "9950", false), 0, "暂无", true },
             Tip { rechargeOffer("100", "1000", "900"), 1, "", true } }) {
        SCOPED_TRACE(t.par->facePrice + " " + std::to_string(t.viewType));
        auto cell = PLMParCollectionViewCell::create();
        cell->setFrame({ { 0, 0 }, { 88, 80 } });
        cell->setParView(t.par, t.viewType);
        EXPECT_EQ(cell->tipLabel()->text(), t.tip);
        EXPECT_EQ(cell->discountImag()->isHidden(), !t.discount);
        // The expected text comes from valueParts itself, whose results are pinned in the first
        // loop. This step therefore checks that the cell joins the number and the unit with
        // nothing in between.
        const auto [number, unit] = PLMParCollectionViewCell::valueParts(t.par->facePrice, t.viewType);
        EXPECT_EQ(cell->valueLabel()->attributedText().string(), number + unit);
    }
    // Colours: selected orange; an unavailable face value grey; data always blue when not selected.
    struct Colour {
        std::shared_ptr<PLMParDTO> par;
        long viewType;
        std::uint32_t value;
    };
    for (const Colour& c : { Colour { rechargeOffer("1000", "1000", "", true, true), 0, 0xFF7700 },
             Colour { rechargeOffer("1000", "1000", "", false), 0, 0x999999 },
             Colour { rechargeOffer("100", "", "", false), 1, 0x3399FF },
             Colour { rechargeOffer("1000", "1000", ""), 0, 0x3399FF } }) {
        auto cell = PLMParCollectionViewCell::create();
        cell->setFrame({ { 0, 0 }, { 88, 80 } });
        cell->setParView(c.par, c.viewType);
        // Index 0 is the first digit, so this is the colour of the number and says nothing about
        // the unit's. The attribute is optional, and wrapping the expected colour makes a missing
        // one fail the comparison.
        EXPECT_EQ(cell->valueLabel()->attributedText().attributesAtIndex(0).foregroundColor,
            std::optional(gfx::Color::fromHex(c.value)));
        EXPECT_EQ(cell->selectedImag()->isHidden(), !c.par->isSelected);
    }
}

TEST_F(MobileRechargeViewsTest, TheDataFooterHasARowPerPackPriceAndItsButtonsPassTheirType)
{
    struct Case {
        std::string sale1;
        std::string sale2;
        std::vector<std::string> types;
        std::vector<long> tags;
    };
    // An empty sale price means that its row is not made at all. Prices 1000 and 500 give both
    // rows, tagged 1001 and 1002, and a pack without prices gives none.
    for (const Case& c : { Case { "1000", "500", { "全国流量", "省内流量" }, { 1001, 1002 } },
             Case { "1000", "", { "全国流量" }, { 1001 } }, Case { "", "500", { "省内流量" }, { 1002 } },
             Case { "", "", {}, {} } }) {
        SCOPED_TRACE(c.sale1 + "/" + c.sale2);
        auto footer = PLMFlowBuyFooterView::create({ { 0, 100 }, { 320, 140 } });
        root_->view()->addSubview(footer);
        auto pack = std::make_shared<PLMParDTO>();
        pack->isFlow = true;
        pack->facePrice = "100";
        pack->salePrice1 = c.sale1;
        pack->salePrice2 = c.sale2;
        pack->remark1 = "全国通用";
        pack->remark2 = "仅限本省";
        std::vector<int> bought;
        footer->setSubViewWithParDTO(pack, [&](int type) { bought.push_back(type); });
        std::vector<std::shared_ptr<PLMFlowBuyView>> rows;
        // A row that was not made is a null pointer. Dropping the nulls while keeping the order
        // lets index i below mean the i-th row on screen, not the i-th price.
        for (const auto& row : { footer->subView1(), footer->subView2() })
            if (row)
                rows.push_back(row);
        ASSERT_EQ(rows.size(), c.types.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->flowTypeLabel()->text(), c.types[i]);
            // Rows stack by their place among those shown, 70 apart. With only the second price,
            // the row tagged 1002 is at index 0 and has to sit at y 0, without a gap where the
            // first would have been.
            EXPECT_EQ(rows[i]->frame().origin.y, 70.0 * static_cast<double>(i));
            EXPECT_EQ(rows[i]->flowBuyBtn()->tag(), c.tags[i]);
            EXPECT_EQ(rows[i]->tipLabel()->text(), c.tags[i] == 1001 ? "全国通用" : "仅限本省");
            EXPECT_EQ(rows[i]->amountLabel()->attributedText().string(),
                (c.tags[i] == 1001 ? std::string("10.00") : std::string("5.00")) + "元");
            ASSERT_TRUE(driver_->tap(rows[i]->flowBuyBtn()));
        }
        std::vector<int> expected;
        // The block gets the tag less 1000, so tag 1001 reports type 1 and tag 1002 reports type
        // 2, in the order the buttons were tapped.
        for (long tag : c.tags)
            expected.push_back(static_cast<int>(tag - 1000));
        EXPECT_EQ(bought, expected);
        // A new record makes fresh rows: the old ones leave the footer.
        footer->setSubViewWithParDTO(nullptr, {});
        EXPECT_FALSE(footer->subView1());
        EXPECT_FALSE(footer->subView2());
        // The vector still owns the old rows, so they can be asked for their superview after the
        // footer has let go of them.
        for (const auto& row : rows)
            EXPECT_FALSE(row->superview());
        // Without this, the next case's footer would be added at the same frame on top of this
        // one.
        footer->removeFromSuperview();
    }
}

TEST_F(MobileRechargeViewsTest, HistoryRowsGroupElevenDigitsAndNearMissesColourTheirDifferingDigits)
{
    struct Row {
        std::string number;
        std::string shown;
    };
    // Eleven digits are split 3-4-4. Ten digits, or a number with a hyphen, come out exactly as
    // they went in.
    for (const Row& r : { Row { "13800138000", "138 0013 8000" }, Row { "1380013800", "1380013800" },
             Row { "021-5555", "021-5555" } }) {
        auto cell = PLMMobileDropCell::create();
        cell->setCellPhoneNum(r.number, "妈妈");
        EXPECT_EQ(cell->phonenumLabel()->text(), r.shown);
        EXPECT_EQ(cell->attributionLabel()->text(), "妈妈");
    }
    // The delete button reports the cell itself.
    struct Deleting : deletePhoNumberDelegate {
        // The delegate is handed a reference, and its address is kept so that the identity of the
        // cell can be compared, not just its contents. The cell outlives the vector's use because
        // the test holds it.
        std::vector<PLMMobileDropCell*> cells;
        void deletePhoneNumberAtIndex(PLMMobileDropCell& cell) override { cells.push_back(&cell); }
    };
    auto deleting = std::make_shared<Deleting>();
    auto cell = PLMMobileDropCell::create();
    cell->setDelegate(deleting);
    // The cell is in no window here, so the event is sent straight to the button instead of being
    // tapped through the driver.
    cell->deleteBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(deleting->cells.size(), 1u);
    EXPECT_EQ(deleting->cells[0], cell.get());

    PLMPhonenumberToleranceDTO miss;
    miss.setMobileNum("13800138222");
    miss.setName("李雷");
    // Positions count from zero: in 13800138222, position 3 is the first 0 and position 8 is the
    // first of the closing 2s. The loop below looks at all eleven digits, so colouring a neighbour
    // would fail as well.
    miss.mutableToleranceLocations() = { 3, 8 };
    auto row = PLMPhonerFuzzyMatchCell::create();
    row->setupCellWithDTO(miss);
    const auto text = row->phonenumLabel()->attributedText();
    EXPECT_EQ(text.string(), "13800138222");
    for (long i = 0; i < 11; ++i) {
        const bool red = i == 3 || i == 8;
        EXPECT_EQ(text.attributesAtIndex(i).foregroundColor,
            std::optional(red ? gfx::Color::redColor() : gfx::Color::fromHex(0x333333)))
            << i;
    }
    EXPECT_EQ(row->nameLabel()->text(), "李雷");

    // The prompt is 50 a record plus 100 high, and its "不更换" reaches the block.
    auto prompt = PLMPhonerFuzzyMatchView::create({ { 0, 0 }, { 320, 250 } },
        { std::make_shared<PLMPhonenumberToleranceDTO>(miss),
            std::make_shared<PLMPhonenumberToleranceDTO>(miss),
            std::make_shared<PLMPhonenumberToleranceDTO>(miss) });
    // The frame passed above already follows the height rule: three records at 50 each plus 100 is
    // 250.
    int kept = 0;
    prompt->setNoReplaceBtnBlock([&](ui::Button&) { ++kept; });
    EXPECT_EQ(prompt->numberOfRowsInSection(*prompt, 0), 3);
    prompt->noReplaceButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(kept, 1);
    // Reloading with no records has to empty the table, not leave the three old rows in place.
    prompt->reloadWithData({});
    EXPECT_EQ(prompt->numberOfRowsInSection(*prompt, 0), 0);
}

} // namespace
