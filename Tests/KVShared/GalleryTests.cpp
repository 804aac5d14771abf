#include "KVCommonLibs/KVFoundation/Additions/NSString+KVAdditions.h"
#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/CountLabel/CXCountDownLabel.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"
#include "KVCommonLibs/KVShared/KVCalender/CalendarViewController.h"
#include "KVCommonLibs/KVShared/Navigation/KVSegmentView.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Toolbar.h"

#include "F2ViewsTest.h"

#include <cstdio>

using namespace platform;

namespace {

// The ID-number rule of the app's forms: 18 characters, "X" only as the last one.
struct GalleryIDNumberRule : ui::TextFieldDelegate {
    bool shouldChangeCharactersInRange(ui::TextField& field, Range range, const std::string& text) override
    {
        std::string next = Text::replacingCharacters(field.text(), range, text);
        auto x = next.find('X');
        return Text::length(next) <= 18 && (x == std::string::npos || (x == 17 && next.size() == 18));
    }
};

// A page that shows the shared input and selection views the way feature pages use them.
class GalleryPage : public CommonViewController,
                    public KVCustomPickerViewDelegate,
                    public ui::PickerViewDataSource,
                    public ui::PickerViewDelegate,
                    public CalendarViewControllerDelegate {
public:
    static std::shared_ptr<GalleryPage> create()
    {
        auto page = std::shared_ptr<GalleryPage>(new GalleryPage());
        page->setTitle("控件一览");
        return page;
    }

    std::shared_ptr<ui::TextField> idField;
    std::shared_ptr<ui::Label> result;
    std::shared_ptr<KVCustomPickerView> picker;
    std::shared_ptr<KVTopNavigationView> menu;
    std::vector<std::string> cities { "北京", "上海", "广州", "深圳" };

    long numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(ui::PickerView&, long) override { return static_cast<long>(cities.size()); }
    std::optional<std::string> titleForRow(ui::PickerView&, long row, long) override
    {
        return cities[static_cast<std::size_t>(row)];
    }
    void customPickerDoneAction(ui::PickerView& wheel) override
    {
        result->setText("城市：" + cities[static_cast<std::size_t>(wheel.selectedRowInComponent(0))]);
    }
    void selectDateChanged(const GregorianDate& date, int weekday, CalendarViewController&) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "日期：%d-%d-%d 星期%d", date.year, date.month, date.day, weekday);
        result->setText(text);
    }
    void submitEvent(ui::Button&) override { menu->showOnWindow(); }

protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        auto self = std::static_pointer_cast<GalleryPage>(sharedPage());
        std::weak_ptr<GalleryPage> weakSelf = self;
        auto root = view();
        double w = root->bounds().size.width;

        idField = ui::TextField::create({ 20, 80, w - 40, 40 });
        idField->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        idField->setPlaceholder("请输入身份证号");
        idField->setAccessibilityIdentifier("idNumber");
        rule_ = std::make_shared<GalleryIDNumberRule>();
        idField->setDelegate(rule_);
        keypad_ = KVIdentificationCardInputView::create();
        fieldInput_ = std::make_shared<KVIdentificationCardFieldInput>(idField);
        keypad_->setDelegate(fieldInput_);
        idField->setInputView(keypad_);
        root->addSubview(idField);

        auto addButton = [&](const std::string& title, double y, std::function<void(GalleryPage&)> action) {
            auto button = ui::Button::create({ 20, y, w - 40, 40 }, ui::ButtonType::System);
            button->setTitle(title);
            button->setBackgroundColor(gfx::Color::whiteColor());
            button->addAction(
                [weakSelf, action](ui::Control&) {
                    if (auto page = weakSelf.lock())
                        action(*page);
                },
                ui::ControlEventTouchUpInside);
            root->addSubview(button);
        };
        addButton("选择城市", 140, [](GalleryPage& page) {
            page.view()->endEditing(true);
            page.picker->showInView(*page.view());
        });
        addButton("选择日期", 190, [](GalleryPage& page) {
            auto calendar = CalendarViewController::initWithNavigationItemTitle("选择日期");
            calendar->setCalendarViewControllerDelegate(
                std::static_pointer_cast<GalleryPage>(page.sharedPage()));
            page.presentViewController(calendar, true);
        });

        auto segments = KVSegmentView::initWithTitles({ "全部", "储蓄卡", "信用卡" });
        segments->setFrame({ 20, 250, segments->bounds().size.width, 35 });
        root->addSubview(segments);

        result = ui::Label::create({ 20, 300, w - 40, 30 });
        result->setAccessibilityIdentifier("result");
        root->addSubview(result);

        auto amount = CXCountDownLabel::create({ 20, 340, w - 40, 40 });
        root->addSubview(amount);
        amount->setStartNumber(0, 12345.6, {});
        amount->start();

        picker = KVCustomPickerView::initWithFrame(root->bounds());
        picker->myPickerView()->setDataSource(std::static_pointer_cast<ui::PickerViewDataSource>(self));
        picker->myPickerView()->setDelegate(std::static_pointer_cast<ui::PickerViewDelegate>(self));
        picker->setDelegate(std::static_pointer_cast<KVCustomPickerViewDelegate>(self));

        auto share = std::make_shared<KVTopNavigationViewDTO>();
        share->title = "分享";
        share->blockForCell = [weakSelf] {
            if (auto page = weakSelf.lock())
                page->result->setText("菜单：分享");
        };
        auto help = std::make_shared<KVTopNavigationViewDTO>();
        help->title = "帮助";
        help->customButtonsBlock = [weakSelf](const std::string& name) {
            if (auto page = weakSelf.lock())
                page->result->setText("菜单：" + name);
        };
        help->blockString = "showHelp";
        menu = KVTopNavigationView::initWithitems(
            std::make_shared<std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>(
                std::vector<std::shared_ptr<KVTopNavigationViewDTO>> { share, help }));
        initRightBarButton("更多");
    }

private:
    GalleryPage() = default;
    std::shared_ptr<GalleryIDNumberRule> rule_;
    std::shared_ptr<KVIdentificationCardInputView> keypad_;
    std::shared_ptr<KVIdentificationCardFieldInput> fieldInput_;
};

class GalleryTest : public F2ViewsTest {
protected:
    void SetUp() override
    {
        F2ViewsTest::SetUp();
        setScreen(375, 667);
        clock().setNow(1797040800); // 2026-12-12 10:00 in Beijing
        gallery_ = GalleryPage::create();
        navigation_ = ui::NavigationController::create(gallery_);
        showPage(navigation_);
        driver().advance(2);
    }
    void TearDown() override
    {
        navigation_.reset();
        gallery_.reset();
        F2ViewsTest::TearDown();
    }
    std::string resultText() { return gallery_->result->text(); }

    std::shared_ptr<GalleryPage> gallery_;
    std::shared_ptr<ui::NavigationController> navigation_;
};

TEST_F(GalleryTest, AUserTypesAnIDNumberPicksACityADayAndAMenuRow)
{
    // The ID number on the keypad: an early "X" is refused, the 19th digit too.
    ASSERT_TRUE(driver().tap(gallery_->idField));
    driver().advance(0.3);
    ASSERT_EQ(ui::Keyboard::shared().keyboardView()->frame().size.height, 216);
    for (char c : std::string("X11010519491231002X9"))
        ASSERT_TRUE(driver().tapKey(std::string(1, c))) << c;
    EXPECT_EQ(gallery_->idField->text(), "11010519491231002X");
    EXPECT_EQ(validateIDCardNumber(gallery_->idField->text()), "");
    EXPECT_TRUE(driver().saveScreenshot(outputPath("gallery_id_keypad.png")));

    // A picker row confirmed.
    ASSERT_TRUE(driver().tapText("选择城市"));
    driver().advance(0.6);
    gallery_->picker->myPickerView()->selectRow(1, 0, false);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("gallery_picker.png")));
    ASSERT_TRUE(driver().tapText("确定"));
    driver().advance(0.6);
    EXPECT_EQ(resultText(), "城市：上海");
    EXPECT_FALSE(gallery_->picker->superview());

    // A calendar day chosen, after a look at the next month and back.
    ASSERT_TRUE(driver().tapText("选择日期"));
    driver().advance(1);
    auto calendar = std::dynamic_pointer_cast<CalendarViewController>(driver().topPage());
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(driver().findByText("2026年12月"));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("calendarNextMonth")));
    driver().advance(0.6);
    EXPECT_TRUE(driver().findByText("2027年1月"));
    EXPECT_TRUE(driver().saveScreenshot(outputPath("gallery_calendar.png")));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("calendarLastMonth")));
    driver().advance(0.6);
    EXPECT_TRUE(driver().findByText("2026年12月"));
    auto days = calendar->calendarView();
    gfx::Rect cell = days->convertRectToView(days->cellOfDay(20), nullptr);
    // A past day is deaf; the 20th (a Sunday) is taken and closes the page.
    gfx::Rect past = days->convertRectToView(days->cellOfDay(3), nullptr);
    ASSERT_TRUE(driver().tapAt({ past.midX(), past.midY() })) << driver().describeScreen();
    driver().advance(0.6);
    EXPECT_EQ(driver().topPage(), calendar);
    ASSERT_TRUE(driver().tapAt({ cell.midX(), cell.midY() })) << driver().describeScreen();
    driver().advance(1);
    EXPECT_EQ(resultText(), "日期：2026-12-20 星期7");
    EXPECT_NE(driver().topPage(), calendar);

    // A menu row picked.
    ASSERT_TRUE(driver().tapText("更多"));
    driver().advance(0.3);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("gallery_menu.png")));
    ASSERT_TRUE(driver().selectRow(gallery_->menu->tableview(), { 1, 0 }));
    EXPECT_EQ(resultText(), "菜单：showHelp");
    EXPECT_FALSE(gallery_->menu->superview());
    EXPECT_TRUE(driver().saveScreenshot(outputPath("gallery_done.png")));
}

} // namespace
