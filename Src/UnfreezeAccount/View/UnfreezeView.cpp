/*
 * Builds and fills the table of the appeal page. create() wires the view and lays out the account
 * line and the tips; bindDataWithViewModel then stores the model, writes the account and reloads,
 * and the data source methods read the rows from the stored model's cellViewModels. Until a model
 * is bound the table has no rows. The hotline methods are static and keep no state:
 * hotlineAddress() checks the setting, and both the link in the tips and the tap handler build on
 * that result.
 */
#include "Src/UnfreezeAccount/View/UnfreezeView.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/Global/CertificatePhoto/SeniorRealNameCell.h"
#include "Src/UnfreezeAccount/Model/UnfreezeViewModel.h"

using namespace platform;

std::shared_ptr<UnfreezeView> UnfreezeView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<UnfreezeView>(new UnfreezeView(frame));
    // The rows are the certificate slot rows of the senior page.
    view->registerCellFactory(kCellIdentifier, [] { return SeniorRealNameCell::create(); });
    // The view is its own data source and is passed as a shared pointer, which does not exist yet
    // inside the constructor, so the wiring is done here.
    view->setDataSource(view);
    view->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view->setShowsVerticalScrollIndicator(false);
    view->setShowsHorizontalScrollIndicator(false);
    view->setupSubViews();
    return view;
}

UnfreezeView::UnfreezeView(const gfx::Rect& frame)
    : TableView(frame, ui::TableViewStyle::Plain)
{
}

void UnfreezeView::setupSubViews()
{
    const double width = bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { width, 50 } });
    header->setBackgroundColor(gfx::Color::clearColor());
    // Centred at a fixed width of 300: a table 320 wide puts the label at x = 10.
    accountLabel_ = ui::Label::create({ { (width - 300) / 2, 0 }, { 300, 50 } });
    accountLabel_->setFont(gfx::Font::systemFontOfSize(16));
    accountLabel_->setTextAlignment(gfx::TextAlignment::Left);
    header->addSubview(accountLabel_);
    setTableHeaderView(header);

    auto footer = ui::View::create({ { 0, 0 }, { width, 200 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    promptView_ = ui::LinkLabel::create({ { (width - 300) / 2, 0 }, { 300, 200 } });
    promptView_->setNumberOfLines(0);
    promptView_->setUserInteractionEnabled(true);
    promptView_->setLinkTapHandler([](const std::string&) { callHotLine(); });
    gfx::ParagraphStyle paragraph;
    paragraph.lineSpacing = 12;
    // Captures paragraph by reference, so the line spacing has to be set before the first call.
    auto style = [&](double size, unsigned rgb) {
        gfx::TextAttributes attributes;
        attributes.font = gfx::Font::systemFontOfSize(size);
        attributes.foregroundColor = gfx::Color::fromHex(rgb);
        attributes.paragraphStyle = paragraph;
        return attributes;
    };
    gfx::AttributedString text("温馨提示：\n", style(16, 0x353D44));
    text.append(
        "1.身份证需在有效期内，确保图片清晰、无模糊；\n2.手持证件照需手臂完整露出且为免冠照；\n"
        "3.支付银行卡对应身份证照指的是在普路摩中有交\n易记录的银行卡对应身份证照；\n4.如有疑问请咨询 ",
        style(13, 0x909090));
    auto hotline = style(15, 0x3399FF);
    // Without a valid address the number still appears in the link colour but carries no link.
    if (auto address = hotlineAddress())
        hotline.link = *address;
    text.append(RealNameSettings::serviceHotline(), hotline);
    text.append("。", style(13, 0x909090));
    promptView_->setAttributedText(text);
    footer->addSubview(promptView_);
    setTableFooterView(footer);
}

std::optional<std::string> UnfreezeView::hotlineAddress()
{
    const std::string number = RealNameSettings::serviceHotline();
    if (number.empty())
        return std::nullopt;
    for (char c : number)
        if (!(c >= '0' && c <= '9') && c != '-')
            return std::nullopt;
    return "tel://" + number;
}

bool UnfreezeView::isSupportCallHotLine()
{
    auto address = hotlineAddress();
    return address && ui::Application::shared().canOpenURL(*address);
}

void UnfreezeView::callHotLine()
{
    // True implies that an address exists, which the dereference below relies on.
    if (isSupportCallHotLine()) {
        // The system asks the user before it dials.
        ui::Application::shared().openURL(*hotlineAddress());
        return;
    }
    // On the page in front (the appeal is presented over the app's window).
    const std::string tip = Bundle::main().localizedString("Unsupport tel", "Unsupport tel") + ":"
        + RealNameSettings::serviceHotline();
    if (auto front = ui::Application::shared().frontViewController())
        presentSheet(front, tip, ui::Screen::mainScreen().bounds().size.height / 2);
}

void UnfreezeView::bindDataWithViewModel(std::shared_ptr<UnfreezeViewModel> model)
{
    // A null model leaves the page showing what it had.
    if (!model)
        return;
    viewModel_ = std::move(model);
    gfx::TextAttributes label;
    label.font = gfx::Font::systemFontOfSize(16);
    label.foregroundColor = gfx::Color::fromHex(0x666666);
    gfx::TextAttributes account = label;
    account.foregroundColor = gfx::Color::fromHex(0x353D44);
    gfx::AttributedString line("解冻账户：  ", label);
    line.append(viewModel_->accountString, account);
    accountLabel_->setAttributedText(line);
    // Comes after viewModel_ is set, since the row count and the cells are read from it.
    reloadData();
}

// Replaces the model but redraws the row at path alone; the account line keeps the text set by
// bindDataWithViewModel.
void UnfreezeView::refreshWithViewModel(std::shared_ptr<UnfreezeViewModel> model, const ui::IndexPath& path)
{
    viewModel_ = std::move(model);
    reloadRowsAtIndexPaths({ path }, ui::TableViewRowAnimation::Fade);
}

long UnfreezeView::numberOfRowsInSection(ui::TableView&, long)
{
    return viewModel_ ? static_cast<long>(viewModel_->cellViewModels.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> UnfreezeView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<SeniorRealNameCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    // The cast gives null when the table returns nothing or a cell of another class.
    if (!cell)
        cell = SeniorRealNameCell::create();
    cell->setAccessibilityIdentifier("unfreeze.slot." + std::to_string(indexPath.row));
    if (viewModel_ && indexPath.row >= 0
        && indexPath.row < static_cast<long>(viewModel_->cellViewModels.size())) {
        const auto& slot = viewModel_->cellViewModels[indexPath.row];
        cell->bindDataWithViewModel(slot);
        // Set on each bind in both directions, because a reused cell keeps the value of its former
        // row.
        cell->setUserInteractionEnabled(slot->replaceEnable);
    }
    return cell;
}
