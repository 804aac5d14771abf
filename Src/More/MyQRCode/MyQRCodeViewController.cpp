/*
 * Shows the current account's QR code, keeps it on disk and offers to save or share it. On
 * loading, the page takes the account number and looks for that account's image and record; a
 * recent image is shown at once, and otherwise the service is asked for a link, from which a new
 * code is drawn and both files are written. The two file names come from the same digest, so each
 * account has its own pair. saveImage_ holds the image on screen and decides whether the menu
 * opens, while the link to share is read back from the record.
 */
#include "Src/More/MyQRCode/MyQRCodeViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Platform/Foundation/ValueText.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;

namespace {

// A file that cannot be opened and a text that is not JSON both give a default Value, so
// lookForSavedImage can cover the two cases with one isNull test.
platform::Value mqcRecord(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    return Value::fromJSON(text.str()).value_or(Value());
}

} // namespace

void MyQRCodeViewController::registerClass()
{
    KVPageClassRegistry::registerType<MyQRCodeViewController>(
        kClassName, "CommonViewController", [] { return MyQRCodeViewController::create(); });
}

std::shared_ptr<MyQRCodeViewController> MyQRCodeViewController::create()
{
    return std::shared_ptr<MyQRCodeViewController>(new MyQRCodeViewController());
}

MyQRCodeViewController::MyQRCodeViewController()
{
    setTitle("我的二维码");
    setHidesBottomBarWhenPushed(true);
}

// Gives the page's own shared pointer in its real type, for the weak captures and the delegate
// arguments below.
std::shared_ptr<MyQRCodeViewController> MyQRCodeViewController::sharedCodePage()
{
    return std::static_pointer_cast<MyQRCodeViewController>(sharedController());
}

std::string MyQRCodeViewController::myQRCodeImageSandboxPath()
{
    return Home::documents() + "/KVQRCode";
}

// The hex digest has a fixed length and no path separators whatever the account number holds, so
// it can serve as a file name, even for an empty number.
std::string MyQRCodeViewController::imagePathFor(const std::string& accountNo)
{
    return myQRCodeImageSandboxPath() + "/" + md5HexDigest(accountNo);
}

// Built on the image path, so a change to the image's name moves the record with it and the pair
// stays together.
std::string MyQRCodeViewController::recordPathFor(const std::string& accountNo)
{
    return imagePathFor(accountNo) + ".record";
}

// Reads the file at each share, so it also works for a code shown from disk, when no reply has
// brought a link since the page opened.
std::string MyQRCodeViewController::shareLinkFor(const std::string& accountNo)
{
    const Value record = mqcRecord(recordPathFor(accountNo));
    return platform::stringOnly(record, "url");
}

void MyQRCodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto bounds = ui::Screen::mainScreen().bounds().size;
    // showCode makes the same height test with 124 and 104, which keeps the code 50 points below
    // the card's top on both kinds of screen. Change the two places together.
    const double top = bounds.height > 500 ? 74 : 54;
    auto background = ui::ImageView::create(
        { { 5, top }, { view()->bounds().size.width - 10, view()->bounds().size.height - top - 10 } });
    background->setImage(gfx::Image::imageNamed("tableview_background.png"));
    background->setBackgroundColor(gfx::Color::whiteColor());
    view()->addSubview(background);
    // The page holds the button through its navigation item, so a strong pointer in the action
    // would form a cycle and keep the page alive.
    std::weak_ptr<MyQRCodeViewController> weak = sharedCodePage();
    auto menu = ui::Button::create({ 0, 0, 24, 24 });
    menu->setImage(gfx::Image::imageNamed("more_bank"));
    menu->setAccessibilityIdentifier("myqrcode.menu");
    menu->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->menuAction();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(menu));
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    // Must be set before lookForSavedImage, which builds the file paths from it. Without user info
    // it is empty.
    accountNo_ = user ? user->qavAccoutNO() : std::string();
    lookForSavedImage();
}

void MyQRCodeViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-个人信息-我的二维码");
    CommonViewController::viewDidAppear(animated);
}

void MyQRCodeViewController::lookForSavedImage()
{
    std::error_code error;
    // With the error argument this does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(myQRCodeImageSandboxPath(), error);
    // Set before any request goes out, because the reply handler reads, removes and writes the
    // file at this path.
    imagePath_ = imagePathFor(accountNo_);
    if (!std::filesystem::exists(imagePath_)) {
        askForNewCode();
        return;
    }
    const Value record = mqcRecord(recordPathFor(accountNo_));
    const double made = record["createdAt"].doubleValue();
    // The age is rounded up to whole days: 0.2 days counts as 1 and 1.2 as 2. A record dated later
    // than the clock gives zero or less and so counts as fresh.
    const double days = std::ceil(static_cast<float>((Clock::current().now() - made) / 86400.0));
    if (days > kLifetimeDays || record.isNull()) {
        // The old image stays on disk for now. The flag tells the reply handler to remove it once
        // a new link has come, and until then it can still be shown if the request fails.
        isTimeOut_ = true;
        askForNewCode();
        return;
    }
    (void)showSavedImage();
}

bool MyQRCodeViewController::showSavedImage()
{
    auto image = gfx::Image::imageWithContentsOfFile(imagePath_);
    if (!image)
        return false;
    showCode(image);
    return true;
}

// The service is made at the first request and kept with this page as its delegate; its answer
// arrives in getCreatQRCodeContentResponse.
void MyQRCodeViewController::askForNewCode()
{
    if (!qrCodeService_) {
        qrCodeService_ = QRCodeService::create();
        qrCodeService_->setDelegate(std::static_pointer_cast<QRCodeServiceDelegate>(sharedCodePage()));
    }
    qrCodeService_->beginCreatQRCodeContentInfo();
}

void MyQRCodeViewController::getCreatQRCodeContentResponse(
    bool success, const std::optional<std::string>& errorMsg, const std::optional<std::string>& returnUrl)
{
    // A success without a link is handled as a failure. An image on disk, even an expired one, is
    // then preferred to the error, so the message appears only when there is nothing to show.
    if (!success || !returnUrl || returnUrl->empty()) {
        if (std::filesystem::exists(imagePath_) && showSavedImage())
            return;
        presentSheet(sharedController(), errorMsg.value_or(""));
        return;
    }
    Config::currentConfig().setShareQRCodeURL(*returnUrl);
    std::error_code error;
    if (isTimeOut_) {
        std::filesystem::remove(imagePath_, error);
        isTimeOut_ = false;
    }
    auto image = BarCodeCreate::createQRCodeImageWithString(*returnUrl, { 180, 180 });
    if (!image)
        return;
    showCode(image);
    // The link stays with this account's image, so a share never sends another account's link.
    if (image->writePNG(imagePath_)) {
        // Written only after the image has been saved, so "createdAt" and "url" describe the image
        // on disk. Truncating replaces the earlier record, and both keys are read back by name in
        // lookForSavedImage and shareLinkFor.
        std::ofstream out(recordPathFor(accountNo_), std::ios::binary | std::ios::trunc);
        out << Value::dictionary({ { "createdAt", Value(Clock::current().now()) }, { "url", *returnUrl } })
                   .toJSON();
    }
}

// The first call builds the code view and its caption, and later calls only change the picture, so
// it may run again without stacking views.
void MyQRCodeViewController::showCode(const std::shared_ptr<gfx::Image>& image)
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The two fractions centre the code: twice 0.21875 plus 0.5625 is 1. On a 320-point screen the
    // side is 180 and the left edge 70.
    const double side = screen.width * 0.5625;
    const double y = screen.height > 500 ? 124 : 104;
    if (!codeView_) {
        codeView_ = ui::ImageView::create({ { screen.width * 0.21875, y }, { side, side } });
        codeView_->setBackgroundColor(gfx::Color::clearColor());
        codeView_->setAccessibilityIdentifier("myqrcode.code");
        view()->addSubview(codeView_);
        captionLabel_ = ui::Label::create({ { 0, y + side + 30 }, { view()->bounds().size.width, 15 } });
        captionLabel_->setText(kCaption);
        captionLabel_->setFont(gfx::Font::systemFontOfSize(15));
        captionLabel_->setTextAlignment(gfx::TextAlignment::Center);
        captionLabel_->setTextColor(gfx::Color::fromHex(0x666666));
        view()->addSubview(captionLabel_);
    }
    codeView_->setImage(image);
    // From here on the menu opens and the album save has a picture; until then both return at
    // once.
    saveImage_ = image;
}

void MyQRCodeViewController::menuAction()
{
    if (!saveImage_)
        return;
    auto sheet
        = ui::ActionSheet::create("", std::static_pointer_cast<ui::ActionSheetDelegate>(sharedCodePage()),
            std::string("取消"), std::nullopt, { kSaveTitle, kShareTitle });
    // Inside a tab bar controller the sheet is shown in that controller's view, otherwise in the
    // page's own.
    auto tabBar = tabBarController();
    sheet->showInView(tabBar ? tabBar->view() : view());
}

void MyQRCodeViewController::saveToAlbum()
{
    if (!saveImage_)
        return;
    // The album answers through a callback, and the page may be gone by then. In that case neither
    // the tip nor the alert is shown.
    std::weak_ptr<MyQRCodeViewController> weak = sharedCodePage();
    device::PhotoLibrary::create()->writeImageToSavedPhotosAlbum(
        saveImage_, [weak](const std::string&, const std::string& error) {
            auto self = weak.lock();
            if (!self)
                return;
            // Empty error text is the sign of success.
            if (error.empty()) {
                presentSheet(self->view(), kSavedTip);
                return;
            }
            BBAlertView::initWithStyle(2, std::string(kSaveFailedTitle), std::string(kSaveFailedMessage),
                nullptr, {}, std::nullopt, std::string("确定"))
                ->show();
        });
}

void MyQRCodeViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex)
{
    if (buttonIndex == sheet.cancelButtonIndex())
        return;
    // Buttons are matched by title and not by position, so their order in menuAction may change as
    // long as both places use the same constants. An unknown title does nothing.
    if (sheet.buttonTitleAtIndex(buttonIndex) == kSaveTitle) {
        saveToAlbum();
        return;
    }
    if (sheet.buttonTitleAtIndex(buttonIndex) != kShareTitle)
        return;
    auto share = ShareWayView::create();
    // The link belongs to the account number taken when the page loaded, the same one that named
    // the image.
    share->setShareContentDict(Value::dictionary({ { "shareTitleKey", "我的普路摩名片" },
        { "shareContentKey", "亲，这是我的普路摩名片。扫描二维码或在手机上直接给我付款" },
        { "shareURLKey", shareLinkFor(accountNo_) } }));
    share->showShareWayChooseView();
}
