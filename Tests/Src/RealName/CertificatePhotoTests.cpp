/*
 * Exercises the certificate date picker, the table of document codes, the photo data rules and the
 * photo slot's model and view, with each test building the objects it needs. The picker tests
 * start from a server timestamp, turn a wheel with selectRow(row, wheel) and compare the titles on
 * the wheels with the dates the delegate heard. Wheel 0 holds years, 1 months and 2 days, and a
 * turn changes the wheels after it, so the order of those calls matters. The table and rule tests
 * are lookups over literal cases. The slot test binds several models to one view, so what one
 * binding leaves behind is part of the check.
 */
#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PickerView.h"
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"
#include "Src/RealName/View/CommonMonthYearDatePickerView.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreviewView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Records what the picker tells its delegate, so that a test can compare whole dates and count the
// two button messages.
struct PickerMessages : CommonMonthYearDatePickerViewDelegate {
    std::vector<std::string> selections;
    int done = 0;
    int cancelled = 0;
    void pickerDidSelectMonth(
        const std::string& month, const std::string& year, const std::string& date) override
    {
        // The month arrives first but the year is stored first, so a swapped pair inside the
        // picker shows up as a wrong string such as "02-2016-09".
        selections.push_back(year + "-" + month + "-" + date);
    }
    void pickerDidPressDone() override { ++done; }
    void pickerDidPressCancel() override { ++cancelled; }
};

// Both ends are included: certYears(2004, 2016) gives 13 titles, which puts 2016 at row 12.
std::vector<std::string> certYears(int from, int to)
{
    std::vector<std::string> years;
    for (int year = from; year <= to; ++year)
        years.push_back(std::to_string(year) + "年");
    return years;
}

TEST(CertificateDatePicker, StartRunsFrom2004UpToTheServerDay)
{
    // The server day is 29 February 2016, so the cut at today and the end of a leap February fall
    // on the same row.
    auto picker = CommonMonthYearDatePickerView::initWithDate("Start", "20160229103000", true);
    auto messages = std::make_shared<PickerMessages>();
    picker->delegate = messages;
    EXPECT_EQ(picker->frame().size.height, 260);
    EXPECT_EQ(picker->titles(0), certYears(2004, 2016));
    EXPECT_EQ(picker->titles(1).size(), 12u) << "2004 is not the current year";
    EXPECT_EQ(picker->titles(2).size(), 31u);

    // 2004 + 12 is the server year, so the months now stop at February. The month and day wheels
    // go back to their first rows, hence the reported 2016-01-01.
    picker->selectRow(12, 0); // 2016
    EXPECT_EQ(picker->titles(1), (std::vector<std::string> { "01月", "02月" }));
    EXPECT_EQ(messages->selections.back(), "2016-01-01");
    picker->selectRow(1, 1); // February: the days run up to today
    const auto days = picker->titles(2);
    ASSERT_EQ(days.size(), 29u);
    EXPECT_EQ(days.front(), "01日");
    // Rows count from 0, so row 8 is the ninth day. The title has a leading zero, and so does the
    // date reported for that row.
    EXPECT_EQ(days[8], "09日");
    EXPECT_EQ(days.back(), "29日");
    picker->selectRow(8, 2);
    EXPECT_EQ(messages->selections.back(), "2016-02-09");
    // A row past the wheel is ignored, not read.
    const auto before = messages->selections.size();
    // The day wheel has 29 rows at this point, so 40 lies past its end, and -1 lies before the
    // start of the year wheel.
    picker->selectRow(40, 2);
    picker->selectRow(-1, 0);
    EXPECT_EQ(messages->selections.size(), before);
    picker->done();
    picker->cancel();
    EXPECT_EQ(messages->done, 1);
    EXPECT_EQ(messages->cancelled, 1);
}

TEST(CertificateDatePicker, EndRunsFromTodayOverTwentyYearsAndLongTerm)
{
    auto picker = CommonMonthYearDatePickerView::initWithDate("End", "20160229103000", true);
    auto messages = std::make_shared<PickerMessages>();
    picker->delegate = messages;
    // The years 2016 to 2036 fill rows 0 to 20, and the long-term entry follows as row 21.
    auto years = certYears(2016, 2036);
    years.push_back("长期");
    EXPECT_EQ(picker->titles(0), years);
    // In the current year the months begin with the server month, so February to December makes
    // 11. The days begin with today, which here is also the last day of the month.
    EXPECT_EQ(picker->titles(1).front(), "02月");
    EXPECT_EQ(picker->titles(1).size(), 11u);
    EXPECT_EQ(picker->titles(2), std::vector<std::string> { "29日" });

    picker->selectRow(1, 0); // 2017: every month, January's days
    EXPECT_EQ(picker->titles(1).size(), 12u);
    EXPECT_EQ(picker->titles(2).size(), 31u);
    EXPECT_EQ(messages->selections.back(), "2017-01-01");
    picker->selectRow(1, 1); // February 2017
    EXPECT_EQ(picker->titles(2).size(), 28u);

    picker->selectRow(0, 0); // back to the current year: from this month and today again
    EXPECT_EQ(picker->titles(1).front(), "02月");
    EXPECT_EQ(picker->titles(2), std::vector<std::string> { "29日" });
    EXPECT_EQ(messages->selections.back(), "2016-02-29");
    // Row 1 is March here because the wheel begins at February. In 2017, where it begins at
    // January, the same row meant February.
    picker->selectRow(1, 1); // March 2016
    EXPECT_EQ(picker->titles(2).size(), 31u);
    EXPECT_EQ(messages->selections.back(), "2016-03-01");

    picker->selectRow(21, 0); // 长期
    EXPECT_TRUE(picker->isyearsLong());
    EXPECT_EQ(picker->titles(1), std::vector<std::string> { "长期" });
    EXPECT_EQ(picker->titles(2), std::vector<std::string> { "长期" });
    // The two characters take three bytes each in UTF-8, so six bytes cover the year part. What
    // follows it is not checked.
    EXPECT_EQ(messages->selections.back().substr(0, 6), "长期");
}

TEST(CertificateDatePicker, WithoutAServerDateTodayComesFromTheDevice)
{
    // With an empty date the result depends on the day of the run, so the test checks the shape
    // instead: two digits each, and a month found in the picker's own list.
    auto picker = CommonMonthYearDatePickerView::initWithDate("Start", "", true);
    ASSERT_EQ(picker->monthCurrent().size(), 2u);
    ASSERT_EQ(picker->dateCurrent().size(), 2u);
    const auto& months = picker->months();
    EXPECT_NE(std::find(months.begin(), months.end(), picker->monthCurrent()), months.end());
    // A server year before 2004 leaves the start wheel empty, and nothing is read from it.
    auto early = CommonMonthYearDatePickerView::initWithDate("Start", "20030105000000", true);
    EXPECT_TRUE(early->titles(0).empty());
    auto messages = std::make_shared<PickerMessages>();
    early->delegate = messages;
    // Row 0 does not exist on an empty wheel, so even the lowest row must be turned down without a
    // message.
    early->selectRow(0, 0);
    early->selectRow(0, 1);
    EXPECT_TRUE(messages->selections.empty());
}

TEST(CertificateDatePicker, DaysOfAMonth)
{
    struct Case {
        int year, month, days;
    };
    // 2000 divides by 400 and is a leap year, while 1900 divides by 100 but not by 400 and is not.
    // The months 13 and 0 do not exist and give 0 days instead of an error.
    for (const auto& c :
        { Case { 2000, 2, 29 }, Case { 1900, 2, 28 }, Case { 2016, 2, 29 }, Case { 2015, 2, 28 },
            Case { 2016, 4, 30 }, Case { 2016, 12, 31 }, Case { 2016, 13, 0 }, Case { 2016, 0, 0 } })
        EXPECT_EQ(CommonMonthYearDatePickerView::getDates(c.year, c.month), c.days)
            << c.year << "-" << c.month;
}

TEST(CertificateDocumentsTable, FamiliesCodesAndSlots)
{
    using namespace CertificateDocuments;
    // The risk type picks a family and the family picks its codes. The two lists have no code in
    // common, so a mix-up of the families cannot pass.
    EXPECT_EQ(defaultCodes(familyOfRiskType("CARD_CHEAT")),
        (std::vector<std::string> { "SFZ0", "SFZ1", "YHK0", "WY" }));
    EXPECT_EQ(defaultCodes(familyOfRiskType("ACCOUNT_CHEAT")),
        (std::vector<std::string> { "YSFZ0", "YSFZ1", "YYHK0", "WYJT" }));
    // An unknown risk type still gives a family, one with an empty list, so a caller can loop over
    // the result without a special case.
    EXPECT_TRUE(defaultCodes(familyOfRiskType("OTHER")).empty());
    for (const char* code : { "HKBBR", "JZ0", "JZ1", "PLMLS", "PASSPORT" })
        EXPECT_TRUE(isAddedFile(code)) << code;
    // The match is exact: the lower-case spelling of an accepted code fails, and so does an empty
    // one.
    for (const char* code : { "WYJT", "SFZ0", "", "passport" })
        EXPECT_FALSE(isAddedFile(code)) << code;
    EXPECT_EQ(titleTable().size(), 13u);
    EXPECT_EQ(titleTable().at("PASSPORT"), "护照");
    const auto passport = appealSlot("PASSPORT");
    EXPECT_EQ(passport.promptText, "护照（有头像页面）");
    EXPECT_TRUE(passport.backgroundImage.empty());
    EXPECT_EQ(appealSlot("YSFZ1").backgroundImage, "idcard_back");
    EXPECT_EQ(appealSlot("YSFZ1").blurColor, appealSlot("SFZ1").blurColor);
    EXPECT_NE(appealSlot("SFZ0").promptText, appealSlot("YSFZ0").promptText)
        << "each family has its own prompt";
    EXPECT_FALSE(appealSlot("SFZ0").promptText.empty());
    // An unknown code gives a slot with an empty prompt rather than an error.
    EXPECT_TRUE(appealSlot("XYZ").promptText.empty());
    const auto& senior = seniorSlots();
    ASSERT_EQ(senior.size(), 3u);
    EXPECT_EQ(senior[0].fileCode + senior[1].fileCode + senior[2].fileCode, "018");
}

TEST(CertificatePhotoRules, QualityByTheFullQualitySize)
{
    struct Case {
        std::size_t bytes;
        double quality;
    };
    // Up to 1000000 bytes the quality stays at 1.0. Above that it sits just under 1000000 / bytes:
    // 0.49 for a half, 0.32 for a third, 0.24 for a quarter. A length of 0 must not be divided by
    // and gives 1.0.
    for (const auto& c : { Case { 1000000, 1.0 }, Case { 999999, 1.0 }, Case { 2000000, 0.49 },
             Case { 3000000, 0.32 }, Case { 4000000, 0.24 }, Case { 0, 1.0 } })
        EXPECT_NEAR(CertificateDocuments::jpegQualityForLength(c.bytes), c.quality, 1e-9) << c.bytes;
}

TEST(CertificatePhotoRules, OnlyReadableJpegOrBmpDataFillsASlot)
{
    // One picture is used in two encodings: prepared for a slot it is a JPEG and passes, as PNG
    // data it is refused for its type.
    auto picture = platform::gfx::Image::imageWithColor(platform::gfx::Color::redColor(), { 40, 30 });
    const auto jpeg = CertificateDocuments::preparedPhotoData(picture);
    std::string type;
    // An empty optional means the data is accepted. The detected type comes back through the
    // pointer, which the calls below leave out.
    EXPECT_FALSE(CertificateDocuments::refusalOfPhotoData(jpeg, &type));
    EXPECT_EQ(type, "jpg");
    EXPECT_EQ(CertificateDocuments::refusalOfPhotoData(picture->pngData()).value_or(""),
        CertificateDocuments::kWrongType);
    EXPECT_EQ(CertificateDocuments::refusalOfPhotoData({}).value_or(""), CertificateDocuments::kUnreadable);
    // FF D8 is how a JPEG begins, but no picture follows, so a check of the first bytes alone
    // would let this through.
    platform::Data garbage = { 0xFF, 0xD8, 0x00, 0x01 };
    EXPECT_EQ(
        CertificateDocuments::refusalOfPhotoData(garbage).value_or(""), CertificateDocuments::kUnreadable);
}

TEST(CertificatePhotoSlot, ModelDefaultsFromItsDictionary)
{
    PersonalFilePreViewModel::Objects objects;
    auto bare = PersonalFilePreViewModel::viewModelWithObjects(objects);
    EXPECT_EQ(bare->type, 0);
    EXPECT_TRUE(bare->replaceEnable);
    EXPECT_EQ(bare->promptColor, platform::gfx::Color::whiteColor());
    // The blur colour is optional, so it has to be present before the next line dereferences it.
    ASSERT_TRUE(bare->blurColor);
    EXPECT_EQ(*bare->blurColor, platform::gfx::Color::colorWithWhite(0, 0.6));
    objects.fields = Value::dictionary({ { "type", Value(3LL) }, { "replaceEnable", Value(false) },
        { "fileCode", "SFZ0" }, { "promptText", "正面" } });
    auto filled = PersonalFilePreViewModel::viewModelWithObjects(objects);
    EXPECT_EQ(filled->type, 3);
    EXPECT_FALSE(filled->replaceEnable);
    EXPECT_EQ(filled->fileCode, "SFZ0");
    // The dictionary has no "fileID", and the missing entry reads as an empty string.
    EXPECT_EQ(filled->fileID, "");
}

TEST(CertificatePhotoSlot, EachStateShowsItsIconsAndAnotherKeepsThem)
{
    // One view takes the cases in order. State 7 has no look of its own and keeps the icons it
    // finds, so its row must stay directly after the one for state 3.
    auto view = PersonalFilePreviewView::create({ { 0, 0 }, { 300, 180 } });
    struct Case {
        long type;
        // These say what is shown, while the view answers isHidden, hence the negation in each
        // check of the loop.
        bool blur, add, addAgain, replace, deny, prompt;
    };
    const Case cases[] = {
        { 1, true, true, false, false, false, true }, { 2, false, false, false, true, false, false },
        { 3, true, false, true, false, true, true },
        { 7, true, false, true, false, true, true }, // as state 3 left them
    };
    for (const auto& c : cases) {
        auto model = std::make_shared<PersonalFilePreViewModel>();
        model->type = c.type;
        model->promptText = "身份证正面照\n（有“姓名”的一面）";
        view->bindDataWithViewModel(model);
        EXPECT_EQ(!view->blurView()->isHidden(), c.blur) << c.type;
        EXPECT_EQ(!view->addImgview()->isHidden(), c.add) << c.type;
        EXPECT_EQ(!view->addAgainImgview()->isHidden(), c.addAgain) << c.type;
        EXPECT_EQ(!view->replaceImgview()->isHidden(), c.replace) << c.type;
        EXPECT_EQ(!view->denyImgview()->isHidden(), c.deny) << c.type;
        EXPECT_EQ(!view->denyLabel()->isHidden(), c.deny) << c.type;
        EXPECT_EQ(!view->promptLabel()->isHidden(), c.prompt) << c.type;
    }
    // State 3 lays the mark and its label out as one centred row above the prompt.
    auto rejected = std::make_shared<PersonalFilePreViewModel>();
    rejected->type = 3;
    rejected->promptText = "护照（有头像页面）";
    view->bindDataWithViewModel(rejected);
    const auto mark = view->denyImgview()->frame();
    const auto label = view->denyLabel()->frame();
    // The label begins 5 points after the mark ends. The view is 300 wide, so the space left of
    // the mark must equal what remains to the right of the label.
    EXPECT_DOUBLE_EQ(label.origin.x, mark.origin.x + mark.size.width + 5);
    EXPECT_NEAR(mark.origin.x, 300 - (label.origin.x + label.size.width), 1e-6) << "equal margins";
    // A mark without any width could still pass the two checks above.
    EXPECT_GT(mark.size.width, 0);
    EXPECT_GT(view->promptLabel()->frame().origin.y, label.origin.y);
    // Binding nothing keeps the model.
    view->bindDataWithViewModel(nullptr);
    EXPECT_EQ(view->viewModel(), rejected);
}

} // namespace
