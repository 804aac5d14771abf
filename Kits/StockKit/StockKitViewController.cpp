/*
 * Turns the shared entry's start request into a page: viewDidLoad parses the watch list and the
 * bar choice, then lays out labels and buttons from top to bottom with a running y. Each button
 * calls back into the page through a weak pointer, and the page passes the request on to the hook
 * it looks up in the shared entry at that moment. While a black bar is wanted, the appear and
 * disappear methods swap the navigation bar's look and restore it, with savedBar_ telling whether
 * a swap is in force. Leaving ends by clearing the shared request.
 */
#include "Kits/StockKit/StockKitViewController.h"

#include "Kits/StockKit/StockKit.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <utility>

namespace {

using platform::gfx::Color;

Color brandBlue()
{
    return Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0);
}

// The text of a value the kit was given: texts as they are, anything else empty.
std::string textOf(const platform::Value& value)
{
    return value.isString() ? value.string() : std::string();
}

// Keeps empty fields, so positions stay meaningful: "a||c" gives "a", "" and "c", and an empty row
// gives one empty field, never an empty vector.
std::vector<std::string> splitBars(const std::string& row)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto bar = row.find('|', start);
        fields.push_back(row.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return fields;
        // After a bar at the very end, start equals the row's size; substr still accepts that and
        // yields the last, empty field.
        start = bar + 1;
    }
}

} // namespace

std::shared_ptr<StockKitViewController> StockKitViewController::create()
{
    return std::shared_ptr<StockKitViewController>(new StockKitViewController());
}

std::string StockKitViewController::marketName(const std::string& code)
{
    if (code == "4353")
        return "沪A";
    if (code == "4609")
        return "深A";
    return code;
}

std::vector<StockKitViewController::Quote> StockKitViewController::quotesFrom(
    const platform::Value& stockInfo)
{
    std::vector<Quote> quotes;
    if (!stockInfo.isArray())
        return quotes;
    // The header is dropped by position and not by content, so a list sent without one loses its
    // first stock.
    bool header = true;
    for (const auto& entry : stockInfo.arrayItems()) {
        // The first row names the columns.
        if (std::exchange(header, false))
            continue;
        // An entry that is not text becomes an empty string, thus a single empty field, and the
        // check below skips it. "A1|Name|4353" gives code "A1", name "Name" and market "沪A";
        // "A1|Name" is kept with an empty market.
        const auto fields = splitBars(textOf(entry));
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty())
            continue;
        quotes.push_back({ fields[0], fields[1], fields.size() > 2 ? marketName(fields[2]) : std::string() });
    }
    return quotes;
}

bool StockKitViewController::wantsBlackTitle(const platform::Value& blackTitle)
{
    // In an array just the first entry counts, and it must be the text "1"; a number 1 reads as
    // empty text and gives false.
    if (blackTitle.isArray())
        return blackTitle.size() > 0 && textOf(blackTitle[0]) == "1";
    return textOf(blackTitle) == "1";
}

void StockKitViewController::viewDidLoad()
{
    using namespace platform;
    setTitle(StockKitEntry::kPageTitle);
    view()->setBackgroundColor(Color::colorWithWhite(0.96));
    const auto& request = StockKitEntry::sharedEntry().request();
    const Value& info = request.info;
    // Parsed here once and kept, so the table does not follow later changes of the request. The
    // info value can be replaced by the caller, hence the dictionary check before each lookup.
    quotes_ = quotesFrom(info.isDictionary() ? info["StockInfo"] : Value());
    blackTitle_ = info.isDictionary() && wantsBlackTitle(info["BlackTitle"]);
    // Only whether the account text is non-empty is carried on; the text itself does not reach a
    // label.
    const bool linked = info.isDictionary() && !textOf(info["PluMoraAccount"]).empty();

    const double width = view()->bounds().size.width;
    auto addLabel = [this](gfx::Rect frame, std::string text, gfx::Font font, Color color,
                        gfx::TextAlignment alignment = gfx::TextAlignment::Left) {
        auto label = ui::Label::create(frame);
        label->setText(std::move(text));
        label->setFont(font);
        label->setTextColor(color);
        label->setTextAlignment(alignment);
        view()->addSubview(label);
        return label;
    };

    // The firm's head band, under the bar.
    auto band = ui::View::create({ { 0, 64 }, { width, 92 } });
    band->setBackgroundColor(blackTitle_ ? Color::colorWithWhite(0.12) : brandBlue());
    view()->addSubview(band);
    addLabel({ { 16, 76 }, { width - 32, 26 } }, "PLUMORA 证券", gfx::Font::boldSystemFontOfSize(20),
        Color::whiteColor());
    addLabel({ { 16, 104 }, { width - 32, 18 } }, "行情 · 交易 · 开户", gfx::Font::systemFontOfSize(13),
        Color::colorWithWhite(1, 0.8));
    addLabel({ { 16, 126 }, { width - 32, 18 } }, linked ? kAccountLinked : kNoAccount,
        gfx::Font::systemFontOfSize(13), Color::colorWithWhite(1, 0.9));

    // The watch list: a head row, then a row a stock.
    double y = 168;
    addLabel({ { 16, y }, { width - 32, 20 } }, kWatchListTitle, gfx::Font::boldSystemFontOfSize(15),
        Color::colorWithWhite(0.13));
    y += 26;
    // The height counts at least one row, since the empty-list message takes a row's place: no
    // quotes give 28 + 40 = 68, three give 28 + 120 = 148.
    auto table = ui::View::create(
        { { 0, y }, { width, 28 + 40 * double(std::max<std::size_t>(quotes_.size(), 1)) } });
    table->setBackgroundColor(Color::whiteColor());
    view()->addSubview(table);
    // The market column is 80 wide and starts 96 from the right edge, which leaves a margin of 16.
    // At width 375 it runs from 279 to 359, and the name column gets 279 - 112 = 167.
    const double codeX = 16, nameX = 112, marketX = width - 96;
    const Color grey = Color::colorWithWhite(0.55);
    addLabel({ { codeX, y + 6 }, { 90, 16 } }, "代码", gfx::Font::systemFontOfSize(12), grey);
    addLabel({ { nameX, y + 6 }, { marketX - nameX, 16 } }, "名称", gfx::Font::systemFontOfSize(12), grey);
    addLabel({ { marketX, y + 6 }, { 80, 16 } }, "市场", gfx::Font::systemFontOfSize(12), grey,
        gfx::TextAlignment::Right);
    y += 28;
    if (quotes_.empty()) {
        addLabel({ { 16, y + 11 }, { width - 32, 18 } }, kEmptyWatchList, gfx::Font::systemFontOfSize(14),
            grey, gfx::TextAlignment::Center);
        y += 40;
    }
    for (const auto& quote : quotes_) {
        auto line = ui::View::create({ { 16, y }, { width - 16, 0.5 } });
        line->setBackgroundColor(Color::colorWithWhite(0.88));
        view()->addSubview(line);
        addLabel({ { codeX, y + 11 }, { 90, 18 } }, quote.code, gfx::Font::systemFontOfSize(15),
            Color::colorWithWhite(0.13));
        addLabel({ { nameX, y + 11 }, { marketX - nameX, 18 } }, quote.name, gfx::Font::systemFontOfSize(15),
            Color::colorWithWhite(0.13));
        addLabel({ { marketX, y + 11 }, { 80, 18 } }, quote.market, gfx::Font::systemFontOfSize(13), grey,
            gfx::TextAlignment::Right);
        y += 40;
    }

    // The hooks: the trade login first, the account opening and the share side by side, then leaving.
    std::weak_ptr<StockKitViewController> weak = std::static_pointer_cast<StockKitViewController>(
        std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
    // The outer lambda may capture by reference because it is used only inside this method. The
    // action it installs outlives the method, so that one copies the weak pointer and the member
    // pointer.
    auto addButton
        = [&](gfx::Rect frame, const char* title, void (StockKitViewController::*member)(), bool filled) {
              auto button = ui::Button::create(frame, ui::ButtonType::Custom);
              button->setTitle(std::string(title));
              button->setTitleColor(filled ? Color::whiteColor() : brandBlue());
              button->setBackgroundColor(
                  filled ? std::optional<Color>(brandBlue()) : std::optional<Color>(Color::whiteColor()));
              button->layer().setCornerRadius(4);
              if (!filled) {
                  button->layer().setBorderWidth(1);
                  button->layer().setBorderColor(brandBlue());
              }
              button->addAction(
                  [weak, member](ui::Control&) {
                      if (auto self = weak.lock())
                          ((*self).*member)();
                  },
                  ui::ControlEventTouchUpInside);
              view()->addSubview(button);
              return button;
          };
    y += 16;
    // Kept as a weak pointer, since the view hierarchy owns the button; reportTradeLogin locks it
    // to change the title later.
    tradeLoginButton_ = addButton(
        { { 16, y }, { width - 32, 42 } }, kTradeLoginTitle, &StockKitViewController::reportTradeLogin, true);
    y += 52;
    // Two margins of 16 and a gap of 10 are taken off before halving. At width 375 each button is
    // 166.5 wide, the second starts at 192.5 and ends at 359, in line with the trade login button
    // above.
    const double half = (width - 32 - 10) / 2;
    addButton({ { 16, y }, { half, 40 } }, kOpenAccountTitle, &StockKitViewController::openAccount, false);
    addButton({ { 26 + half, y }, { half, 40 } }, kShareTitle, &StockKitViewController::share, false);
    y += 50;
    auto leaveButton = ui::Button::create({ { 16, y }, { width - 32, 36 } }, ui::ButtonType::Custom);
    leaveButton->setTitle(std::string(kLeaveTitle));
    leaveButton->setTitleColor(grey);
    leaveButton->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->leave();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(leaveButton);
}

void StockKitViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    // blackTitle_ is set in viewDidLoad, so the view has to be loaded before this runs. Without
    // the black title the bar is left alone and nothing is saved.
    if (!blackTitle_ || !navigation)
        return;
    auto& bar = navigation->navigationBar();
    // Saved only when no earlier look is held: a second appearance without a disappearance between
    // them would otherwise store the black look as the one to restore.
    if (!savedBar_)
        savedBar_ = BarLook { bar->barStyle(), bar->barTintColor(), bar->titleTextAttributes(),
            bar->backgroundImageForBarMetrics() };
    // The app's bar draws its colour as a picture, over any tint: the picture goes while the page shows.
    bar->setBackgroundImage(nullptr);
    bar->setBarStyle(platform::ui::BarStyle::Black);
    bar->setBarTintColor(Color::colorWithWhite(0.1));
    // Works on a copy of the current attributes, so that only the colour changes and the other
    // title settings stay.
    auto title = bar->titleTextAttributes();
    title.color = Color::whiteColor();
    bar->setTitleTextAttributes(title);
}

void StockKitViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    auto navigation = navigationController();
    // An empty savedBar_ means this page has not changed the bar, so there is nothing to put back.
    if (!savedBar_ || !navigation)
        return;
    auto& bar = navigation->navigationBar();
    bar->setBarStyle(savedBar_->style);
    bar->setBarTintColor(savedBar_->tint);
    bar->setTitleTextAttributes(savedBar_->title);
    bar->setBackgroundImage(savedBar_->background);
    // Emptied so that the next appearance takes a fresh look, including changes made to the bar
    // while the page was hidden.
    savedBar_.reset();
}

void StockKitViewController::share()
{
    // A copy of the shared pointer keeps the hook alive through the call, even if the call leads
    // to finish and the entry drops its own reference.
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callNativeShare(
            platform::Value::array({ "证券行情", "今日行情一览", "https://stock.example/share", shareType_ }),
            std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
}

void StockKitViewController::openAccount()
{
    // Looked up at each tap and not stored in the page, so after finish the hook is null and the
    // tap does nothing.
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callCloudOpenAccount(platform::Value::array({ StockKitEntry::kFirmName }),
            std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
}

void StockKitViewController::reportTradeLogin()
{
    // The report names the trade account and its state, never its password (the app writes each
    // entry to its log).
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callback(platform::Value(),
            platform::Value::dictionary({ { StockKitEntry::kTradeLoginKey,
                platform::Value::dictionary({ { "fundAccount", "880001234567" }, { "status", "1" } }) } }));
    // The page shows the trade session it now has.
    if (auto button = tradeLoginButton_.lock()) {
        button->setTitle(std::string(kTradeLoggedInTitle));
        // Disabling the button stops further taps from sending the report again; a direct call of
        // this method would still send it.
        button->setEnabled(false);
        button->setBackgroundColor(platform::gfx::Color::colorWithWhite(0.75));
    }
}

void StockKitViewController::leave()
{
    // Held while the call runs: the leave takes the page off its stack.
    auto self = shared_from_this();
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callback(platform::Value(), platform::Value::dictionary({ { StockKitEntry::kLeaveKey, "1" } }));
    // Comes after the callback so that the app can still read the request while it handles the
    // leave. It also runs when there was no hook, so the shared request ends up empty either way.
    StockKitEntry::sharedEntry().finish();
}
