/*
 * Shows the bank groups in a sectioned table and passes the chosen bank on through a shared form
 * object. When the page appears it raises a loading overlay and starts a query; the service
 * answers in getBankListCompletionWithRequest, which swaps in the new groups and reloads the
 * table. The table callbacks index straight into bankGroups_, so a change to that vector has to be
 * followed by a reload. Row taps end in pickBank, which repeats the range check before it reads
 * the vector.
 */
#include "Src/Transfer/Controller/KVTransferBankListViewController.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

#include <mutex>

using namespace platform;

std::shared_ptr<KVTransferBankListViewController> KVTransferBankListViewController::create()
{
    registerClass();
    // The constructor is protected, so std::make_shared cannot reach it and the pointer is built
    // from a plain new.
    return std::shared_ptr<KVTransferBankListViewController>(new KVTransferBankListViewController());
}

void KVTransferBankListViewController::registerClass()
{
    static std::once_flag once;
    // The flag turns the repeated calls from create() into no-ops. The factory itself goes through
    // create() and so back here, which means it must not be run inside this lambda: re-entering
    // call_once on the same flag would deadlock.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferBankListViewController>(
            kClassName, "", [] { return KVTransferBankListViewController::create(); });
    });
}

KVTransferBankListViewController::KVTransferBankListViewController()
{
    setTitle("选择银行");
}

KVTransferBankListService& KVTransferBankListViewController::bankListService()
{
    // Built on first use and not in the constructor, because the delegate comes from
    // sharedController() and no shared_ptr owns the page until create() has wrapped it.
    if (!bankListService_) {
        bankListService_ = std::make_unique<KVTransferBankListService>();
        bankListService_->delegate
            = std::static_pointer_cast<KVTransferBankListViewController>(sharedController());
    }
    return *bankListService_;
}

void KVTransferBankListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xEDEDED));
    auto table = tableView();
    const auto bounds = view()->bounds();
    // The 64 points skipped at the top are also taken off the height, so the table still ends at
    // the view's bottom edge: a 320 x 568 view gives a 320 x 504 table starting at y = 64.
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(table);
}

void KVTransferBankListViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    displayImageGifOverFlowView(sharedController());
    bankListService().beginQueryBankListInfoRequest();
}

void KVTransferBankListViewController::getBankListCompletionWithRequest(bool result,
    const std::optional<std::string>& errorMsg, const std::optional<KVTransferBankGroups>& bankListArr)
{
    // Taken down before the result is looked at, so success and failure both clear the overlay
    // raised in viewWillAppear.
    removeImageGifOverFlowView(sharedController());
    // A success without a list counts as a failure. The fallback text replaces an absent message,
    // while a message that is present but empty is passed on as it is.
    if (!result || !bankListArr) {
        presentSheet(sharedController(), errorMsg.value_or("银行列表没刷出来，等下再试试呢"));
        return;
    }
    // An empty list that arrives with success is accepted: it replaces the old groups and leaves
    // the table with no sections.
    bankGroups_ = *bankListArr;
    if (auto table = tableView())
        table->reloadData();
}

long KVTransferBankListViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<long>(bankGroups_.size());
}

long KVTransferBankListViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    // Out-of-range sections report zero rows instead of indexing the vector; pickBank relies on
    // this for its own section check.
    if (section < 0 || section >= static_cast<long>(bankGroups_.size()))
        return 0;
    return static_cast<long>(bankGroups_[static_cast<std::size_t>(section)]->bankArr.size());
}

std::optional<std::string> KVTransferBankListViewController::titleForHeaderInSection(
    ui::TableView&, long section)
{
    if (section < 0 || section >= static_cast<long>(bankGroups_.size()))
        return std::nullopt;
    return bankGroups_[static_cast<std::size_t>(section)]->firstLetter;
}

std::vector<std::string> KVTransferBankListViewController::sectionIndexTitlesForTableView(ui::TableView&)
{
    // The index holds the groups' letters; the popular banks have no letter of their own.
    std::vector<std::string> letters;
    for (const auto& group : bankGroups_)
        if (group->firstLetter != KVTransferBankListService::kHotTitle)
            letters.push_back(group->firstLetter);
    return letters;
}

std::shared_ptr<ui::TableViewCell> KVTransferBankListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    static const char* const kIdentifier = "KVTransferBankListCell";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kIdentifier);
    std::shared_ptr<EGOImageView> icon;
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kIdentifier);
        icon = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
        icon->setFrame({ 10, 11, 18, 18 });
        icon->setTag(1);
        cell->contentView()->addSubview(icon);
        auto name = ui::Label::create({ 38, 0, 270, 40 });
        name->setFont(gfx::Font::systemFontOfSize(14));
        name->setTextColor(gfx::Color::fromHex(0x666666));
        name->setTag(2);
        cell->contentView()->addSubview(name);
    } else {
        // A reused cell already has its subviews, so they are found by tag: 1 for the icon, 2 for
        // the name. The tags must match those set in the branch above.
        icon = std::dynamic_pointer_cast<EGOImageView>(cell->contentView()->viewWithTag(1));
    }
    // There is no range check here; the index path has to come from the counts reported for the
    // current bankGroups_.
    const auto& bank = bankGroups_[static_cast<std::size_t>(indexPath.section)]
                           ->bankArr[static_cast<std::size_t>(indexPath.row)];
    // Set for reused cells too, even when the bank has no icon address, because the view may still
    // hold the address of the bank it showed before.
    if (icon)
        icon->setImageURL(
            bank->bankIconUrl.empty() ? std::nullopt : std::optional<std::string>(bank->bankIconUrl));
    if (auto name = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(2)))
        name->setText(bank->bankName);
    return cell;
}

void KVTransferBankListViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    pickBank(indexPath.section, indexPath.row);
}

void KVTransferBankListViewController::pickBank(long section, long row)
{
    // One test covers both indexes: with 3 groups, section 7 yields 0 rows, so even row 0 is
    // refused before the vector is touched.
    if (row < 0 || row >= numberOfRowsInSection(*tableView(), section))
        return;
    const auto& bank = bankGroups_[static_cast<std::size_t>(section)]->bankArr[static_cast<std::size_t>(row)];
    // The form is filled before the block runs, so the opener can already read the new bank from
    // it.
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.bankName = bank->bankName;
    form.bankCode = bank->bankCode;
    form.prdId = bank->prdId;
    form.bankIconUrl = bank->bankIconUrl;
    // The block is the opener's code and may drop the last other reference to this page; the local
    // pointer keeps the object alive for the navigationController() call that follows.
    auto keep = sharedController();
    if (block_)
        block_();
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
