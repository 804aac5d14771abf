#include "Src/Fund/Controller/KVFundHomeViewController.h"

#include "KVCommonLibs/KVFoundation/Formatter/KVNumberFormatter.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionRootViewController.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cstdio>

using namespace platform;

std::shared_ptr<KVFundHomeViewController> KVFundHomeViewController::create()
{
    return std::shared_ptr<KVFundHomeViewController>(new KVFundHomeViewController());
}

void KVFundHomeViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVFundHomeViewController>(kClassName, "", [] { return create(); });
}

KVFundHomeViewController::KVFundHomeViewController()
{
    setTitle("澄苑");
}

std::shared_ptr<KVFundHomeViewController> KVFundHomeViewController::self()
{
    return std::static_pointer_cast<KVFundHomeViewController>(sharedController());
}

std::string KVFundHomeViewController::pocketMoney(const FundHomeDTO& record)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(record.availableFen()) / 100);
    return buffer;
}

void KVFundHomeViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    isBackExportOrImport_ = false;
    if (UserCenter::defaultCenter().isLogined()) {
        beginGetFundHomeRequest();
        return;
    }
    // The page acts for the user: nothing is asked before a sign-in.
    std::weak_ptr<KVFundHomeViewController> weak = self();
    loginWithFinishBlock(
        sharedController(),
        [weak](bool signedIn) {
            if (auto page = weak.lock(); page && signedIn)
                page->beginGetFundHomeRequest();
        },
        nullptr);
}

void KVFundHomeViewController::viewDidAppear(bool animated)
{
    setPageTitle("澄苑-首页-澄苑首页");
    CommonViewController::viewDidAppear(animated);
    KVFunctionNotice::showFunctionNotice(sharedController(), "oneCard");
}

void KVFundHomeViewController::beginGetFundHomeRequest()
{
    displayImageGifOverFlowView(sharedController());
    if (!fundHomeService_) {
        fundHomeService_ = FundHomeService::create();
        fundHomeService_->setDelegate(self());
    }
    fundHomeService_->beginGetFundHomeRequest("");
}

void KVFundHomeViewController::getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
    const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), FundRequest::messageOrBusy(errorMsg));
        return;
    }
    products_ = productDetails.value_or(std::vector<std::shared_ptr<FundHomeDTO>>());
    showProducts();
}

void KVFundHomeViewController::showProducts()
{
    if (content_)
        content_->removeFromSuperview();
    const double width = view()->bounds().size.width;
    content_ = ui::View::create({ { 0, 64 }, { width, view()->bounds().size.height - 64 } });
    std::weak_ptr<KVFundHomeViewController> weak = self();
    double y = 10;
    for (const auto& record : products_) {
        auto row = ui::View::create({ { 5, y }, { width - 10, 110 } });
        row->setBackgroundColor(gfx::Color::whiteColor());
        auto name = ui::Label::create({ { 15, 10 }, { width - 40, 20 } });
        name->setText(record->companyId() == "1" ? "广发货币基金" : "汇添富货币基金");
        name->setFont(gfx::Font::systemFontOfSize(15));
        name->setTextColor(gfx::Color::fromHex(0x111111));
        row->addSubview(name);
        auto holding = ui::Label::create({ { 15, 34 }, { width - 40, 22 } });
        char yuan[64];
        std::snprintf(yuan, sizeof yuan, "%.2f",
            static_cast<double>(std::stoll("0" + record->holdingFundAmount())) / 100);
        holding->setText(record->isFundOpen()
                ? "持有 " + KVNumberFormatter::formatterStringWithNumberValue(yuan) + "元"
                : std::string("尚未开户"));
        holding->setFont(gfx::Font::systemFontOfSize(18));
        holding->setTextColor(gfx::Color::fromHex(0xff5a00));
        holding->setAccessibilityIdentifier("fundHome.holding." + record->productId());
        row->addSubview(holding);
        auto button = [&](double x, const char* title, const std::string& id, std::function<void()> action) {
            auto b = ui::Button::create({ { x, 66 }, { (width - 40) / 2, 34 } });
            b->setTitle(std::string(title));
            b->setTitleColor(gfx::Color::whiteColor());
            b->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
            b->setAccessibilityIdentifier(id);
            b->addAction([action](ui::Control&) { action(); }, ui::ControlEventTouchUpInside);
            row->addSubview(b);
        };
        button(15, "转入", "fundHome.in." + record->productId(), [weak, record] {
            if (auto page = weak.lock())
                page->transferIn(record);
        });
        if (record->isFundOpen())
            button(25 + (width - 40) / 2, "转出", "fundHome.out." + record->productId(), [weak, record] {
                if (auto page = weak.lock())
                    page->transferOut(record);
            });
        content_->addSubview(row);
        y += 120;
    }
    view()->addSubview(content_);
}

void KVFundHomeViewController::transferIn(const std::shared_ptr<FundHomeDTO>& record)
{
    isBackExportOrImport_ = true;
    auto page = FundProductSelectViewController::initWithUserAccountState(record->isFundOpen() ? 2 : 0);
    if (record->isFundOpen())
        page->setFundHomeDTO(record);
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

void KVFundHomeViewController::transferOut(const std::shared_ptr<FundHomeDTO>& record)
{
    isBackExportOrImport_ = true;
    auto page
        = FundRedempionRootViewController::initWithPocketMoney(pocketMoney(*record), record->productId());
    if (navigationController())
        navigationController()->pushViewController(page, true);
}
