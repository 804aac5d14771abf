/*
 * Builds the home page in viewDidLoad and then redraws its session part from KVAppLoginLink. The
 * two login notifications, a return to the page and a finished login all end in refreshSession,
 * which reads the state anew and takes nothing from the event. Taps on the grid go through one
 * item dispatcher with this page as their source. Callbacks hold the page weakly, so one that
 * arrives after its release does nothing.
 */
#include "Src/Application/KVHomeViewController.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Application/KVAppLoginLink.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"
#include "Src/HomePage/View/KVHomeHotItemView.h"

std::shared_ptr<KVHomeViewController> KVHomeViewController::create()
{
    return std::shared_ptr<KVHomeViewController>(new KVHomeViewController());
}

KVHomeViewController::~KVHomeViewController()
{
    // The notification centre keeps a block until its token is removed, so the tokens taken in
    // viewDidLoad are handed back here.
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_)
        center.removeObserver(token);
}

std::string KVHomeViewController::maskedLoginName(const std::string& name)
{
    using platform::Text;
    const long length = Text::length(name);
    // An "@" decides first, so an 11-character e-mail address is not masked as a phone number.
    const auto at = name.find('@');
    if (at != std::string::npos) {
        const std::string local = name.substr(0, at);
        const long localLength = Text::length(local);
        // The pattern shows two leading characters and a last one, so it needs three; "ab@x" comes
        // back unchanged.
        if (localLength < 3)
            return name;
        // "abcdef@x" has a local part of 6 characters: "ab", "***", then "f" from index 5, giving
        // "ab***f@x".
        return Text::substringTo(local, 2) + "***" + Text::substringFrom(local, localLength - 1)
            + name.substr(at);
    }
    // Length alone decides; digits are not checked. "12345678901" becomes "123", six stars and
    // "01" from index 9.
    if (length == 11)
        return Text::substringTo(name, 3) + "******" + Text::substringFrom(name, 9);
    return name;
}

// Made on first use, so the dot can be lit before the page's view exists; viewDidLoad then adds
// the same view in the state it has.
const std::shared_ptr<platform::ui::ImageView>& KVHomeViewController::headerRedImageView()
{
    if (!headerRedImageView_) {
        headerRedImageView_ = platform::ui::ImageView::create(platform::gfx::Rect { { 290, 28 }, { 8, 8 } });
        headerRedImageView_->setBackgroundColor(platform::gfx::Color::redColor());
        headerRedImageView_->setHidden(true);
    }
    return headerRedImageView_;
}

void KVHomeViewController::viewDidLoad()
{
    using namespace platform;
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    const double width = root->bounds().size.width;
    root->addSubview(headerRedImageView());

    nameLabel_ = ui::Label::create({ { 20, 110 }, { width - 40, 30 } });
    nameLabel_->setFont(gfx::Font::boldSystemFontOfSize(18));
    nameLabel_->setTextAlignment(gfx::TextAlignment::Center);
    nameLabel_->setAccessibilityIdentifier("home.userName");
    root->addSubview(nameLabel_);
    balanceLabel_ = ui::Label::create({ { 20, 150 }, { width - 40, 30 } });
    balanceLabel_->setFont(gfx::Font::systemFontOfSize(16));
    balanceLabel_->setTextColor(gfx::Color::fromHex(0xE8541E));
    balanceLabel_->setTextAlignment(gfx::TextAlignment::Center);
    balanceLabel_->setAccessibilityIdentifier("home.balance");
    root->addSubview(balanceLabel_);

    loginButton_ = ui::Button::create({ { width / 2 - 80, 130 }, { 160, 44 } });
    loginButton_->setTitle("登录");
    loginButton_->setTitleColor(gfx::Color::whiteColor());
    loginButton_->setBackgroundColor(gfx::Color::fromHex(0xE8541E));
    // The page owns the button and the button its action, so a shared pointer in the action would
    // form a cycle and keep the page alive.
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    loginButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->loginTapped();
        },
        ui::ControlEventTouchUpInside);
    root->addSubview(loginButton_);

    // The seen corner marks, before any grid is drawn.
    KVItemCornerDTOManager::shareInstance().readDataFromDB();
    // Made before the grid gets its tap block, since itemTapped uses the dispatcher without a null
    // test.
    itemDealModel_ = KVItemDealModel::create();
    itemView_ = KVHomeHotItemView::create();
    itemView_->setItemDataArr(KVPageItemDefaultDataSource::getHomeItemDefaultData());
    auto gridFrame = itemView_->frame();
    gridFrame.origin.y = 200;
    itemView_->setFrame(gridFrame);
    itemView_->setSelectedItemBlock([weak](const std::shared_ptr<KVHomeItemDTO>& item) {
        if (auto self = weak.lock(); self && item)
            self->itemTapped(*item);
    });
    root->addSubview(itemView_);

    auto& center = NotificationCenter::defaultCenter();
    auto refresh = [weak](const Notification&) {
        if (auto self = weak.lock())
            self->refreshSession();
    };
    observers_.push_back(center.addObserver("LOGIN_OK_MESSAGE", nullptr, refresh));
    observers_.push_back(center.addObserver("LOGOUT_OK", nullptr, refresh));
    refreshSession();
}

void KVHomeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    refreshSession();
    // Corner marks recorded on other pages disappear here too.
    if (itemView_)
        itemView_->myCollectionView()->reloadData();
}

void KVHomeViewController::itemTapped(const KVHomeItemDTO& item)
{
    itemDealModel_->itemDealWithDto(item, sharedController(), "homePageVC");
    itemDealModel_->updateFuctionItemDAOWithDTO(item);
}

void KVHomeViewController::refreshSession()
{
    // The button is made after both labels, so its presence means all three exist. A call before
    // the view has loaded ends here, and viewDidLoad makes up for it.
    if (!loginButton_)
        return;
    const bool signedIn = KVAppLoginLink::isLogined();
    loginButton_->setHidden(signedIn);
    nameLabel_->setHidden(!signedIn);
    balanceLabel_->setHidden(!signedIn);
    if (!signedIn)
        return;
    nameLabel_->setText(maskedLoginName(KVAppLoginLink::userName()));
    const std::string balance = KVAppLoginLink::balance();
    balanceLabel_->setText("余额 " + (balance.empty() ? std::string("0.00") : balance) + " 元");
}

void KVHomeViewController::loginTapped()
{
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    // The result is ignored, because refreshSession asks for the session itself; a further refresh
    // from LOGIN_OK_MESSAGE does no harm.
    KVAppLoginLink::loginFromViewController(
        std::static_pointer_cast<ViewController>(shared_from_this()), [weak](bool) {
            if (auto self = weak.lock())
                self->refreshSession();
        });
}

void KVHomeViewController::gestureWindowDidHide()
{
    gestureWindowDidHide_ = true;
}

void KVHomeViewController::pushToWhere(int destination, const platform::Value& object)
{
    // A later call replaces the stored pair; destinations are not queued.
    pendingDestination_ = destination;
    pendingObject_ = object;
}
