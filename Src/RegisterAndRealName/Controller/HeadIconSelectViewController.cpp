/*
 * Shows a grid of avatars from the service and passes the picked one back to the page that opened
 * it. The grid is on screen before it has data; the service's answer fills it later, and a pick
 * comes back through the delegate link to changeThemeTitle(). There enterType_ decides the road,
 * so the opener has to set it before the user can pick. The service callbacks hold the page
 * weakly, so an answer that arrives after the page is gone changes nothing.
 */
#include "Src/RegisterAndRealName/Controller/HeadIconSelectViewController.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <mutex>

using namespace platform;

std::shared_ptr<HeadIconSelectViewController> HeadIconSelectViewController::create()
{
    registerClass();
    return std::shared_ptr<HeadIconSelectViewController>(new HeadIconSelectViewController());
}

void HeadIconSelectViewController::registerClass()
{
    // create() comes through here for each new page, so the flag holds the registration to the
    // first call.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<HeadIconSelectViewController>(
            kClassName, "", [] { return HeadIconSelectViewController::create(); });
    });
}

const std::shared_ptr<HeadIconSelectView>& HeadIconSelectViewController::itemsView()
{
    if (!itemsView_) {
        const auto screen = ui::Screen::mainScreen().bounds();
        // The tip label ends at 83 + 17 = 100 and the grid starts at 124. Taking 134 off the
        // height leaves 10 points free at the bottom: on an 800-point screen the grid is 666 high
        // and ends at 790.
        itemsView_
            = HeadIconSelectView::create({ { 0, 124 }, { screen.size.width, screen.size.height - 134 } });
        itemsView_->setBackgroundColor(gfx::Color::clearColor());
        itemsView_->setDelegate(std::static_pointer_cast<HeadIconSelectViewController>(sharedController()));
    }
    return itemsView_;
}

void HeadIconSelectViewController::viewDidLoad()
{
    setIsHidenBackBtn(false);
    setTitle("头像设置");
    setPageTitle("头像设置");
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    tipLabel_ = ui::Label::create({ { 0, 83 }, { screen.size.width, 17 } });
    tipLabel_->setText("选择您的头像");
    tipLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
    tipLabel_->setTextAlignment(gfx::TextAlignment::Center);
    tipLabel_->setFont(gfx::Font::systemFontOfSize(16));
    view()->addSubview(tipLabel_);
    view()->addSubview(itemsView());
    std::weak_ptr<HeadIconSelectViewController> weak
        = std::static_pointer_cast<HeadIconSelectViewController>(sharedController());
    HeadIconService::requestSystemHeadIcon(
        [weak](HeadIconDataSource& source) {
            auto page = weak.lock();
            if (!page)
                return;
            page->itemsView()->setItemDataArr(source.itemDataArray());
            page->itemsView()->initItemLayout();
        },
        [](const std::string&, const std::string&) {});
}

void HeadIconSelectViewController::changeThemeTitle(const std::string& sysHeadId, const std::string& url)
{
    if (enterType_ == "registVC") {
        // The order in the array is URL first, id second, the reverse of this method's parameters;
        // the receiver reads them by position.
        sendObject(Value::array({ Value(url), Value(sysHeadId) }));
        backNavItemTapped();
        return;
    }
    std::weak_ptr<HeadIconSelectViewController> weak
        = std::static_pointer_cast<HeadIconSelectViewController>(sharedController());
    HeadIconService::setSystemHeadIconWithId(
        sysHeadId,
        [weak, url](const std::string&) {
            // The strong pointer keeps the page alive to the end of this callback, although
            // backNavItemTapped() may already take it off the stack.
            auto page = weak.lock();
            if (!page)
                return;
            page->sendObject(Value(url));
            page->backNavItemTapped();
            if (auto record = UserCenter::defaultCenter().userInfoDTO())
                record->setUserImageURL(url);
            auto& defaults = UserDefaults::standard();
            defaults.setObject(url, UserInfoDTO::kSysHeadIdKey);
            defaults.synchronize();
        },
        [](const std::string&, const std::string&) {});
}
