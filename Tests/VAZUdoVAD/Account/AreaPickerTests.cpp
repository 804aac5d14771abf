// The contact-area records of the component's area file and the picker over them: its default
// selection, the cascade when a wheel turns, municipalities and places without cities, and the field
// that is filled only through the picker; and the occupation sheet of the same form.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQAreaModels.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAreaPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCannotPerfrormActionTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQOccupationPickerView.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::CashierSandboxTest;
using platform::Value;

// Returns a model even for text that does not parse, built from a null Value, so callers can use
// the pointer unchecked. The failure is reported with EXPECT_ because ASSERT_ cannot be used in a
// function that returns a value.
std::shared_ptr<WQAreaJsonModel> areaModelFrom(const std::string& json)
{
    auto parsed = Value::fromJSON(json);
    EXPECT_TRUE(parsed) << json;
    return std::make_shared<WQAreaJsonModel>(parsed ? *parsed : Value());
}

// Two municipalities' worth of second-level districts, a province with cities and districts (one of
// its cities without any), a province with a single city and a place without cities.
const char* const kAreaFixture = R"({"citylist":[
  {"p":"天津市","c":[{"n":"和平区","a":[]},{"n":"河东区","a":[]}]},
  {"p":"北京市","c":[{"n":"东城区","a":[]},{"n":"朝阳区","a":[]},{"n":"海淀区"}]},
  {"p":"广东省","c":[{"n":"广州市","a":[{"s":"荔湾区"},{"s":"越秀区"},{"s":"天河区"}]},
                    {"n":"深圳市","a":[{"s":"福田区"}]},{"n":"东莞市","a":[]}]},
  {"p":"海南省","c":[{"n":"海口市","a":[{"s":"秀英区"},{"s":"美兰区"}]}]},
  {"p":"海外"}
]})";

// Fixes how the two flags follow from the data alone. A province counts as autonomous when none of
// its cities has a district, so a single city with districts, as in the 广东省 case, makes it false.
// A place without cities is an other place and counts as autonomous too.
TEST(AreaRecords, ProvinceFlagsFollowTheirCities)
{
    struct Case {
        const char* json;
        std::optional<std::string> name;
        std::size_t cities;
        bool autonomous;
        bool otherPlace;
    };
    // A missing "a" equals an empty one, and a "c" that is no array equals no cities. In the last
    // case the number, the text and the null are skipped, which leaves one city, and the null name
    // stays unset.
    const std::vector<Case> cases = {
        { R"({"p":"北京市","c":[{"n":"朝阳区","a":[]},{"n":"海淀区"}]})", "北京市", 2, true, false },
        { R"({"p":"海外","c":[]})", "海外", 0, true, true },
        { R"({"p":"海外"})", "海外", 0, true, true },
        { R"({"p":"海外","c":"none"})", "海外", 0, true, true },
        { R"({"p":"广东省","c":[{"n":"东莞市","a":[]},{"n":"广州市","a":[{"s":"天河区"}]}]})", "广东省", 2,
            false, false },
        { R"({"p":null,"c":[{"n":"X","a":[{"s":"Y"}]},7,"text",null]})", std::nullopt, 1, false, false },
    };
    for (const Case& c : cases) {
        const auto parsed = Value::fromJSON(c.json);
        ASSERT_TRUE(parsed) << c.json;
        const WQProvinceModel province(*parsed);
        EXPECT_EQ(province.name(), c.name) << c.json;
        EXPECT_EQ(province.cityList().size(), c.cities) << c.json;
        EXPECT_EQ(province.isAutonomousDistrictGovernment(), c.autonomous) << c.json;
        EXPECT_EQ(province.isOtherPlace(), c.otherPlace) << c.json;
    }
}

// The picker addresses rows by position, so the records must keep the order of the file. Roots and
// lists of the wrong shape give an empty model instead of a failure.
TEST(AreaRecords, TheFileReadsInOrderAndOddValuesLeaveListsEmpty)
{
    auto model = areaModelFrom(kAreaFixture);
    ASSERT_EQ(model->provincelist().size(), 5u);
    EXPECT_EQ(model->provincelist()[2].name(), std::optional<std::string>("广东省"));
    const WQCityModel& guangzhou = model->provincelist()[2].cityList()[0];
    ASSERT_EQ(guangzhou.districtList().size(), 3u);
    EXPECT_EQ(guangzhou.districtList()[2].name(), std::optional<std::string>("天河区"));
    EXPECT_EQ(guangzhou.debugDescription(), "广州市 has 3 district");
    EXPECT_EQ(model->provincelist()[2].debugDescription(), "广东省 has 3 city");

    // In turn: a root that is no object, a list that is an object, a list holding no objects, and
    // no list at all.
    for (const char* odd : { "[1,2]", R"({"citylist":{"p":"x"}})", R"({"citylist":[1,"a",null]})", "{}" })
        EXPECT_TRUE(areaModelFrom(odd)->provincelist().empty()) << odd;
}

// Reads the real data file from the bundle, so it fails when the file is absent, cut short or has
// a province without a name. The count is a lower bound and leaves room for further entries.
TEST(AreaRecords, TheShippedFileHasEveryProvinceAndBeijingsDistricts)
{
    auto model = WQAreaJsonModel::loadFromBundle();
    ASSERT_TRUE(model) << "the component bundle carries wqarea.json";
    ASSERT_GE(model->provincelist().size(), 34u);
    // Points into the model's own list, so it is good only while model is held.
    const WQProvinceModel* beijing = nullptr;
    for (const auto& province : model->provincelist()) {
        EXPECT_TRUE(province.name() && !province.name()->empty());
        if (province.name() == std::optional<std::string>("北京市"))
            beijing = &province;
    }
    ASSERT_TRUE(beijing);
    EXPECT_TRUE(beijing->isAutonomousDistrictGovernment());
    EXPECT_FALSE(beijing->isOtherPlace());
    // In a municipality the districts stand in the city list, one level higher than elsewhere,
    // which is why 朝阳区 is looked for among the cities.
    bool chaoyang = false;
    for (const auto& city : beijing->cityList())
        chaoyang = chaoyang || city.name() == std::optional<std::string>("朝阳区");
    EXPECT_TRUE(chaoyang);
    // A file that cannot be opened gives no model, which callers can tell from a model with an
    // empty list.
    EXPECT_FALSE(WQAreaJsonModel::loadFromFile("/nonexistent/wqarea.json"));
}

// Checks the depth of the shipped file: named samples first, then totals over all provinces, then
// the municipalities and the places without cities.
TEST(AreaRecords, TheShippedFileNamesTheDistrictsOfEveryProvincesCities)
{
    auto model = WQAreaJsonModel::loadFromBundle();
    ASSERT_TRUE(model);
    // The return type is written out because the two returns, an address and nullptr, would
    // otherwise deduce different types. Null means that no province has that name, so each caller
    // asserts on it first.
    auto findProvince = [&](const std::string& name) -> const WQProvinceModel* {
        for (const auto& province : model->provincelist())
            if (province.name() == std::optional<std::string>(name))
                return &province;
        return nullptr;
    };
    // One city far down each list: a file that names districts only for the capitals fails here.
    struct Place {
        const char* province;
        const char* city;
        const char* district;
    };
    for (const Place& place : { Place { "河北省", "邯郸市", "丛台区" },
             Place { "广东省", "东莞市", "虎门镇" }, Place { "新疆维吾尔自治区", "喀什地区", "莎车县" },
             Place { "四川省", "凉山彝族自治州", "西昌市" },
             Place { "黑龙江省", "大兴安岭地区", "漠河市" } }) {
        const WQProvinceModel* province = findProvince(place.province);
        ASSERT_TRUE(province) << place.province;
        // The flag follows the shape of the data, not the title of the place: 新疆维吾尔自治区 has cities
        // with districts and must read false.
        EXPECT_FALSE(province->isAutonomousDistrictGovernment()) << place.province;
        const WQCityModel* city = nullptr;
        for (const auto& candidate : province->cityList())
            if (candidate.name() == std::optional<std::string>(place.city))
                city = &candidate;
        ASSERT_TRUE(city) << place.city;
        bool found = false;
        for (const auto& district : city->districtList())
            found = found || district.name() == std::optional<std::string>(place.district);
        EXPECT_TRUE(found) << place.city << " lists " << place.district;
    }
    // The country has close to three thousand county-level areas; only the county-level cities that
    // a province governs directly stand without districts of their own.
    size_t districts = 0, citiesWithout = 0;
    for (const auto& province : model->provincelist()) {
        // Leaves out municipalities and the places without cities, since both carry the flag. The
        // districts of a municipality are stored as cities without districts, and counting them
        // would push citiesWithout far past its bound.
        if (province.isAutonomousDistrictGovernment())
            continue;
        for (const auto& city : province.cityList()) {
            districts += city.districtList().size();
            citiesWithout += city.districtList().empty() ? 1 : 0;
        }
    }
    // Both totals are bounds and not exact numbers, so small changes in the area data pass while a
    // file that lacks whole groups of districts fails.
    EXPECT_GE(districts, 2500u);
    EXPECT_LE(citiesWithout, 40u);
    for (const char* municipality : { "北京市", "天津市", "上海市", "重庆市" }) {
        const WQProvinceModel* province = findProvince(municipality);
        ASSERT_TRUE(province) << municipality;
        EXPECT_TRUE(province->isAutonomousDistrictGovernment()) << municipality;
        EXPECT_GE(province->cityList().size(), 16u) << municipality;
    }
    for (const char* other : { "台湾省", "香港特别行政区", "澳门特别行政区", "海外" }) {
        const WQProvinceModel* province = findProvince(other);
        ASSERT_TRUE(province) << other;
        EXPECT_TRUE(province->isOtherPlace()) << other;
    }
}

// One picker goes through all the steps, so each starts from the selection the step before it left
// and their order matters. A turned wheel resets the wheels to its right to their second row, to
// the first if there is only one, and to -1 if there is none.
TEST(AreaPicker, OpensAtTheSecondRowOfEachColumnAndCascades)
{
    auto picker = WQAreaPickerView::create({ 0, 0, 320, 216 }, areaModelFrom(kAreaFixture));
    // One turn of a wheel and the full state expected after it. Columns 0, 1 and 2 are province,
    // city and district, and an index of -1 means that the column has nothing to select.
    struct Step {
        const char* what;
        long column; // -1: the opening
        long row;
        int64_t province, city, district;
        std::string provinceName, cityName, districtName;
        bool directly;
        std::string districtWheelFirstTitle;
    };
    // Choosing 广东省 (row 2) selects its second city, 深圳市, whose only district puts the last wheel
    // at row 0. Going back to 广州市 selects 越秀区 at row 1. 东莞市 has no districts, so the index becomes
    // -1 and the wheel shows 全区.
    const std::vector<Step> steps = {
        { "opening: the second province, a municipality", -1, 0, 1, 1, -1, "北京市", "朝阳区", "", true,
            "全区" },
        { "a province with districts", 0, 2, 2, 1, 0, "广东省", "深圳市", "福田区", false, "福田区" },
        { "back to its first city", 1, 0, 2, 0, 1, "广东省", "广州市", "越秀区", false, "荔湾区" },
        { "a district", 2, 2, 2, 0, 2, "广东省", "广州市", "天河区", false, "荔湾区" },
        { "a city without districts", 1, 2, 2, 2, -1, "广东省", "东莞市", "", false, "全区" },
        { "a province of one city", 0, 3, 3, 0, 1, "海南省", "海口市", "美兰区", false, "秀英区" },
        { "a place without cities", 0, 4, 4, -1, -1, "海外", "", "", true, "全区" },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The call takes the row before the column, the reverse of the order in Step. The opening
        // step turns nothing and looks at the default.
        if (s.column >= 0)
            picker->didSelectRow(*picker, s.row, s.column);
        EXPECT_EQ(picker->selectIndex().proviceIndex, s.province);
        EXPECT_EQ(picker->selectIndex().cityIndex, s.city);
        EXPECT_EQ(picker->selectIndex().districtIndex, s.district);
        const WQAreapickerResult result = picker->selectAreaResult();
        EXPECT_EQ(result.provinceName, s.provinceName);
        EXPECT_EQ(result.cityName, s.cityName);
        EXPECT_EQ(result.districtName, s.districtName);
        EXPECT_EQ(result.isDirectlyUnderGovernment, s.directly);
        EXPECT_EQ(picker->selectedRowInComponent(0), s.province) << "the wheels follow the selection";
        // An index of -1 has no row to compare with the wheel, so that case checks that the city
        // wheel is empty.
        if (s.city >= 0)
            EXPECT_EQ(picker->selectedRowInComponent(1), s.city);
        else
            EXPECT_EQ(picker->numberOfRowsInComponent(1), 0);
        // The district wheel is never empty in these steps: without districts it has the single
        // row 全区, while the result's district name stays empty.
        EXPECT_EQ(picker->titleForRow(*picker, 0, 2), std::optional<std::string>(s.districtWheelFirstTitle));
    }
    // The last step left the picker on 海外, so finding 朝阳区 again proves that the reload drops the
    // old selection and applies the default anew.
    picker->reloadAllContent();
    EXPECT_EQ(picker->selectAreaResult().cityName, "朝阳区") << "each opening starts again at the default";
}

// Lists with a single row cannot open at the second one and fall back to row 0. Without a model
// nothing is selected and every name in the result is empty.
TEST(AreaPicker, ShortAndMissingListsFallBackToTheFirstRowOrNothing)
{
    auto one = WQAreaPickerView::create({ 0, 0, 320, 216 }, areaModelFrom(R"({"citylist":[{"p":"海南省","c":[
        {"n":"海口市","a":[{"s":"秀英区"}]}]}]})"));
    EXPECT_EQ(one->selectAreaResult().provinceName, "海南省") << "one province opens at row 0";
    EXPECT_EQ(one->selectAreaResult().cityName, "海口市");
    EXPECT_EQ(one->selectAreaResult().districtName, "秀英区");

    auto empty = WQAreaPickerView::create({ 0, 0, 320, 216 }, nullptr);
    EXPECT_EQ(empty->selectIndex().proviceIndex, -1);
    EXPECT_EQ(empty->numberOfRowsInComponent(0), 0);
    EXPECT_EQ(empty->numberOfRowsInComponent(1), 0);
    EXPECT_EQ(empty->numberOfRowsInComponent(2), 1);
    EXPECT_EQ(empty->titleForRow(*empty, 0, 2), std::optional<std::string>("全区"));
    // Turns the only row there is. It stands for no district, so the result must stay empty. The
    // flag is false here, unlike for a province that exists but has no cities.
    empty->didSelectRow(*empty, 0, 2);
    const WQAreapickerResult nothing = empty->selectAreaResult();
    EXPECT_TRUE(nothing.provinceName.empty() && nothing.cityName.empty() && nothing.districtName.empty());
    EXPECT_FALSE(nothing.isDirectlyUnderGovernment);
}

// Gives these tests a suite name of their own on the sandbox fixture, whose caller_ page holds the
// input views.
class AreaPickerFieldTest : public CashierSandboxTest { };

// Goes through confirm, cancel and a new opening on the same field. The handler is called for both
// ways out, with a result on confirm and with an empty optional on cancel, so the number of
// answers tells how often the picker was closed.
TEST_F(AreaPickerFieldTest, TheFieldIsFilledOnlyThroughThePicker)
{
    auto input = WQAreaPickerInputView::create(areaModelFrom(kAreaFixture));
    input->setFrame({ 10, 120, 300, 44 });
    caller_->view()->addSubview(input);
    std::vector<std::optional<WQAreapickerResult>> answers;
    input->setConfirmHandler(
        [&](const std::optional<WQAreapickerResult>& result) { answers.push_back(result); });
    auto field = input->areaInputfeild();
    EXPECT_EQ(field->placeholder(), "所在地区");
    // With the edit menu refused, text cannot be pasted in or cut out past the picker.
    for (const char* action : { "paste:", "copy:", "select:", "selectAll:", "cut:" })
        EXPECT_FALSE(field->canPerformAction(action)) << action;

    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    // The picker is up while the field is first responder, and finishing gives that up. The
    // occupation field further down behaves the other way and does not become first responder.
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(driver().findByText("选择城市"));
    driver().saveScreenshot(outputPath("area-picker.png"));
    ASSERT_TRUE(driver().tapText("完成"));
    runMainUntilIdle();
    EXPECT_FALSE(field->isFirstResponder());
    // The untouched default is confirmed, 北京市 at row 1 and its second entry. The district is held
    // in cityName, and the text joins the two names without a blank.
    EXPECT_EQ(field->text(), "北京市朝阳区") << "a municipality reads as its name and the district";
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->provinceName, "北京市");
    EXPECT_EQ(answers[0]->cityName, "朝阳区");
    EXPECT_TRUE(answers[0]->isDirectlyUnderGovernment);

    // Turning the wheels and cancelling leaves the text; the next opening shows the default again.
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    // Moves the province wheel to row 2, 广东省, by calling the delegate method directly. Without
    // this turn the cancel would have no changed selection to throw away.
    input->pickerview()->didSelectRow(*input->pickerview(), 2, 0);
    ASSERT_TRUE(driver().tapText("取消"));
    runMainUntilIdle();
    EXPECT_EQ(field->text(), "北京市朝阳区");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1]) << "a cancel hands on nothing";
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    EXPECT_EQ(input->pickerview()->selectAreaResult().provinceName, "北京市");
}

// Opens the same sheet twice and ends it once with a row and once with the close button. A tap on
// the background in between must neither close it nor call the handler.
TEST_F(AreaPickerFieldTest, TheOccupationSheetListsElevenTextsAndOnlyARowOrCloseEndsIt)
{
    auto input = WQOccupationInputView::create();
    input->setFrame({ 10, 120, 300, 44 });
    caller_->view()->addSubview(input);
    auto field = input->professionInputfeild();
    std::vector<std::optional<std::string>> answers;
    // As the form does: a chosen text goes into the field, nothing leaves it as it was.
    input->pickerView()->setConfirmHandler(
        [&, weakField = std::weak_ptr(field)](const std::optional<std::string>& text) {
            answers.push_back(text);
            if (auto f = weakField.lock(); f && text && !text->empty())
                f->setText(*text);
            if (auto f = weakField.lock())
                f->resignFirstResponder();
        });
    EXPECT_EQ(field->placeholder(), "请选择职业");
    EXPECT_FALSE(field->canPerformAction("paste:"));

    // Compared in order and character by character, including the last entry's full-width opening
    // and plain closing parenthesis.
    const std::vector<std::string> expected = { "销售/采购等行业职员", "餐饮/旅游", "美容/家政等服务人员",
        "银行/金融", "证券/投资等行业职员", "IT/教育/律师/医疗/化工", "机械/建筑等行业职员",
        "农/林/牧/渔业劳动者", "生产/运输/建筑工人", "公务员", "其他（包括学生等)" };
    auto sheet = input->pickerView();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(driver().tap(field));
        driver().advance(0.5);
        ASSERT_TRUE(sheet->superview()) << "the sheet is on the window";
        // The tap on the field brings up the sheet in place of the keyboard, so the field must not
        // hold the focus meanwhile.
        EXPECT_FALSE(field->isFirstResponder()) << "no keyboard rises over the sheet";
        ASSERT_TRUE(driver().findByText("选择职业"));
        ASSERT_EQ(sheet->tableView()->numberOfRowsInSection(0), 11);
        std::vector<std::string> shown;
        for (long row = 0; row < 11; ++row) {
            const platform::ui::IndexPath path(row, 0);
            // Eleven rows need not all be on the screen. Each one is scrolled in without animation
            // and laid out at once, so that its cell is there when it is asked for below.
            sheet->tableView()->scrollToRowAtIndexPath(
                path, platform::ui::TableViewScrollPosition::Middle, false);
            sheet->tableView()->layoutIfNeeded();
            auto cell = std::dynamic_pointer_cast<WQOccupationDisplayCell>(
                sheet->tableView()->cellForRowAtIndexPath(path));
            ASSERT_TRUE(cell);
            shown.push_back(cell->categoryLabel()->text());
        }
        EXPECT_EQ(shown, expected);
        if (opening == 0) {
            driver().saveScreenshot(outputPath("occupation-sheet.png"));
            // The dimmed band above the list does nothing.
            ASSERT_TRUE(driver().tapAt({ 20, 60 })) << driver().describeScreen();
            driver().advance(0.5);
            ASSERT_TRUE(sheet->superview()) << "a tap on the background keeps the sheet";
            // Reading the texts left the list at its end. Row 9, counted from 0, is 公务员, and it is
            // brought into view before it is tapped by its text.
            sheet->tableView()->scrollToRowAtIndexPath(
                platform::ui::IndexPath(9, 0), platform::ui::TableViewScrollPosition::Middle, false);
            runMainUntilIdle();
            ASSERT_TRUE(driver().tapText("公务员"));
        } else {
            ASSERT_TRUE(driver().tap(sheet->closeButton()));
        }
        driver().advance(0.5);
        // Without a superview the sheet is off the window, though input still holds it, so the
        // second round can open the same object again.
        EXPECT_FALSE(sheet->superview()) << "the sheet leaves the window";
    }
    // Two answers for two openings also prove that the tap on the background sent none.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::optional<std::string>("公务员"));
    EXPECT_FALSE(answers[1]) << "closing hands on nothing";
    EXPECT_EQ(field->text(), "公务员") << "closing keeps the text chosen before";
}

} // namespace
