/*
 * Runs a campus card recharge from choosing a city to the success page, and registers the page
 * factories of the module. The form loads cities with their schools, collects the input in one
 * record and applies for the recharge; the answer's fields go into the same record, which is
 * handed to the confirmation page. That page sends the record off, gets an order string back and
 * submits it to the payment SDK, whose callbacks lead to the success page or an error sheet.
 * Button actions and request callbacks hold their page weakly and do nothing once it is gone.
 */
#include "Src/CampusCard/Controller/CampusCardPages.h"

#include "Src/CampusCard/Controller/CampusAreaViewController.h"
#include "Src/CampusCard/Controller/CampusCardOrderListViewController.h"
#include "Src/CampusCard/Controller/CampusPreferenceViewController.h"
#include "Src/CampusCard/Controller/ContainerCommonController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Image.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/WebView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

namespace {

gfx::Color campusGrey(int value)
{
    return gfx::Color::colorWithRed(value / 255.0, value / 255.0, value / 255.0);
}

double campusWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}

// Creates a new cell on each call and never dequeues one. The form pages depend on that, because
// they keep their cells, with the input fields inside, for as long as the page lives.
std::shared_ptr<ui::TableViewCell> campusCell(const std::string& identifier)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

std::shared_ptr<ui::Label> campusLabel(
    const gfx::Rect& frame, const std::string& text, double size, gfx::Color colour)
{
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(colour);
    return label;
}

// A page embedded in a container may have no navigation controller of its own, so the parent's is
// tried next. If neither has one, nothing is pushed and the caller isn't told.
void campusPush(ui::ViewController& from, const std::shared_ptr<ui::ViewController>& page)
{
    auto navigation = from.navigationController();
    if (!navigation && from.parentViewController())
        navigation = from.parentViewController()->navigationController();
    if (navigation)
        navigation->pushViewController(page, true);
}

// The same lookup as in campusPush(), for callers that want to pop. The result can be null and has
// to be tested.
std::shared_ptr<ui::NavigationController> campusNavigation(ui::ViewController& page)
{
    if (auto navigation = page.navigationController())
        return navigation;
    return page.parentViewController() ? page.parentViewController()->navigationController() : nullptr;
}

} // namespace

// The city list.

std::shared_ptr<CampusCardCityListViewController> CampusCardCityListViewController::create()
{
    return std::shared_ptr<CampusCardCityListViewController>(new CampusCardCityListViewController());
}

CampusCardCityListViewController::CampusCardCityListViewController()
{
    setTitle("城市选择");
}

// Replaces the groups and rebuilds cityKeys_ from them. Both must keep the same order and length,
// because an index into one is used as the section number of the other.
void CampusCardCityListViewController::setCityList(std::vector<CampusCardCityGroup> groups)
{
    cityList_ = std::move(groups);
    cityKeys_.clear();
    // Reads the member, since the parameter has just been moved from.
    for (const auto& group : cityList_)
        cityKeys_.push_back(group.letter);
    // Before the view is loaded nothing needs redrawing: viewDidLoad() reloads the table itself.
    // The form relies on this when it fills the list before pushing the page.
    if (isViewLoaded())
        tableView()->reloadData();
}

void CampusCardCityListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = tableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    view()->addSubview(table);
    table->reloadData();
}

// Asks for the cities only while there are none, so a list passed in by the form is shown without
// a request. As this runs at each appearance, a failed load is tried again the next time the page
// is shown.
void CampusCardCityListViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (!cityList_.empty())
        return;
    if (!service_) {
        service_ = std::make_shared<CampusCardAreaAndSchoolService>();
        service_->setDelegate(std::static_pointer_cast<CampusCardAreaAndSchoolServiceDelegate>(
            std::static_pointer_cast<CampusCardCityListViewController>(sharedController())));
    }
    displayImageGifOverFlowView(sharedController());
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    // Without user information the request goes out with an empty account.
    service_->beginSendRequestWithMemberId(user ? user->qavAccoutNO() : std::string());
}

void CampusCardCityListViewController::campusCardAreaAndSchoolWithResult(
    bool result, const std::optional<std::string>& errorMsg, const std::vector<CampusCardCityGroup>& cityList)
{
    removeImageGifOverFlowView(sharedController());
    if (result) {
        setCityList(cityList);
        return;
    }
    // The alert's block holds the page weakly, so an open alert doesn't keep a closed page alive.
    auto weak = std::weak_ptr<ui::ViewController>(sharedController());
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, errorMsg.value_or(""), nullptr, {},
        Bundle::main().localizedString("Cancel", "取消"), Bundle::main().localizedString("Ok", "确定"));
    alert->setConfirmBlock([weak] {
        if (auto page = weak.lock(); page && page->navigationController())
            page->navigationController()->popViewControllerAnimated(true);
    });
    alert->show();
}

long CampusCardCityListViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return section >= 0 && static_cast<std::size_t>(section) < cityList_.size()
        ? static_cast<long>(cityList_[static_cast<std::size_t>(section)].cities.size())
        : 0;
}

std::shared_ptr<ui::TableViewCell> CampusCardCityListViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // The cell comes back blank if the index no longer fits the groups, which avoids reading past
    // the end.
    auto cell = campusCell("cityIdentifier");
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (section < cityList_.size() && row < cityList_[section].cities.size()) {
        cell->textLabel()->setText(cityList_[section].cities[row]->cityName);
        cell->textLabel()->setFont(gfx::Font::systemFontOfSize(14));
        cell->textLabel()->setTextColor(campusGrey(17));
    }
    return cell;
}

std::optional<std::string> CampusCardCityListViewController::titleForHeaderInSection(
    ui::TableView&, long section)
{
    if (section < 0 || static_cast<std::size_t>(section) >= cityKeys_.size())
        return std::nullopt;
    return cityKeys_[static_cast<std::size_t>(section)];
}

// Offers all 26 letters, whether or not a group exists for them. sectionForSectionIndexTitle()
// therefore has to cope with letters that match no section.
std::vector<std::string> CampusCardCityListViewController::sectionIndexTitlesForTableView(ui::TableView&)
{
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.emplace_back(1, c);
    return letters;
}

// With the keys "A", "C" and "N", a tap on N gives section 2 and remembers it, and a tap on O
// after that gives 2 again.
long CampusCardCityListViewController::sectionForSectionIndexTitle(
    ui::TableView&, const std::string& title, long)
{
    for (std::size_t i = 0; i < cityKeys_.size(); ++i)
        if (cityKeys_[i] == title) {
            sectionIndex_ = static_cast<long>(i);
            return sectionIndex_;
        }
    // A letter without cities stays at the last jump; without any group there is nowhere to go.
    return cityKeys_.empty() ? -1 : sectionIndex_;
}

void CampusCardCityListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (section >= cityList_.size() || row >= cityList_[section].cities.size())
        return;
    // The receiver runs before the pop, so the page underneath has already taken over the city
    // when it comes back into view.
    if (receiver_)
        receiver_(cityList_[section].cities[row]);
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// The first recharge form.

std::shared_ptr<CardRechargeWriteViewController> CardRechargeWriteViewController::create()
{
    return std::shared_ptr<CardRechargeWriteViewController>(new CardRechargeWriteViewController());
}

CardRechargeWriteViewController::CardRechargeWriteViewController()
    : record_(std::make_shared<CampusCardInforDTO>())
{
    setTitle("一卡通充值");
    // Used later to preselect a city from the loaded list. A missing or empty location falls back
    // to the fixed city name.
    const auto located = Config::currentConfig().locationCityName();
    curentCity_ = located && !located->empty() ? *located : std::string("南京市");
}

// Returns "Success" or the text to show to the user, and callers compare with that exact word.
// Blank input and the words "null" and "(null)" get the prompt to enter a name. Other names need 2
// to 32 characters from Latin letters, the given range of Chinese characters and the bullet
// U+2022, so a single letter is refused.
std::string CardRechargeWriteViewController::checkName(const std::string& name)
{
    if (name.empty() || name == "null" || name == "(null)" || Text::trimmed(name).empty())
        return "请输入姓名！";
    static const Regex pattern("[A-Za-z\\u4e00-\\u9fa5\\u2022]{2,32}");
    return pattern.matches(name) ? "Success" : "请输入正确的姓名！";
}

// Reads the leading digits and drops the rest: "050" gives "50", "12a" gives "12", and empty text
// or "abc" gives "0". The range isn't checked here, so callers must test the number they get
// through the optional pointer.
std::string CardRechargeWriteViewController::normalisedAmount(const std::string& text, long* value)
{
    long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        // Stops before a long row of digits can overflow. The largest number that can come out is
        // 1000009, and whatever was cut short is above 100000, far outside the range that callers
        // accept.
        if (number > 100000)
            break;
    }
    if (value)
        *value = number;
    return std::to_string(number);
}

void CardRechargeWriteViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(campusGrey(243));
    const double width = campusWidth();
    // The page owns the buttons and fields, and these own their actions. A strong pointer inside
    // an action would close that circle and keep the page alive, so the actions below capture the
    // weak one.
    auto self = std::static_pointer_cast<CardRechargeWriteViewController>(sharedController());
    std::weak_ptr<CardRechargeWriteViewController> weak = self;

    cityNameLbl_ = campusLabel({ { 15, 15 }, { width - 60, 30 } }, kCityPrompt, 15, campusGrey(102));
    campusTextBtn_ = ui::Button::create({ { 15, 0 }, { width - 60, 44 } });
    campusTextBtn_->setTitle(std::string(kSchoolPrompt));
    campusTextBtn_->setTitleColor(campusGrey(102));
    campusTextBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    campusTextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->schoolBtnClick();
        },
        ui::ControlEventTouchUpInside);
    cardNumberTextFld_ = ui::PatternTextField::create({ { 70, 15 }, { width - 90, 30 } });
    cardNumberTextFld_->setPattern(std::string("^[A-Za-z0-9]+$"));
    cardNumberTextFld_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    cardNumberTextFld_->setPlaceholder("请输入学号/工号");
    cardNumberTextFld_->setTag(0);
    cardNmaeTextFld_ = ui::TextField::create({ { 70, 7 }, { width - 90, 30 } });
    cardNmaeTextFld_->setPlaceholder("请输入一卡通姓名");
    cardNmaeTextFld_->setTag(1);
    cardAmountTextFld_ = ui::TextField::create({ { 70, 15 }, { width - 90, 30 } });
    cardAmountTextFld_->setKeyboardType(ui::KeyboardType::NumberPad);
    cardAmountTextFld_->setPlaceholder("充值金额为1-500的整数");
    cardAmountTextFld_->setTag(2);
    displayDoneItem(*cardAmountTextFld_, "完成", self, [weak](ui::BarButtonItem&) {
        if (auto page = weak.lock())
            page->cardAmountTextFld_->resignFirstResponder();
    });
    // The identifiers are matched to the fields by position, so this array and the list in the
    // loop must stay in the same order.
    const char* ids[] = { "campus.cardNo", "campus.name", "campus.amount" };
    int index = 0;
    for (const std::shared_ptr<ui::TextField>& field :
        { std::static_pointer_cast<ui::TextField>(cardNumberTextFld_), cardNmaeTextFld_,
            cardAmountTextFld_ }) {
        // One delegate serves all three fields, and its methods tell them apart by comparing
        // addresses with the members.
        field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
        field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        field->setReturnKeyType(ui::ReturnKeyType::Done);
        field->setAccessibilityIdentifier(ids[index++]);
        field->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->refreshNext();
            },
            ui::ControlEventEditingChanged);
    }
    nextStepBtn_ = ui::Button::create({ { 15, 20 }, { width - 30, 44 } });
    nextStepBtn_->setTitle(std::string("下一步"));
    nextStepBtn_->setTitleColor(gfx::Color::whiteColor());
    nextStepBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    nextStepBtn_->layer().setCornerRadius(5);
    // Starts disabled; refreshNext() enables it once everything is filled in.
    nextStepBtn_->setEnabled(false);
    nextStepBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextStepClick();
        },
        ui::ControlEventTouchUpInside);

    // The order of these cells is the row order of the table: city, school, card number, name,
    // amount. The row heights, the tap handling and the i + 2 below all rest on it.
    cells_.clear();
    for (int row = 0; row < 5; ++row)
        cells_.push_back(campusCell("cardRechargeWriteCellIdentifier"));
    cells_[0]->contentView()->addSubview(cityNameLbl_);
    cells_[0]->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cells_[1]->contentView()->addSubview(campusTextBtn_);
    cells_[1]->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    const char* captions[] = { "卡号 :", "姓名 :", "金额 :" };
    const std::shared_ptr<ui::TextField> fields[]
        = { cardNumberTextFld_, cardNmaeTextFld_, cardAmountTextFld_ };
    for (int i = 0; i < 3; ++i) {
        // The caption takes its height from the field, so the two stay level although the name
        // field sits at 7 and the others at 15.
        const double y = fields[i]->frame().origin.y;
        cells_[static_cast<std::size_t>(i + 2)]->contentView()->addSubview(
            campusLabel({ { 15, y }, { 50, 30 } }, captions[i], 15, campusGrey(51)));
        cells_[static_cast<std::size_t>(i + 2)]->contentView()->addSubview(fields[i]);
    }
    auto footer = ui::View::create({ { 0, 0 }, { width, 90 } });
    footer->addSubview(nextStepBtn_);
    auto table = tableView();
    table->setFrame(view()->bounds());
    table->setTableFooterView(footer);
    table->setTableHeaderView(ui::View::create({ { 0, 0 }, { width, 10 } }));
    view()->addSubview(table);
    table->reloadData();

    // The request goes out last because its answer ends in chooseCity(), which writes to the label
    // and the button made above. The flag is cleared by a successful answer only.
    if (isFristIn_) {
        service_ = std::make_shared<CampusCardAreaAndSchoolService>();
        service_->setDelegate(std::static_pointer_cast<CampusCardAreaAndSchoolServiceDelegate>(self));
        displayImageGifOverFlowView(sharedController());
        const auto& user = UserCenter::defaultCenter().userInfoDTO();
        service_->beginSendRequestWithMemberId(user ? user->qavAccoutNO() : std::string());
    }
}

// Hands out the same cell for a row each time, so text already typed survives a reload of the
// table.
std::shared_ptr<ui::TableViewCell> CardRechargeWriteViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    return row < cells_.size() ? cells_[row] : campusCell("cardRechargeWriteCellIdentifier");
}

std::optional<double> CardRechargeWriteViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // The heights centre the 30 point fields: 15 + 30 + 15 = 60 for the card number and the
    // amount, 7 + 30 + 7 = 44 for the name. The school button fills its 44 point row.
    return indexPath.row == 0 || indexPath.row == 2 || indexPath.row == 4 ? 60.0 : 44.0;
}

void CardRechargeWriteViewController::didSelectRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, false);
    // Row 1 needs no case here, since the button that covers it calls schoolBtnClick() itself.
    if (indexPath.row == 0)
        openCityList();
}

// Keeps the cities and preselects one: the located city if it is in the list, else the fallback
// city, else none, in which case the prompts stay. A failed answer changes nothing but the overlay
// and shows its message.
void CardRechargeWriteViewController::campusCardAreaAndSchoolWithResult(
    bool result, const std::optional<std::string>& errorMsg, const std::vector<CampusCardCityGroup>& cityList)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(""));
        return;
    }
    isFristIn_ = false;
    cityList_ = cityList;
    // Matches in both directions, so "南京" and "南京市" find each other whichever of them is the
    // longer. An empty name is ruled out first because find() would report it in every string.
    auto matches = [](const std::string& cityName, const std::string& name) {
        return !name.empty()
            && (cityName.find(name) != std::string::npos || name.find(cityName) != std::string::npos);
    };
    bool found = false;
    std::shared_ptr<CampusCardCityDTO> chosen;
    for (const auto& group : cityList_) {
        std::shared_ptr<CampusCardCityDTO> current;
        std::shared_ptr<CampusCardCityDTO> fallback;
        for (const auto& city : group.cities) {
            if (!current && matches(city->cityName, curentCity_))
                current = city;
            if (!fallback && matches(city->cityName, "南京市"))
                fallback = city;
        }
        // A located city always beats the fallback. If the fallback's group comes first, it is
        // chosen for the moment and replaced when a later group holds the located city; once that
        // is found, later fallbacks are ignored. If several groups match, the last one wins.
        if (current) {
            chosen = current;
            found = true;
        } else if (!found && fallback) {
            chosen = fallback;
        }
    }
    if (chosen)
        chooseCity(chosen);
}

// Takes a city from the preselection or from the city list page and makes its first school the
// chosen one. A null city leaves the form as it is.
void CardRechargeWriteViewController::chooseCity(const std::shared_ptr<CampusCardCityDTO>& city)
{
    if (!city)
        return;
    campusCardCityDTO_ = city;
    cityNameLbl_->setText(city->cityName);
    cityNameLbl_->setTextColor(campusGrey(51));
    record_->cityName = city->cityName;
    // Set before a school is chosen, as the school wheel reads its rows from this list.
    campusList_ = city->schoolList;
    if (!campusList_.empty()) {
        chooseSchool(campusList_.front());
    } else {
        // No school to go with the city: the prompts, and no school left in the record.
        cityNameLbl_->setText(kCityPrompt);
        cityNameLbl_->setTextColor(campusGrey(102));
        campusTextBtn_->setTitle(std::string(kSchoolPrompt));
        campusTextBtn_->setTitleColor(campusGrey(102));
        record_->clearSchool();
    }
    // chooseSchool() has refreshed the button already, but the branch without schools has not.
    refreshNext();
}

// Copies the school's fields into the record together, so that the id, code and logo of two
// different schools never mix. The title set here is also what the other methods compare with the
// prompt to see whether a school is chosen.
void CardRechargeWriteViewController::chooseSchool(const std::shared_ptr<CampusCardSchoolDTO>& school)
{
    record_->schoolName = school->schoolName;
    record_->schoolId = school->schoolId;
    record_->schoolCode = school->schoolCode;
    record_->isCardNo = school->isCardNo;
    record_->schoolLogoUrl = school->schoolLogoUrl;
    campusTextBtn_->setTitle(school->schoolName);
    campusTextBtn_->setTitleColor(campusGrey(51));
    refreshNext();
}

// Passes on the cities loaded here. If that load failed the list is empty, and the city page then
// makes its own request when it appears; only the city picked there comes back, not its list.
void CardRechargeWriteViewController::openCityList()
{
    auto list = CampusCardCityListViewController::create();
    list->setCityList(cityList_);
    std::weak_ptr<CardRechargeWriteViewController> weak
        = std::static_pointer_cast<CardRechargeWriteViewController>(sharedController());
    list->receiveObject([weak](const std::shared_ptr<CampusCardCityDTO>& city) {
        if (auto page = weak.lock())
            page->chooseCity(city);
    });
    campusPush(*this, list);
}

// Closes the keyboard, then opens the wheel if a city is set.
void CardRechargeWriteViewController::schoolBtnClick()
{
    for (const std::shared_ptr<ui::TextField>& field :
        { std::static_pointer_cast<ui::TextField>(cardNumberTextFld_), cardNmaeTextFld_, cardAmountTextFld_ })
        if (field->isFirstResponder())
            field->resignFirstResponder();
    // The label's text doubles as the state "no city chosen". chooseCity() puts the prompt back
    // for a city without schools, so the wheel isn't opened with an empty list.
    if (cityNameLbl_->text() == kCityPrompt) {
        presentSheet(sharedController(), kCityPrompt);
        return;
    }
    // The school wheel: one component of the city's schools, starting at the first; "确定" chooses.
    struct Schools : ui::PickerViewDataSource, ui::PickerViewDelegate, KVCustomPickerViewDelegate {
        // Weak, because the page itself holds this object in schoolSheetDelegate_. Being local to
        // a member function, the struct may reach the page's private members.
        std::weak_ptr<CardRechargeWriteViewController> page;
        long numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
        long numberOfRowsInComponent(ui::PickerView&, long) override
        {
            auto owner = page.lock();
            return owner ? static_cast<long>(owner->campusList_.size()) : 0;
        }
        std::optional<std::string> titleForRow(ui::PickerView&, long row, long) override
        {
            auto owner = page.lock();
            if (!owner || row < 0 || static_cast<std::size_t>(row) >= owner->campusList_.size())
                return std::nullopt;
            return owner->campusList_[static_cast<std::size_t>(row)]->schoolName;
        }
        void customPickerDoneAction(ui::PickerView& picker) override
        {
            auto owner = page.lock();
            const long row = picker.selectedRowInComponent(0);
            // The row comes from the wheel and is checked against the current schools, so an empty
            // selection or a list that has changed meanwhile chooses nothing.
            if (owner && row >= 0 && static_cast<std::size_t>(row) < owner->campusList_.size())
                owner->chooseSchool(owner->campusList_[static_cast<std::size_t>(row)]);
        }
    };
    auto schools = std::make_shared<Schools>();
    // The page has to be set before the wheel is given its data source, since the row count is 0
    // without it.
    schools->page = std::static_pointer_cast<CardRechargeWriteViewController>(sharedController());
    // Stored in the page so that the object outlives this call; the wheel goes on asking it for
    // titles while the sheet is open.
    schoolSheetDelegate_ = schools;
    customPickerView_ = KVCustomPickerView::initWithFrame(view()->bounds());
    customPickerView_->setDelegate(std::static_pointer_cast<KVCustomPickerViewDelegate>(schools));
    auto wheel = customPickerView_->myPickerView();
    wheel->setDataSource(std::static_pointer_cast<ui::PickerViewDataSource>(schools));
    wheel->setDelegate(std::static_pointer_cast<ui::PickerViewDelegate>(schools));
    wheel->reloadAllComponents();
    // The wheel starts at the first school each time, even if another one was chosen before.
    wheel->selectRow(0, 0, false);
    customPickerView_->showInView(*view());
}

// Decides whether the next button can be pressed. It is called after each edit and each change of
// city or school.
void CardRechargeWriteViewController::refreshNext()
{
    // The button is made after the fields and the school button in viewDidLoad(), so once it
    // exists the others can be used without a test.
    if (!nextStepBtn_)
        return;
    // Only emptiness is tested here. Whether the title is a real school, the name is valid and the
    // amount is in range is settled in nextStepClick().
    const auto title = campusTextBtn_->titleForState(ui::ControlStateNormal).value_or("");
    nextStepBtn_->setEnabled(!cardNumberTextFld_->text().empty() && !cardNmaeTextFld_->text().empty()
        && !cardAmountTextFld_->text().empty() && !title.empty());
}

// Enforces the order of the form: first the city, then the school, then typing. Returning false
// keeps the keyboard from opening.
bool CardRechargeWriteViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    if (cityNameLbl_->text() == kCityPrompt) {
        presentSheet(sharedController(), "请选择学校所在的城市!");
        return false;
    }
    if (campusTextBtn_->titleForState(ui::ControlStateNormal).value_or("") == kSchoolPrompt) {
        presentSheet(sharedController(), "请选择学校!");
        return false;
    }
    return true;
}

bool CardRechargeWriteViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The limit applies to the text as it would be after the edit. With "500" in the amount field,
    // adding a "0" gives four characters and is refused, while selecting all and typing "4" gives
    // one and is accepted.
    const std::string next = Text::replacingCharacters(field.text(), range, replacement);
    // Stops a single typed space in the name. Longer replacements that contain spaces pass here
    // and are left to checkName().
    if (&field == cardNmaeTextFld_.get() && replacement == " ")
        return false;
    // Three digits still allow amounts up to 999; the upper bound of 500 is checked when editing
    // ends.
    const long limit = &field == cardAmountTextFld_.get() ? 3 : 20;
    return Text::length(next) <= limit;
}

// Moves a finished field into the record. A name or amount that fails its check shows a message
// and leaves the record's earlier value in place, which is why nextStepClick() reads the fields
// again instead of relying on the record.
void CardRechargeWriteViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (&field == cardNumberTextFld_.get()) {
        record_->cardId = field.text();
    } else if (&field == cardNmaeTextFld_.get()) {
        std::string name = field.text();
        // Removes one space from the end, and writes the name back so that the field shows what is
        // checked.
        if (!name.empty() && name.back() == ' ') {
            name.pop_back();
            field.setText(name);
        }
        const std::string verdict = checkName(name);
        if (verdict == "Success")
            record_->name = name;
        else
            presentSheet(sharedController(), verdict);
    } else if (&field == cardAmountTextFld_.get()) {
        long value = 0;
        const std::string text = normalisedAmount(field.text(), &value);
        // The cleaned number is written back even when it is out of range, so an emptied field
        // turns into "0" and "050" into "50".
        field.setText(text);
        if (value < 1 || value > 500)
            presentSheet(sharedController(), kAmountTip);
        else
            record_->cardAmount = text;
    }
    refreshNext();
}

// The field still holds its text while this is asked, so refreshNext() would not see it as empty;
// the button is disabled directly instead.
bool CardRechargeWriteViewController::textFieldShouldClear(ui::TextField&)
{
    nextStepBtn_->setEnabled(false);
    return true;
}

bool CardRechargeWriteViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Checks the whole form once more from the fields themselves and applies only if school, name and
// amount all hold. The first failure shows its message and ends the step.
void CardRechargeWriteViewController::nextStepClick()
{
    // Giving up the focus ends the editing, which lets textFieldDidEndEditing() clean up the last
    // field before it is read below.
    for (const std::shared_ptr<ui::TextField>& field :
        { std::static_pointer_cast<ui::TextField>(cardNumberTextFld_), cardAmountTextFld_, cardNmaeTextFld_ })
        if (field->isFirstResponder())
            field->resignFirstResponder();
    // A school must be chosen: the prompt is no school.
    if (campusTextBtn_->titleForState(ui::ControlStateNormal).value_or("") == kSchoolPrompt
        || record_->schoolId.empty()) {
        // Reached when the title is still the prompt, and also when the record has no school id,
        // as after clearSchool().
        presentSheet(sharedController(), "请选择学校!");
        return;
    }
    const std::string verdict = checkName(cardNmaeTextFld_->text());
    if (verdict != "Success") {
        presentSheet(sharedController(), verdict);
        return;
    }
    record_->name = cardNmaeTextFld_->text();
    record_->cardId = cardNumberTextFld_->text();
    long value = 0;
    const std::string amount = normalisedAmount(cardAmountTextFld_->text(), &value);
    // Shows the amount in the form in which it will be sent.
    cardAmountTextFld_->setText(amount);
    if (value < 1 || value > 500) {
        presentSheet(sharedController(), kAmountTip);
        return;
    }
    record_->cardAmount = amount;
    apply();
}

// Sends the application and, on success, opens the confirmation. The card number fills the first
// two arguments.
void CardRechargeWriteViewController::apply()
{
    displayImageGifOverFlowView(sharedController());
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    std::weak_ptr<CardRechargeWriteViewController> weak
        = std::static_pointer_cast<CardRechargeWriteViewController>(sharedController());
    auto record = record_;
    ApplicationForASingleService::beginApplicationForASingleRequestWith(
        record->cardId, record->cardId, record->name, record->schoolId, record->cardAmount, "40",
        user ? user->qavAccoutNO() : std::string(), record->mobileNo, "0101", "2",
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            // Both callbacks take the overlay down first, so it doesn't stay over the form
            // whichever way the request ends.
            removeImageGifOverFlowView(page);
            const Value& data = reply["responseData"];
            // These four values belong to this one application, so each new application overwrites
            // those of the one before.
            page->record_->discountAmount = campusCardText(data, "discountAmount");
            page->record_->applySerial = campusCardText(data, "applySerial");
            page->record_->providerOrderId = campusCardText(data, "providerOrderId");
            page->record_->promotionId = campusCardText(data, "promotionId");
            auto confirm = CardRechargeEnterViewController::create();
            // The record must be set before the push, because the confirmation builds its labels
            // from it when its view loads.
            confirm->setCampusCardInforDTO(page->record_);
            campusPush(*page, confirm);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            // The texts "null" and "(null)" are treated like an empty message and replaced by a
            // general one.
            const bool none = message.empty() || message == "null" || message == "(null)";
            presentSheet(page, none ? std::string("未知错误") : message, 200);
        });
}

// The confirmation.

std::shared_ptr<CardRechargeEnterViewController> CardRechargeEnterViewController::create()
{
    return std::shared_ptr<CardRechargeEnterViewController>(new CardRechargeEnterViewController());
}

CardRechargeEnterViewController::CardRechargeEnterViewController()
{
    setTitle("充值确认");
}

// Used both for building the discount line and for the height of its row. The two must agree, or
// the line would be cut off or leave a gap.
bool CardRechargeEnterViewController::hasDiscount() const
{
    return record_ && !record_->discountAmount.empty() && record_->discountAmount != "null"
        && record_->discountAmount != "(null)";
}

void CardRechargeEnterViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // With no record handed over, an empty one takes its place, so the rest of the page can read
    // it without null checks.
    if (!record_)
        record_ = std::make_shared<CampusCardInforDTO>();
    view()->setBackgroundColor(campusGrey(243));
    const double width = campusWidth();
    auto self = std::static_pointer_cast<CardRechargeEnterViewController>(sharedController());
    std::weak_ptr<CardRechargeEnterViewController> weak = self;

    auto head = ui::View::create({ { 0, 0 }, { width, 90 } });
    head->setBackgroundColor(gfx::Color::whiteColor());
    nameLabel_ = campusLabel(
        { { 70, 20 }, { width - 80, 22 } }, record_->name + "(" + record_->cardId + ")", 16, campusGrey(51));
    nameLabel_->setFont(gfx::Font::boldSystemFontOfSize(16));
    schoolLabel_ = campusLabel({ { 70, 48 }, { width - 80, 20 } }, record_->schoolName, 14, campusGrey(153));
    schoolImageView_ = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("schoolPicture.png"));
    schoolImageView_->setFrame({ { 15, 22 }, { 45, 45 } });
    schoolImageView_->layer().setCornerRadius(5);
    schoolImageView_->setClipsToBounds(true);
    if (!record_->schoolLogoUrl.empty())
        schoolImageView_->setImageURL(record_->schoolLogoUrl);
    head->addSubview(schoolImageView_);
    head->addSubview(nameLabel_);
    head->addSubview(schoolLabel_);

    amountTextField_ = ui::TextField::create({ { 90, 12 }, { width - 110, 30 } });
    // Display only: the amount was fixed by the application and can't be edited here.
    amountTextField_->setEnabled(false);
    amountTextField_->setFont(gfx::Font::boldSystemFontOfSize(14));
    amountTextField_->setText(record_->cardAmount + " 元");
    phoneTextField_ = ui::PatternTextField::create({ { 90, 40 }, { width - 150, 30 } });
    // Describes groups of three, four and four digits, each followed by a space.
    phoneTextField_->setPattern(std::string("^(\\d{3}(?: )){1}(\\d{4}(?: )){2}$"));
    phoneTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
    phoneTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    phoneTextField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
    phoneTextField_->setAccessibilityIdentifier("campus.phone");
    displayDoneItem(*phoneTextField_, "完成", self, [weak](ui::BarButtonItem&) {
        if (auto page = weak.lock())
            page->phoneTextField_->resignFirstResponder();
    });
    // The outer lambda captures by reference and is used only within this method. The action
    // inside outlives the method, so it takes its own copies of the weak pointer and the tag.
    auto makeButton = [&](const gfx::Rect& frame, long tag, const std::string& title) {
        auto button = ui::Button::create(frame);
        button->setTag(tag);
        button->setTitle(title);
        button->addAction(
            [weak, tag](ui::Control&) {
                if (auto page = weak.lock())
                    page->buttonPressed(tag);
            },
            ui::ControlEventTouchUpInside);
        return button;
    };
    // The tags 0 to 3 given to the four buttons are the cases that buttonPressed() tells apart, so
    // both places have to change together.
    addressBookBtn_ = makeButton({ { width - 55, 40 }, { 40, 30 } }, 0, "通讯录");
    addressBookBtn_->setTitleColor(gfx::Color::fromHex(0x3399FF));
    // The button is 40 points wide: the button font's 15 points would cut the third character.
    addressBookBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    addressBookBtn_->setAccessibilityIdentifier("campus.contacts");
    confirmBtn_ = makeButton({ { 15, 50 }, { width - 30, 44 } }, 1, "确认充值");
    confirmBtn_->setTitleColor(gfx::Color::whiteColor());
    confirmBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    confirmBtn_->layer().setCornerRadius(5);
    greeBtn_ = makeButton({ { 15, 12 }, { 20, 20 } }, 2, "✓");
    // Agreement is ticked from the start, which matches the confirm button being left enabled.
    // From then on buttonPressed() keeps the two in step.
    greeBtn_->setSelected(true);
    greeBtn_->setTitleColor(gfx::Color::fromHex(0x3399FF));
    greeBtn_->setAccessibilityIdentifier("campus.agree");
    delegateBtn_ = makeButton({ { 140, 10 }, { 150, 24 } }, 3, "《一卡通充值协议》");
    delegateBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    delegateBtn_->setTitleColor(gfx::Color::colorWithRed(34 / 255.0, 143 / 255.0, 1));

    cells_ = { campusCell("userNameCellIdentifier"), campusCell("userNameCellIdentifier") };
    cells_[0]->contentView()->addSubview(
        campusLabel({ { 15, 12 }, { 75, 30 } }, "充值金额:", 14, campusGrey(51)));
    cells_[0]->contentView()->addSubview(amountTextField_);
    // The second line runs from 60 to 90 and fits only into the 120 point row that
    // heightForRowAtIndexPath() gives under the same condition.
    if (hasDiscount()) {
        cells_[0]->contentView()->addSubview(
            campusLabel({ { 15, 60 }, { 75, 30 } }, "优惠金额:", 14, campusGrey(51)));
        // The discount goes through convertedIntoYuan() before it is shown, while the recharge
        // amount above is shown as it was entered.
        auto discount = campusLabel({ { 90, 60 }, { width - 110, 30 } },
            convertedIntoYuan(record_->discountAmount) + " 元", 14, campusGrey(51));
        discount->setFont(gfx::Font::boldSystemFontOfSize(14));
        cells_[0]->contentView()->addSubview(discount);
    }
    cells_[1]->contentView()->addSubview(
        campusLabel({ { 15, 8 }, { width - 30, 20 } }, "免费短信通知到账(选填)", 12, campusGrey(153)));
    cells_[1]->contentView()->addSubview(
        campusLabel({ { 15, 40 }, { 75, 30 } }, "手机号码:", 14, campusGrey(51)));
    cells_[1]->contentView()->addSubview(phoneTextField_);
    cells_[1]->contentView()->addSubview(addressBookBtn_);

    auto footer = ui::View::create({ { 0, 0 }, { width, 110 } });
    footer->addSubview(greeBtn_);
    footer->addSubview(campusLabel({ { 40, 10 }, { 100, 24 } }, "我已阅读并同意", 14, campusGrey(153)));
    footer->addSubview(delegateBtn_);
    footer->addSubview(confirmBtn_);
    auto table = tableView();
    const auto screen = ui::Screen::mainScreen().bounds();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setTableHeaderView(head);
    table->setTableFooterView(footer);
    view()->addSubview(table);
    table->reloadData();
}

std::shared_ptr<ui::TableViewCell> CardRechargeEnterViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    return row < cells_.size() ? cells_[row] : campusCell("userNameCellIdentifier");
}

std::optional<double> CardRechargeEnterViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // The amount line ends at 12 + 30 = 42, so 55 is enough without a discount. In the second row
    // the phone field ends at 40 + 30 = 70, inside its 85.
    if (indexPath.row == 0)
        return hasDiscount() ? 120.0 : 55.0;
    return 85.0;
}

bool CardRechargeEnterViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // Thirteen characters are eleven digits with two spaces: 3 + 1 + 4 + 1 + 4.
    return Text::length(Text::replacingCharacters(field.text(), range, replacement)) <= 13;
}

// Stores the phone number without its spaces. Text that isn't a valid number clears what was
// stored earlier, and no message is shown for it.
void CardRechargeEnterViewController::textFieldDidEndEditing(ui::TextField& field)
{
    const std::string digits = InsureValidate::deleteWhiteSpaceInStr(field.text());
    // The number is optional: without a valid one none goes with the order.
    record_->mobileNo = ValueStringUnit::ValidatePhoneNum(digits) == "Success" ? digits : std::string();
}

bool CardRechargeEnterViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Handles the four buttons made in viewDidLoad(), told apart by tag.
void CardRechargeEnterViewController::buttonPressed(long tag)
{
    // Ending the edit first lets textFieldDidEndEditing() put the phone number into the record.
    // Without this, a confirm pressed while the keyboard is open would send the number as it was
    // before.
    if (phoneTextField_->isFirstResponder())
        phoneTextField_->resignFirstResponder();
    if (tag == 0) {
        openContacts();
    } else if (tag == 1) {
        // Created at the first confirm and kept, so a further attempt after an error uses the same
        // service and delegate.
        if (!service_) {
            service_ = std::make_shared<CampusCardRechargeService>();
            service_->setDelegate(std::static_pointer_cast<CampusCardRechargeServiceDelegate>(
                std::static_pointer_cast<CardRechargeEnterViewController>(sharedController())));
        }
        displayImageGifOverFlowView(sharedController());
        service_->beginSendRequestWithInforDTO(*record_);
    } else if (tag == 2) {
        // The confirm button follows the tick: taking it away disables the button, setting it
        // again enables it.
        greeBtn_->setSelected(!greeBtn_->isSelected());
        greeBtn_->setTitle(std::string(greeBtn_->isSelected() ? "✓" : "○"));
        confirmBtn_->setEnabled(greeBtn_->isSelected());
    } else if (tag == 3) {
        // The agreement gets a close button on the right in place of the back button, so both back
        // settings are made before it is pushed.
        auto agreement = CampusCardAgreementViewController::create();
        agreement->setIsHidenBackBtn(true);
        agreement->navigationItem()->setHidesBackButton(true);
        // This is the confirmation page, not the agreement. The close button sits on the agreement
        // but has to name the page to return to.
        std::weak_ptr<ui::ViewController> weak = sharedController();
        auto close = ui::Button::create({ { 0, 0 }, { 40, 44 } });
        close->setTitle(std::string("关闭"));
        close->setTitleColor(gfx::Color::whiteColor());
        close->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(14));
        close->addAction(
            [weak](ui::Control&) {
                auto page = weak.lock();
                if (page && page->navigationController())
                    page->navigationController()->popToViewController(page, true);
            },
            ui::ControlEventTouchUpInside);
        agreement->navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(close));
        campusPush(*this, agreement);
    }
}

// Opens the address book, after a one-time consent. Cancelling leaves the flag set, so the next
// tap asks again.
void CardRechargeEnterViewController::openContacts()
{
    std::weak_ptr<CardRechargeEnterViewController> weak
        = std::static_pointer_cast<CardRechargeEnterViewController>(sharedController());
    auto& config = Config::currentConfig();
    if (config.isFirstSelectAddressBook()) {
        auto alert = BBAlertView::initWithStyle(
            2, std::nullopt, std::string(kConsent), nullptr, {}, std::string("取消"), std::string("确定"));
        alert->setTag(kConsentTag);
        alert->setConfirmBlock([weak] {
            // The flag has to be cleared before openContacts() is called again, or that call would
            // only show the same alert once more.
            Config::currentConfig().setIsFirstSelectAddressBook(false);
            if (auto page = weak.lock())
                page->openContacts();
        });
        alert->show();
        return;
    }
    // The top-up's address-book picker, made by its class name; it sends the chosen contact as {"mobileNum"}.
    auto picker = KVPageClassRegistry::makePage("PLMPhoneAddressBookViewController");
    auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(picker);
    // The cast gives null both when no page was made and when the page can't send an object back.
    // In either case nothing is opened.
    if (!receiver)
        return;
    receiver->receiveObject([weak](const Value& contact) {
        auto page = weak.lock();
        if (!page)
            return;
        const std::string mobileNum = textOrNumber(contact, "mobileNum");
        // The field gets the number with spaces for reading, while the record gets the bare
        // digits, and only if they are valid.
        page->phoneTextField_->setText(InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobileNum));
        const std::string digits = InsureValidate::deleteWhiteSpaceInStr(mobileNum);
        if (ValueStringUnit::ValidatePhoneNum(digits) == "Success")
            page->record_->mobileNo = digits;
        // The button is set from the tick and not simply enabled, so picking a contact can't get
        // round the agreement.
        page->confirmBtn_->setEnabled(page->greeBtn_->isSelected());
    });
    campusPush(*this, picker);
}

// Takes the answer to a confirm. Success goes straight on to the payment; the errors fall into
// three groups by code: one with a way to the identity page, one with a plain notice, and the rest
// with a sheet.
void CardRechargeEnterViewController::campusCardRechargeWithResult(bool result,
    const std::optional<std::string>& errorCode, const std::optional<std::string>& errorMsg,
    const std::optional<std::string>& orderInfoStr)
{
    removeImageGifOverFlowView(sharedController());
    if (result) {
        // Has to be stored before pay(), which takes the order string from this member.
        orderInfo_ = orderInfoStr.value_or("");
        pay();
        return;
    }
    const std::string code = errorCode.value_or("");
    const std::string message = errorMsg.value_or("");
    std::weak_ptr<CardRechargeEnterViewController> weak
        = std::static_pointer_cast<CardRechargeEnterViewController>(sharedController());
    if (code == "P0501" || code == "P0502") {
        auto alert = BBAlertView::initWithStyle(
            2, std::nullopt, message, nullptr, {}, std::string("稍后再说"), std::string("立即实名"));
        // Putting it off leaves this page; the other button opens the identity page on top of it
        // instead, so the user can come back and confirm again.
        alert->setCancelBlock([weak] {
            auto page = weak.lock();
            if (auto navigation = page ? campusNavigation(*page) : nullptr)
                navigation->popViewControllerAnimated(true);
        });
        alert->setConfirmBlock([weak] {
            auto page = weak.lock();
            if (!page)
                return;
            // The identity page may be null, and then the user stays here.
            if (auto identity = KVRealNameEntries::identityPage(1))
                campusPush(*page, identity);
        });
        alert->show();
        return;
    }
    if (code == "P0601" || code == "P0602" || code == "P0701") {
        // There is nothing to choose here, so the alert has a single button and no block: closing
        // it leaves the page as it was.
        auto alert = BBAlertView::initWithStyle(
            2, std::nullopt, message, nullptr, {}, std::nullopt, std::string("我知道了"));
        alert->show();
        return;
    }
    presentSheet(sharedController(), message);
}

// Submits the stored order string to the payment SDK, unless the payment module is switched off.
// Call it only after campusCardRechargeWithResult() has set orderInfo_.
void CardRechargeEnterViewController::pay()
{
    // Only the exact status "close" stops the payment, and its description is shown to the user.
    // If the switches or the payment entry are missing, the payment goes ahead.
    if (auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO())
        if (auto paySwitch = switches->paySDKDto(); paySwitch && paySwitch->moduleStatus() == "close") {
            presentSheet(sharedController(), paySwitch->moduleDesc(), view()->bounds().size.height / 2);
            return;
        }
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(orderInfo_);
    request.setMerchantAppId(std::string("120001"));
    request.setShowCashierType(1);
    // The page is passed along as the receiver of the outcome, which arrives in
    // didFinishSDKPayment() or didFailLoadSDKWithError().
    VAZUdoVAD::submitOrderRequest(
        request, std::static_pointer_cast<CardRechargeEnterViewController>(sharedController()));
}

// Records the order event and opens the success page. The result pointer may be null: the event
// then carries an empty order id, and the success page is opened all the same.
void CardRechargeEnterViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // Names and values are two arrays matched by position, so the order id must come first in
    // both.
    VQXIOSKVDataCollection::CustomEventCollection("order", Value::array({ "orderId", "productId" }),
        Value::array(
            { result ? result->payOrderID() : std::string(), CampusCardRechargeService::kProductCode }));
    campusPush(*this, CardRechargeSuccessViewController::create());
}

// Shows the message and stays on the page. A new confirm then requests a new order string before
// paying.
void CardRechargeEnterViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    presentSheet(sharedController(), message.value_or(""));
}

// The success page.

std::shared_ptr<CardRechargeSuccessViewController> CardRechargeSuccessViewController::create()
{
    return std::shared_ptr<CardRechargeSuccessViewController>(new CardRechargeSuccessViewController());
}

CardRechargeSuccessViewController::CardRechargeSuccessViewController()
{
    setTitle("成功");
}

void CardRechargeSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(campusGrey(243));
    const auto screen = ui::Screen::mainScreen().bounds();
    const double width = screen.size.width;
    // The card keeps equal margins above and below: on a 568 point high screen it starts at 79, is
    // 410 high and ends at 489, which leaves 79 again.
    auto card = ui::View::create({ { 10, 64 + 15 }, { width - 20, screen.size.height - 94 - 64 } });
    card->setBackgroundColor(gfx::Color::whiteColor());
    auto tip = campusLabel({ { 0, 40 }, { width - 20, 30 } }, "充值成功", 18, campusGrey(51));
    tip->setFont(gfx::Font::boldSystemFontOfSize(18));
    tip->setTextAlignment(gfx::TextAlignment::Center);
    // Positions from here on are relative to the card, which is 20 narrower than the screen. A
    // left edge of 10 and a width of screen less 40 therefore centre the text, and 15 and 50 do
    // the same for the button.
    auto time = campusLabel({ { 10, 80 }, { width - 40, 60 } }, kTimeTip, 16, campusGrey(153));
    // Zero means no limit on lines, so the tip can wrap within its 60 points.
    time->setNumberOfLines(0);
    time->setTextAlignment(gfx::TextAlignment::Center);
    confirmBtn_ = ui::Button::create({ { 15, 185 }, { width - 50, 44 } });
    confirmBtn_->setTitle(std::string("完成"));
    confirmBtn_->setTitleColor(gfx::Color::whiteColor());
    confirmBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    confirmBtn_->layer().setCornerRadius(5);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    confirmBtn_->addAction(
        [weak](ui::Control&) {
            auto page = weak.lock();
            // Going back to the root takes the form and the confirmation off the stack too, so a
            // finished recharge isn't returned to.
            if (page && page->navigationController())
                page->navigationController()->popToRootViewControllerAnimated(true);
        },
        ui::ControlEventTouchUpInside);
    card->addSubview(tip);
    card->addSubview(time);
    card->addSubview(confirmBtn_);
    view()->addSubview(card);
}

// The agreement.

std::shared_ptr<CampusCardAgreementViewController> CampusCardAgreementViewController::create()
{
    return std::shared_ptr<CampusCardAgreementViewController>(new CampusCardAgreementViewController());
}

CampusCardAgreementViewController::CampusCardAgreementViewController()
{
    setTitle("一卡通充值协议");
}

std::string CampusCardAgreementViewController::agreementURL()
{
    std::string base = KVNetworkSettings::staticBaseURL();
    // Removes every slash at the end, so the address comes out the same however many the base has.
    // The test for empty comes first because back() must not be called on an empty string.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + kPath;
}

// Made at the first call and kept, so later calls return the same view.
std::shared_ptr<ui::WebView> CampusCardAgreementViewController::protocolWebView()
{
    if (!protocolWebView_) {
        const auto screen = ui::Screen::mainScreen().bounds();
        protocolWebView_ = ui::WebView::create({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
        protocolWebView_->setBackgroundColor(campusGrey(245));
    }
    return protocolWebView_;
}

void CampusCardAgreementViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto web = protocolWebView();
    // Only the static host's https document; no script bridge.
    const std::string address = agreementURL();
    if (Text::hasPrefix(address, "https://"))
        if (auto url = net::URL::parse(address))
            web->loadRequest(net::URLRequest(*url));
    // The view is added even if no load was started, so an address that isn't https or can't be
    // parsed leaves an empty grey page.
    view()->addSubview(web);
}

namespace {

// Registers a page type under a name unless that name is already taken. The first registration
// stays in force, which makes it harmless to run registerAll() more than once.
template <class T> void campusRegister(const char* name, KVPageClassRegistry::Factory factory)
{
    if (!KVPageClassRegistry::isRegistered(name))
        KVPageClassRegistry::registerType<T>(name, "", std::move(factory));
}

} // namespace

// Makes the pages reachable by name. The factories run when a page is asked for, not here.
// ContainerCommonController appears under two names, created with 0 under its own and with 4 for
// the balance query, so the second is registered by name without a type.
void CampusCardPages::registerAll()
{
    campusRegister<CampusAreaViewController>(
        CampusAreaViewController::kClassName, [] { return CampusAreaViewController::create(); });
    campusRegister<ContainerCommonController>(
        ContainerCommonController::kClassName, [] { return ContainerCommonController::create(0); });
    campusRegister<CampusCardOrderListViewController>(CampusCardOrderListViewController::kClassName,
        [] { return CampusCardOrderListViewController::create(); });
    // The balance query is a page of its frame, reached by its own name too.
    if (!KVPageClassRegistry::isRegistered("BlanceQueryFillInCampusController"))
        KVPageClassRegistry::registerClass(
            "BlanceQueryFillInCampusController", "", [] { return ContainerCommonController::create(4); });
    // The address is read inside the factory, so each page gets the default that holds when it is
    // made and not the one at registration.
    campusRegister<CampusPreferenceViewController>(CampusPreferenceViewController::kClassName,
        [] { return CampusPreferenceViewController::create(CampusPreferenceViewController::defaultURL()); });
}
