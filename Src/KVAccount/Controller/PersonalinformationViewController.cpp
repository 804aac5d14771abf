#include "Src/KVAccount/Controller/PersonalinformationViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVAccount/View/PersonalinformationCell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

namespace {

// The avatar grid is the registration feature's page, opened by its class name (registered at launch);
// it hands the chosen picture's address back.
constexpr const char* kHeadIconPageClass = "HeadIconSelectViewController";

void personalClick(const char* code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

bool avatarSwitchOpen()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    return switches && switches->headImgSetDto() && switches->headImgSetDto()->moduleStatus() == "open";
}

std::string personalText(const std::string& text)
{
    return text == "null" || text == "(null)" ? std::string() : text;
}

constexpr const char* kAddressTitle = "联系地址";

} // namespace

std::shared_ptr<PersonalinformationViewController> PersonalinformationViewController::create()
{
    return std::shared_ptr<PersonalinformationViewController>(new PersonalinformationViewController());
}

PersonalinformationViewController::PersonalinformationViewController()
{
    setTitle("个人信息");
}

std::string PersonalinformationViewController::shownName(const std::string& name)
{
    if (Text::length(name) >= 9)
        return Text::substringTo(name, 8) + "***";
    return name;
}

std::string PersonalinformationViewController::shownLogonId(const std::string& logonId)
{
    if (ValueStringUnit::ValidateEmail(logonId) == "Success")
        return InsureValidate::email(logonId);
    return InsureValidate::phonenum(logonId);
}

const std::shared_ptr<EGOImageView>& PersonalinformationViewController::headImage()
{
    if (!headImage_) {
        headImage_ = EGOImageView::create({ { 0, 0 }, { 51, 51 } });
        headImage_->layer().setCornerRadius(25.5);
        headImage_->setClipsToBounds(true);
        auto record = UserCenter::defaultCenter().userInfoDTO();
        const std::string url = record ? personalText(record->userImageURL()) : std::string();
        if (!avatarSwitchOpen()) {
            headImage_->setImage(gfx::Image::imageNamed("assets_face"));
        } else if (url.empty()) {
            headImage_->setImage(gfx::Image::imageNamed("assets_face_hightLight"));
        } else {
            headImage_->setPlaceholderImage(gfx::Image::imageNamed("assets_face_hightLight"));
            headImage_->setImageURL(url);
        }
    }
    return headImage_;
}

std::vector<std::string> PersonalinformationViewController::infoTitles() const
{
    std::vector<std::string> titles { "姓名", "账户名" };
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (!address_.empty())
        titles.push_back(kAddressTitle);
    if (record && !personalText(record->occupation()).empty())
        titles.push_back("职业");
    if (record && !personalText(record->qavAccoutIdNo()).empty())
        titles.push_back("身份证号码");
    return titles;
}

std::string PersonalinformationViewController::infoValue(const std::string& title) const
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (!record)
        return {};
    if (title == "姓名")
        return shownName(personalText(record->userName()));
    if (title == "账户名")
        return shownLogonId(personalText(record->logonId()));
    if (title == kAddressTitle)
        return address_;
    if (title == "职业")
        return personalText(record->occupation());
    if (title == "身份证号码") {
        const std::string idNo = personalText(record->qavAccoutIdNo());
        return Text::length(idNo) >= 2 ? InsureValidate::idCard(idNo) : idNo;
    }
    return {};
}

double PersonalinformationViewController::addressHeight() const
{
    const double width = ui::Screen::mainScreen().bounds().size.width - 135;
    gfx::TextAttributes attributes;
    attributes.font = gfx::Font::systemFontOfSize(16);
    const auto size
        = gfx::TextLayout::boundingSize(gfx::AttributedString(address_, attributes), { width, 0 });
    return size.height + 20;
}

void PersonalinformationViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    if (auto record = UserCenter::defaultCenter().userInfoDTO())
        address_ = personalText(record->province()) + personalText(record->city())
            + personalText(record->district());
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = tpGroupTableView();
    table->setFrame(screen);
    // The rows start below the navigation bar and scroll under it from there.
    table->setContentInset({ 64, 0, 0, 0 });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    view()->addSubview(table);
}

void PersonalinformationViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    tpGroupTableView()->reloadData();
}

void PersonalinformationViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-账户首页-个人信息");
    CommonViewController::viewDidAppear(animated);
}

long PersonalinformationViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return section == 1 ? static_cast<long>(infoTitles().size()) : 1;
}

std::optional<double> PersonalinformationViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return 75;
    if (indexPath.section == 1) {
        const auto titles = infoTitles();
        if (indexPath.row < static_cast<long>(titles.size()) && titles[indexPath.row] == kAddressTitle)
            return addressHeight();
    }
    return 44;
}

std::shared_ptr<ui::TableViewCell> PersonalinformationViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PersonalinformationCell>(
        tableView.dequeueReusableCellWithIdentifier(PersonalinformationCell::kReuseIdentifier));
    if (!cell)
        cell = PersonalinformationCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->arrowImageView()->setHidden(true);
    cell->contentLabel()->setHidden(false);
    cell->contentLabel()->setNumberOfLines(1);
    cell->titleLabel()->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    cell->contentLabel()->setTextColor(gfx::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0));
    cell->contentLabelHeight = 20;
    cell->arrowImageToCellTailingWidth = 14;
    cell->contentLabelToCellTailingWidth = 14;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // A reused cell keeps another row's avatar or QR icon: only their own rows show them.
    if (auto icon = cell->contentView()->viewWithTag(100))
        icon->setHidden(indexPath.section != 2);
    if (indexPath.section != 0 && headImage_ && headImage_->superview() == cell->contentView())
        headImage_->removeFromSuperview();
    if (indexPath.section == 0) {
        cell->titleLabel()->setText("头像");
        cell->arrowImageView()->setHidden(false);
        cell->contentLabel()->setHidden(true);
        headImage()->removeFromSuperview();
        headImage()->setFrame({ { width - 84, 12 }, { 51, 51 } });
        cell->contentView()->addSubview(headImage());
    } else if (indexPath.section == 1) {
        const auto titles = infoTitles();
        const std::string title
            = indexPath.row < static_cast<long>(titles.size()) ? titles[indexPath.row] : "";
        cell->titleLabel()->setText(title);
        cell->contentLabel()->setText(infoValue(title));
        if (title == kAddressTitle) {
            cell->contentLabel()->setNumberOfLines(0);
            cell->contentLabelHeight = addressHeight() - 20;
        }
        cell->updataSubviews();
    } else {
        cell->titleLabel()->setText("我的二维码");
        cell->arrowImageView()->setHidden(false);
        cell->contentLabel()->setHidden(true);
        if (!cell->contentView()->viewWithTag(100)) {
            auto icon = ui::ImageView::create(gfx::Image::imageNamed("qr_code_icon.png"));
            icon->setFrame({ { width - 14 - 6.5 - 50, 12 }, { 20, 20 } });
            icon->setTag(100);
            cell->contentView()->addSubview(icon);
        }
    }
    cell->setNeedsLayout();
    return cell;
}

void PersonalinformationViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (indexPath.section == 0) {
        if (!avatarSwitchOpen())
            return;
        personalClick("100601");
        auto picker = KVPageClassRegistry::makePage(kHeadIconPageClass);
        auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(picker);
        if (!receiver)
            return;
        std::weak_ptr<PersonalinformationViewController> weak
            = std::static_pointer_cast<PersonalinformationViewController>(sharedController());
        receiver->receiveObject([weak](const Value& url) {
            if (auto page = weak.lock(); page && url.isString())
                page->headImage()->setImageURL(url.string());
        });
        navigation->pushViewController(picker, true);
        return;
    }
    if (indexPath.section == 2) {
        personalClick("100602");
        if (KVPageClassRegistry::isRegistered("MyQRCodeViewController"))
            navigation->pushViewController(KVPageClassRegistry::makePage("MyQRCodeViewController"), true);
    }
}
