/*
 * Supplies the tile layout on top of the shared base page. The base loads the records, builds the
 * head, total and invitation rows and opens entries; the code here adds sections 2 to 4 and turns
 * a tile's button tag into an entry. Taps therefore arrive by two paths, button callbacks for
 * tiles and row selection for the fixed rows, and both end in the base class.
 */
#include "Src/Assets/Controller/AssetsGongGeViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/Model/AssetsService.h"

using namespace platform;

std::shared_ptr<AssetsGongGeViewController> AssetsGongGeViewController::create()
{
    return std::shared_ptr<AssetsGongGeViewController>(new AssetsGongGeViewController());
}

AssetsGongGeViewController::AssetsGongGeViewController()
    : AssetsLayoutViewController(kPageName, "1904", "1905", false, kInvitationSection)
{
}

// The tags have to agree with those the tile cells give their buttons. An unlisted tag yields no
// entry, and both touch handlers then do nothing.
std::optional<AssetsLayoutViewController::Entry> AssetsGongGeViewController::entryForTag(long tag)
{
    switch (tag) {
    case 1000:
        return Entry::Balance;
    case 2000:
        return Entry::Zoz;
    case 1001:
        return Entry::Period;
    case 2001:
        return Entry::Fund;
    case 1002:
        return Entry::Crowdfunding;
    case 4003:
        return Entry::ConsumerCredit;
    case 4004:
        return Entry::Insurance;
    case 5004:
        return Entry::GroupBuy;
    default:
        return std::nullopt;
    }
}

void AssetsGongGeViewController::touchAllBtnInput(ui::Button& button)
{
    if (auto entry = entryForTag(button.tag()))
        openEntry(*entry);
}

void AssetsGongGeViewController::touchGongGeOneBtnInput(ui::Button& button)
{
    if (auto entry = entryForTag(button.tag()))
        openEntry(*entry);
}

long AssetsGongGeViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // The invitation section is the last one, so its index 5 gives six sections.
    return kInvitationSection + 1;
}

long AssetsGongGeViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return section == 2 ? 3 : 1;
}

std::optional<double> AssetsGongGeViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case 0:
        return 110.0;
    case 1:
        return 97.0;
    case 2:
        return hasSignedInMember() ? 86.0 : 75.0;
    case kInvitationSection:
        return 60.0;
    default:
        return 75.0;
    }
}

std::shared_ptr<ui::TableViewCell> AssetsGongGeViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Sections 0, 1 and 5 are answered by the base class; what follows handles 2, 3 and 4.
    if (auto cell = fixedRowCell(tableView, indexPath))
        return cell;
    const bool hidden = AssetsService::isHidden();
    const bool signedIn = hasSignedInMember();
    auto page = std::static_pointer_cast<AssetsGongGeViewController>(sharedController());
    if (indexPath.section == 2) {
        auto cell = std::dynamic_pointer_cast<AssetsTwoTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(AssetsTwoTableViewCell::kReuseIdentifier));
        if (!cell) {
            cell = AssetsTwoTableViewCell::create();
            // The delegate is set at creation and stays with the cell when it is reused; the
            // content below is set again each time.
            cell->setDelegate(std::static_pointer_cast<AssetsTwoTableViewCellDelegate>(page));
        }
        // The records are dereferenced, so they must have been made by viewDidLoad(); signed out,
        // no record is passed to the cell.
        if (signedIn)
            cell->setCellContent(indexPath, hidden, *assetsDto(), *analysisAssetDTO(), *analysisShouYiDTO());
        else
            cell->setCellNoLoginConten(indexPath);
        cell->setCellBtn(indexPath);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<AssetsGongGeOneTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(AssetsGongGeOneTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = AssetsGongGeOneTableViewCell::create();
        cell->setDelegate(std::static_pointer_cast<AssetsGongGeOneTableViewCellDelegate>(page));
    }
    if (signedIn)
        cell->setCellGongGeOneCont(
            indexPath, hidden, *assetsDto(), *analysisAssetDTO(), *analysisShouYiDTO());
    else
        cell->setCellNoLogin(indexPath);
    cell->setCellGongGeOneBtn(indexPath);
    return cell;
}

void AssetsGongGeViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
    // Sections 2 to 4 are left out on purpose of the row tap, since their tiles open through the
    // button callbacks.
    if (indexPath.section == 0)
        openEntry(Entry::Head);
    else if (indexPath.section == 1)
        openEntry(Entry::Total);
    else if (indexPath.section == kInvitationSection)
        openInvitation();
}
