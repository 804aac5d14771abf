/*
 * Supplies the table of one layout of the page: how many sections and rows it has, how tall they
 * are, which cell fills each one and what a tap opens. The records, the hidden state and the
 * sign-in state are read afresh whenever a cell is built, so a reload is enough to show new
 * values. Taps become an Entry here, and the base class sends the click code and opens the page or
 * the login. Row counts, cells and entries are all keyed by the same section numbers, so moving a
 * section means changing them together.
 */
#include "Src/Assets/Controller/AssetsListHomepageViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/Assets/View/AssetsOneTableViewCell.h"
#include "Src/Assets/View/AssetsThreeTableViewCell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using namespace platform;

std::shared_ptr<AssetsListHomepageViewController> AssetsListHomepageViewController::create()
{
    return std::shared_ptr<AssetsListHomepageViewController>(new AssetsListHomepageViewController());
}

// Click codes begin with 1902 when signed in and 1903 when signed out, and true makes the batch
// ask for the frozen funds first.
AssetsListHomepageViewController::AssetsListHomepageViewController()
    : AssetsLayoutViewController(kPageName, "1902", "1903", true, kInvitationSection)
{
}

long AssetsListHomepageViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return kInvitationSection + 1;
}

long AssetsListHomepageViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    // The five rows of section 2 must match the five entries listed in entryAt.
    return section == 2 ? 5 : 1;
}

std::optional<double> AssetsListHomepageViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case 0:
        return 110.0;
    case 1:
        return 97.0;
    default:
        return 60.0;
    }
}

std::shared_ptr<ui::TableViewCell> AssetsListHomepageViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Head, total and invitation rows come from the base class; a null result means the row
    // belongs to this layout.
    if (auto cell = fixedRowCell(tableView, indexPath))
        return cell;
    const bool hidden = AssetsService::isHidden();
    // The cast gives null both for an empty reuse queue and for a cell of another type, and either
    // way a new cell is made.
    auto oneCell = [&] {
        auto cell = std::dynamic_pointer_cast<AssetsOneTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(AssetsOneTableViewCell::kReuseIdentifier));
        return cell ? cell : AssetsOneTableViewCell::create();
    };
    if (indexPath.section == 2) {
        // This check must come before the record is dereferenced below, since signed out there may
        // be none.
        if (!hasSignedInMember()) {
            auto cell = oneCell();
            cell->setCellNotLogin(indexPath);
            return cell;
        }
        auto record = UserCenter::defaultCenter().userInfoDTO();
        // Only row 0 depends on this: with flag 1 or the slogan in place of an amount it takes the
        // one-cell, while rows 1 to 4 use the three-cell for every signed-in member.
        const bool balanceUnknown = record->Export_User_IdentifyFlag() == 1
            || assetsDto()->accountBalance_useAmt == AssetsDTO::kBalanceSlogan;
        if (indexPath.row == 0 && balanceUnknown) {
            auto cell = oneCell();
            cell->setCellContent(indexPath, hidden, *assetsDto(), *analysisAssetDTO(), *analysisShouYiDTO());
            return cell;
        }
        auto cell = std::dynamic_pointer_cast<AssetsThreeTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(AssetsThreeTableViewCell::kReuseIdentifier));
        if (!cell)
            cell = AssetsThreeTableViewCell::create();
        cell->setCellCont(indexPath, hidden, *assetsDto(), *analysisAssetDTO(), *analysisShouYiDTO());
        return cell;
    }
    auto cell = oneCell();
    cell->setCellContent(indexPath, hidden, *assetsDto(), *analysisAssetDTO(), *analysisShouYiDTO());
    return cell;
}

std::optional<AssetsLayoutViewController::Entry> AssetsListHomepageViewController::entryAt(
    const ui::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case 0:
        return Entry::Head;
    case 1:
        return Entry::Total;
    case 2: {
        // The row number is the index, so row 3 gives Fund; reordering these changes what each row
        // opens.
        static constexpr Entry kinds[]
            = { Entry::Balance, Entry::Zoz, Entry::Period, Entry::Fund, Entry::Crowdfunding };
        if (indexPath.row >= 0 && indexPath.row < 5)
            return kinds[indexPath.row];
        return std::nullopt;
    }
    case 3:
        return Entry::ConsumerCredit;
    case 4:
        return Entry::Insurance;
    case 5:
        return Entry::TrainTicket;
    case 6:
        return Entry::GroupBuy;
    default:
        return std::nullopt;
    }
}

void AssetsListHomepageViewController::touchSectionTwoLogin(const ui::IndexPath& indexPath)
{
    if (auto entry = entryAt(indexPath))
        openEntry(*entry);
}

void AssetsListHomepageViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
    // Handled apart because the invitation has no Entry and goes through its own login check.
    if (indexPath.section == kInvitationSection) {
        openInvitation();
        return;
    }
    if (indexPath.section == 2) {
        touchSectionTwoLogin(indexPath);
        return;
    }
    if (auto entry = entryAt(indexPath))
        openEntry(*entry);
}
