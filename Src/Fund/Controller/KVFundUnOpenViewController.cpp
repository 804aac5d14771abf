/*
 * Fills the page with a FundUnOpenView and turns its button touches into the transfer-in page or
 * the product's agreement. The record and the yields on screen come through separate calls,
 * setHomeDTO and undateFundUnOpen, so showing another fund takes both. The home is held weakly and
 * supplies the navigation stack for transfer-in.
 */
#include "Src/Fund/Controller/KVFundUnOpenViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Controller/KVFundProtocolViewController.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/View/FundUnOpenView.h"
#include "Src/NavigationController/KVAuthNavigationController.h"

using namespace platform;

std::shared_ptr<KVFundUnOpenViewController> KVFundUnOpenViewController::create()
{
    return std::shared_ptr<KVFundUnOpenViewController>(new KVFundUnOpenViewController());
}

KVFundUnOpenViewController::KVFundUnOpenViewController()
{
    setTitle("澄苑");
}

const std::shared_ptr<FundUnOpenView>& KVFundUnOpenViewController::fundUnOpenView()
{
    // Loading the page's view makes the content view (its viewDidLoad asks for it).
    const auto bounds = view()->bounds();
    // This check has to follow view(): loading runs viewDidLoad, which calls this method again and
    // makes the view. The outer call then finds it here and does not create a second one.
    if (!fundUnOpenView_) {
        fundUnOpenView_ = FundUnOpenView::create(bounds);
        fundUnOpenView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        // The page owns the view and the view owns the block, so a strong pointer would keep both
        // alive.
        std::weak_ptr<KVFundUnOpenViewController> weak
            = std::static_pointer_cast<KVFundUnOpenViewController>(sharedController());
        fundUnOpenView_->fundImportBlock = [weak](ui::Button& button) {
            if (auto self = weak.lock())
                self->buttonTouched(static_cast<int>(button.tag()));
        };
    }
    return fundUnOpenView_;
}

void KVFundUnOpenViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->addSubview(fundUnOpenView());
}

void KVFundUnOpenViewController::setHomeDTO(const std::shared_ptr<FundHomeDTO>& record)
{
    // Stores the pointer without redrawing. Null is accepted and makes buttonTouched do nothing.
    if (record != homeDTO_)
        homeDTO_ = record;
}

void KVFundUnOpenViewController::undateFundUnOpen(
    const std::string& benefit, const std::string& millionBenefit)
{
    // Works before the page has been shown, since fundUnOpenView() loads the view when needed.
    fundUnOpenView()->setSevenDayProfit(benefit, millionBenefit);
}

void KVFundUnOpenViewController::buttonTouched(int tag)
{
    if (!homeDTO_)
        return;
    auto owner = owner_.lock();
    if (tag == FundUnOpenView::kImportTag) {
        // Set before the push, so the flag is already there when the home appears again.
        if (owner)
            owner->setIsBackExportOrImport(true);
        // KVFundViewController opens the same page with 2, for a fund already held.
        auto page = FundProductSelectViewController::initWithUserAccountState(1);
        page->setFundHomeDTO(homeDTO_);
        // The push goes on the home's stack; if the home is gone or has no navigation controller,
        // no page opens.
        if (owner && owner->navigationController())
            owner->navigationController()->pushViewController(page, true);
        return;
    }
    // Tags other than kImportTag all end up here and open the agreement of the record's product.
    auto protocol = KVFundProtocolViewController::initWithChengyuFund(homeDTO_->productId());
    presentViewController(KVAuthNavigationController::initWithRootViewController(protocol), true);
}
