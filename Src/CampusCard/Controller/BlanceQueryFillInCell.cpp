/*
 * Lays out the form row and keeps its city, its school and the page's chosen school in step.
 * Creation ends with a request for the city list; the reply picks a starting city, and applyCity
 * then fills schoolList_ and selects the first school. Later changes come from the city page
 * through chooseCity or from the wheel through setSchoolInfoWithIndex. The wheel reads schoolList_
 * directly, so it must be reloaded when the city changes. The page is held weakly and looked up at
 * each use.
 */
#include "Src/CampusCard/Controller/BlanceQueryFillInCell.h"

#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/CampusCard/Controller/BlanceQueryFillInCampusController.h"
#include "Src/CampusCard/Controller/CampusCardPages.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <algorithm>

using namespace platform;

namespace {

// Turns a 0 to 255 grey level into the 0 to 1 range of the colour class: 102 becomes 0.4.
gfx::Color queryGrey(int value)
{
    return gfx::Color::colorWithRed(value / 255.0, value / 255.0, value / 255.0);
}

// Matches when either name contains the other, so "南京" and "南京市" match whichever comes first. The
// empty checks are needed because find with an empty string succeeds at position 0, which would
// make a blank name match every city.
bool queryNamesMatch(const std::string& cityName, const std::string& name)
{
    return !cityName.empty() && !name.empty()
        && (cityName.find(name) != std::string::npos || name.find(cityName) != std::string::npos);
}

} // namespace

// The order matters. The cell must already be owned by a shared_ptr when build runs, because build
// calls shared_from_this. The service gets its delegate before the request is sent, and the
// request goes last because its reply writes to the labels that build creates.
std::shared_ptr<BlanceQueryFillInCell> BlanceQueryFillInCell::create(
    std::weak_ptr<BlanceQueryFillInCampusController> page)
{
    auto cell = std::shared_ptr<BlanceQueryFillInCell>(new BlanceQueryFillInCell());
    cell->install();
    cell->page_ = page;
    cell->setDelegate(std::weak_ptr<CampusCardBaseViewController>(page.lock()));
    cell->build();
    cell->campusCardAreaAndSchoolService_ = std::make_shared<CampusCardAreaAndSchoolService>();
    cell->campusCardAreaAndSchoolService_->setDelegate(
        std::static_pointer_cast<CampusCardAreaAndSchoolServiceDelegate>(cell));
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    cell->campusCardAreaAndSchoolService_->beginSendRequestWithMemberId(
        user ? user->qavAccoutNO() : std::string());
    return cell;
}

BlanceQueryFillInCell::BlanceQueryFillInCell()
    : CampusBaseCell(kIdentifier)
{
}

std::shared_ptr<BlanceQueryFillInCampusController> BlanceQueryFillInCell::page() const
{
    return page_.lock();
}

std::shared_ptr<CampusCardCityDTO> BlanceQueryFillInCell::defaultCity(
    const std::vector<CampusCardCityGroup>& cityList, const std::optional<std::string>& locationName)
{
    // An absent location and an empty one are treated alike.
    const std::string located
        = locationName && !locationName->empty() ? *locationName : std::string("南京市");
    std::shared_ptr<CampusCardCityDTO> chosen;
    // There is no early return here, so a later match replaces an earlier one. With "南京市" and
    // "上海市" in the list and "上海" as the location, chosen ends as "上海市".
    for (const auto& group : cityList)
        for (const auto& city : group.cities)
            if (city && queryNamesMatch(city->cityName, located))
                chosen = city;
    if (chosen)
        return chosen;
    // Finds something only when the location was another city that the list lacks. If the location
    // was absent, the first pass has already looked for this same name and this pass ends in null
    // too.
    for (const auto& group : cityList)
        for (const auto& city : group.cities)
            if (city && queryNamesMatch(city->cityName, "南京市"))
                return city;
    return nullptr;
}

void BlanceQueryFillInCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clearColor());
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The actions below are stored in controls that this cell owns, so they hold it weakly to
    // avoid a cycle.
    std::weak_ptr<BlanceQueryFillInCell> weak
        = std::static_pointer_cast<BlanceQueryFillInCell>(shared_from_this());
    const auto& user = UserCenter::defaultCenter().userInfoDTO();

    auto topLine = ui::View::create({ { 0, 0 }, { width, 0.5 } });
    topLine->setBackgroundColor(gfx::Color::colorWithWhite(0.85));
    contentView()->addSubview(topLine);
    noticeLabel_ = ui::Label::create({ { 10, 15 }, { width - 20, 15 } });
    noticeLabel_->setText("仅查询" + (user ? user->userName() : std::string()) + "本人的一卡通余额");
    noticeLabel_->setFont(gfx::Font::systemFontOfSize(12));
    noticeLabel_->setTextColor(gfx::Color::lightGrayColor());
    contentView()->addSubview(noticeLabel_);

    // The box scales with the screen: at a width of 320 it starts at x 10 and is 290 wide. Its
    // height of 80 is two lines of 40, the city above and the school below.
    schoolSelectView_ = ui::View::create({ { width / 32, 35 }, { width * 29 / 32, 80 } });
    schoolSelectView_->setBackgroundColor(gfx::Color::whiteColor());
    schoolSelectView_->layer().setBorderWidth(0.5);
    schoolSelectView_->layer().setBorderColor(gfx::Color::colorWithWhite(0.85));
    const double boxWidth = width * 29 / 32;
    auto cityButton = ui::Button::create({ { 0, 0 }, { boxWidth, 40 } });
    cityButton->setAccessibilityIdentifier("campus.query.city");
    citySelectView_ = ui::Label::create({ { 15, 0 }, { boxWidth - 45, 40 } });
    citySelectView_->setText(kCityPrompt);
    citySelectView_->setFont(gfx::Font::systemFontOfSize(14));
    citySelectView_->setTextColor(queryGrey(102));
    // The label lies over most of the button; with interaction off, a tap on the text reaches the
    // button beneath.
    citySelectView_->setUserInteractionEnabled(false);
    cityButton->addSubview(citySelectView_);
    cityButton->addAction(
        [weak](ui::Control&) {
            if (auto cell = weak.lock())
                cell->clickSelectCity();
        },
        ui::ControlEventTouchUpInside);
    auto line = ui::View::create({ { 0, 40 }, { boxWidth, 0.5 } });
    line->setBackgroundColor(gfx::Color::colorWithWhite(0.85));
    schoolNameSelectView_ = ui::Button::create({ { 0, 40 }, { boxWidth, 40 } });
    schoolNameSelectView_->setTitle(std::string(kSchoolPrompt));
    schoolNameSelectView_->setTitleColor(queryGrey(102));
    schoolNameSelectView_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    schoolNameSelectView_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    schoolNameSelectView_->setTitleEdgeInsets({ 0, 15, 0, 30 });
    schoolNameSelectView_->setAccessibilityIdentifier("campus.query.school");
    schoolNameSelectView_->addAction(
        [weak](ui::Control&) {
            if (auto cell = weak.lock())
                cell->clickSelectSchool();
        },
        ui::ControlEventTouchUpInside);
    // Each pass adds a button and then its arrow, so the arrow is drawn on top of the button. The
    // offset 13.5 centres a 13 high arrow in a 40 high line, as 13.5 + 6.5 = 20.
    for (double y : { 0.0, 40.0 }) {
        auto arrow = ui::ImageView::create(gfx::Image::imageNamed("seting_rightarrow"));
        arrow->setFrame({ { boxWidth - 23, y + 13.5 }, { 8, 13 } });
        arrow->setUserInteractionEnabled(false);
        schoolSelectView_->addSubview(y == 0 ? cityButton : schoolNameSelectView_);
        schoolSelectView_->addSubview(arrow);
    }
    // Added after both buttons because it sits at y 40, where the school button starts and would
    // otherwise cover it.
    schoolSelectView_->addSubview(line);
    contentView()->addSubview(schoolSelectView_);

    cardNoTextField_ = CampusCardBaseViewController::createTextFieldViewWithTitle("   卡号 :", 50);
    auto frame = cardNoTextField_->frame();
    // The box runs from 35 to 115, and a gap of 10 puts the field at 125 within the page's row
    // height of 165.
    frame.origin.y = 35 + 80 + 10;
    cardNoTextField_->setFrame(frame);
    cardNoTextField_->setPlaceholder("请输入学号/工号");
    cardNoTextField_->setPattern(std::string("^[a-zA-Z0-9]{20}$"));
    cardNoTextField_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    cardNoTextField_->setAccessibilityIdentifier("campus.query.cardNo");
    displayDoneItem(*cardNoTextField_, "完成", shared_from_this(), [weak](ui::BarButtonItem&) {
        if (auto cell = weak.lock())
            cell->hideKeyboard();
    });
    // Passes each edit to the page, which owns the next-step button. The cast holds because the
    // action is attached to this text field alone; if the cell or the page is gone, the edit is
    // ignored.
    cardNoTextField_->addAction(
        [weak](ui::Control& sender) {
            auto cell = weak.lock();
            auto owner = cell ? cell->page() : nullptr;
            if (owner)
                owner->changenextStepButtonStatus(static_cast<ui::TextField&>(sender));
        },
        ui::ControlEventEditingChanged);
    contentView()->addSubview(cardNoTextField_);
}

void BlanceQueryFillInCell::layoutSubviews()
{
    CampusBaseCell::layoutSubviews();
}

// The button title doubles as the sign of whether a school is chosen: the page compares it with
// kSchoolPrompt before sending. Code that changes the title must therefore change the page's
// school as well.
std::string BlanceQueryFillInCell::schoolLineText() const
{
    return schoolNameSelectView_->titleForState(ui::ControlStateNormal).value_or("");
}

// On failure the lists and both lines stay as they were, and the message is not shown here.
void BlanceQueryFillInCell::campusCardAreaAndSchoolWithResult(
    bool result, const std::optional<std::string>&, const std::vector<CampusCardCityGroup>& cityList)
{
    if (!result)
        return;
    cityList_ = cityList;
    // Collects the group letters without repeats in the order they first appear: groups A, B, A
    // give A, B.
    cityKeys_.clear();
    for (const auto& group : cityList_)
        if (std::find(cityKeys_.begin(), cityKeys_.end(), group.letter) == cityKeys_.end())
            cityKeys_.push_back(group.letter);
    // With no matching city nothing is applied, so on a new form both prompts stay.
    if (auto city = defaultCity(cityList_, Config::currentConfig().locationCityName()))
        applyCity(city);
}

// Shared by the starting city and a city picked by hand. schoolList_ must be replaced before
// setSchoolInfoWithIndex runs, since the index is looked up in that list.
void BlanceQueryFillInCell::applyCity(const std::shared_ptr<CampusCardCityDTO>& city)
{
    schoolList_ = city->schoolList;
    citySelectView_->setText(city->cityName);
    if (!schoolList_.empty()) {
        setSchoolInfoWithIndex(0);
        return;
    }
    // No school to go with the city: none is left chosen.
    schoolNameSelectView_->setTitle(std::string(kSchoolPrompt));
    // Clearing the page's school together with the title makes requestQueryBalanceInfo stop at its
    // school check instead of sending the previous city's school.
    if (auto owner = page())
        owner->setSchoolInfo(nullptr);
}

// A null city changes nothing. Unlike the starting city, which keeps its name on the line, a
// picked city without schools puts the city prompt back.
void BlanceQueryFillInCell::chooseCity(const std::shared_ptr<CampusCardCityDTO>& city)
{
    if (!city)
        return;
    applyCity(city);
    if (schoolList_.empty())
        citySelectView_->setText(kCityPrompt);
    // The wheel exists only after the first tap on the school line. Once made, it would go on
    // showing the old city's schools without this reload.
    if (schoolListPickerView_)
        schoolListPickerView_->myPickerView()->reloadAllComponents();
}

// The one place where a school is chosen, setting the button title and the page's school together.
// An index outside the list, such as -1 or 0 with no schools, leaves the current choice alone.
void BlanceQueryFillInCell::setSchoolInfoWithIndex(long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= schoolList_.size())
        return;
    const auto& school = schoolList_[static_cast<std::size_t>(index)];
    schoolNameSelectView_->setTitle(school->schoolName);
    if (auto owner = page())
        owner->setSchoolInfo(school);
}

// Opens the city page with the list received so far; a tap before the reply arrives opens it with
// an empty list. The picked city comes back through chooseCity.
void BlanceQueryFillInCell::clickSelectCity()
{
    auto owner = page();
    if (!owner)
        return;
    auto list = CampusCardCityListViewController::create();
    list->setCityList(cityList_);
    std::weak_ptr<BlanceQueryFillInCell> weak
        = std::static_pointer_cast<BlanceQueryFillInCell>(shared_from_this());
    list->receiveObject([weak](const std::shared_ptr<CampusCardCityDTO>& city) {
        if (auto cell = weak.lock())
            cell->chooseCity(city);
    });
    if (auto navigation = owner->frame()->navigationController())
        navigation->pushViewController(list, true);
}

// The picker is built on the first tap and kept for later ones. It is shown in the frame's view
// rather than in this row, so it can cover the page, and the keyboard is dismissed first.
void BlanceQueryFillInCell::clickSelectSchool()
{
    auto owner = page();
    if (!owner)
        return;
    owner->showSchoolsPickerView();
    hideKeyboard();
    auto host = owner->frame()->view();
    if (!schoolListPickerView_) {
        schoolListPickerView_ = KVCustomPickerView::initWithFrame(host->bounds());
        // Two casts are needed: first down to this class, then up to the interface. The cell's
        // base and the interface are unrelated classes, so a direct static cast between them would
        // not compile.
        schoolListPickerView_->setDelegate(std::static_pointer_cast<KVCustomPickerViewDelegate>(
            std::static_pointer_cast<BlanceQueryFillInCell>(shared_from_this())));
        auto wheel = schoolListPickerView_->myPickerView();
        wheel->setBackgroundColor(gfx::Color::whiteColor());
        wheel->setDataSource(std::static_pointer_cast<ui::PickerViewDataSource>(
            std::static_pointer_cast<BlanceQueryFillInCell>(shared_from_this())));
        wheel->setDelegate(std::static_pointer_cast<ui::PickerViewDelegate>(
            std::static_pointer_cast<BlanceQueryFillInCell>(shared_from_this())));
        // Must follow setDataSource and setDelegate, because the rows and titles come from them;
        // row 0 then matches the school that applyCity selects first.
        wheel->reloadAllComponents();
        wheel->selectRow(0, 0, false);
    }
    schoolListPickerView_->showInView(*host);
}

// A row beyond the current list gets no title instead of reading past the end.
std::optional<std::string> BlanceQueryFillInCell::titleForRow(ui::PickerView&, long row, long)
{
    if (row < 0 || static_cast<std::size_t>(row) >= schoolList_.size())
        return std::nullopt;
    return schoolList_[static_cast<std::size_t>(row)]->schoolName;
}

// Applies the row the wheel rests on. didSelectRow covers scrolling, but pressing Done without
// moving the wheel has to choose a school too.
void BlanceQueryFillInCell::customPickerDoneAction(ui::PickerView& picker)
{
    setSchoolInfoWithIndex(picker.selectedRowInComponent(0));
}
