/*
 * Shows an agreement in one of two ways, chosen once when the view loads: a web view if an address
 * was set, otherwise a table whose single row holds a bundled text. The address therefore has to
 * be set before the view loads. The web view and the label are built on first use and then kept.
 * In table mode the label's measured height is also the row's height, so the text scrolls with the
 * table however long it is.
 */
#include "Src/CardManagement/Controller/BankAgreementServiceViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace platform;

std::shared_ptr<BankAgreementServiceViewController> BankAgreementServiceViewController::create()
{
    registerClass();
    // The constructor is protected, which std::make_shared could not reach, so the object is
    // created with new inside this member.
    return std::shared_ptr<BankAgreementServiceViewController>(new BankAgreementServiceViewController());
}

void BankAgreementServiceViewController::registerClass()
{
    static std::once_flag once;
    // Every create() passes through here, so registration has to be limited to one run. The
    // factory calls create() and so enters this function again; it must not be run during the
    // registration itself, as the same once flag would still be held.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<BankAgreementServiceViewController>(
            kClassName, "", [] { return BankAgreementServiceViewController::create(); });
    });
}

bool BankAgreementServiceViewController::showsWebPage() const
{
    return !protocolURLString_.empty() && !CardManagementText::isNullLike(protocolURLString_);
}

const std::shared_ptr<ui::WebView>& BankAgreementServiceViewController::protocolWebView()
{
    // The size is taken from the screen at first use and not updated later. On a 375 by 667 screen
    // the view is 365 by 573 and ends at 652, leaving 15 points below.
    if (!protocolWebView_) {
        const auto screen = ui::Screen::mainScreen().bounds().size;
        protocolWebView_ = ui::WebView::create({ { 5, 79 }, { screen.width - 10, screen.height - 94 } });
        protocolWebView_->setBackgroundColor(gfx::Color::whiteColor());
    }
    return protocolWebView_;
}

const std::shared_ptr<ui::Label>& BankAgreementServiceViewController::bankProtocolLabel()
{
    if (!bankProtocolLabel_) {
        const auto screen = ui::Screen::mainScreen().bounds().size;
        const double W = screen.width;
        bankProtocolLabel_ = ui::Label::create({ { 0, 0 }, { W - 30, 0 } });
        bankProtocolLabel_->setBackgroundColor(gfx::Color::clearColor());
        bankProtocolLabel_->setTextColor(gfx::Color::lightGrayColor());
        const auto font = gfx::Font::systemFontOfSize(14);
        bankProtocolLabel_->setFont(font);
        bankProtocolLabel_->setNumberOfLines(0);
        std::string text;
        const std::string path = Bundle::main().pathForResource("plumoraService", "txt");
        // A missing or unreadable resource leaves the text empty, and the page then shows just its
        // background.
        if (auto data = path.empty() ? std::nullopt : FileManager::contentsAtPath(path)) {
            text = stringFromData(*data);
            // Bytes that are not valid UTF-8 are dropped as a whole, so the label never receives a
            // partly decoded text.
            if (!Text::isValidUTF8(text))
                text.clear();
        }
        // Font, unlimited line count and text must all be set before the measurement below,
        // because the height depends on each of them. The huge height limit leaves the width as
        // the only bound, and rounding up keeps the last line from being clipped by a fraction of
        // a point.
        bankProtocolLabel_->setText(text);
        // As tall as the text wrapped to the label's width: an estimate from the one-line width counts
        // lines of the screen's width and misjudges paragraphs, which cut the text or push it off the
        // screen in a label that centres its lines.
        const double height = std::ceil(bankProtocolLabel_->sizeThatFits({ W - 30, 1e7 }).height);
        // Centred in the row, so the text keeps a margin on both sides.
        bankProtocolLabel_->setFrame({ { 15, 0 }, { W - 30, height } });
    }
    return bankProtocolLabel_;
}

void BankAgreementServiceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setIOS7FullScreenLayout(true);
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    if (showsWebPage()) {
        auto background = ui::ImageView::create({ { 5, 79 }, { W - 10, H - 94 } });
        background->setImage(gfx::Image::imageNamed("bg_down.png"));
        view()->addSubview(background);
        // Added after the background image of the same frame, so the page is drawn on top of it.
        view()->addSubview(protocolWebView());
        // An address that does not parse leaves the web view blank.
        if (auto url = net::URL::parse(protocolURLString_))
            protocolWebView()->loadRequest(net::URLRequest(*url));
        // The table is not added in web mode, so the row methods below serve the text mode only.
        return;
    }
    auto table = tableView();
    table->setFrame({ { 0, 0 }, { W, H } });
    table->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The room of the bars, which the system would leave above a full-screen table.
    table->setContentInset({ 64, 0, 0, 0 });
    // The inset reserves the room but does not itself promise a starting position; this offset
    // puts the top of the row at 64 on the screen.
    table->setContentOffset({ 0, -64 });
    view()->addSubview(table);
    table->reloadData();
}

std::shared_ptr<ui::TableViewCell> BankAgreementServiceViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath&)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("cardInfoCell");
    // Subviews are added only to a new cell, since a reused one already carries them. There is a
    // single label for the whole page, and a view has one parent, so adding it to another cell
    // would take it out of the first.
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "cardInfoCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        const auto screen = ui::Screen::mainScreen().bounds().size;
        // With the row starting at 64, the 15 here puts the image at 79, the same place as the
        // background in web mode.
        auto background = ui::ImageView::create({ { 5, 15 }, { screen.width - 10, screen.height - 94 } });
        background->setImage(gfx::Image::imageNamed("bg_down.png"));
        cell->contentView()->addSubview(background);
        cell->contentView()->addSubview(bankProtocolLabel());
    }
    return cell;
}

std::optional<double> BankAgreementServiceViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    // The table may ask for the height before it asks for the cell; this call then builds and
    // measures the label, and the cell later uses the same one.
    return bankProtocolLabel()->frame().size.height;
}
