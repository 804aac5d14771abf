/*
 * Sets up the shared table page and lends its parts to derived pages and their cells. Loading
 * stretches the table over the view, attaches keyboard avoidance and, except on the account list,
 * adds the tap that ends editing. The confirm button and the network service are created on first
 * request, so a page that asks for neither carries neither. Cells call back into
 * changenextStepButtonStatus and hideKeyboard, and take their entry fields from the static
 * factory.
 */
#include "Src/CampusCard/Controller/CampusCardBaseViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/CampusCard/Controller/CardRechargeRecordController.h"

using namespace platform;

const std::shared_ptr<ui::Button>& CampusCardBaseViewController::nextStepButton()
{
    if (!nextStepButton_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        nextStepButton_ = ui::Button::create({ { width / 32, 30 }, { width * 29 / 32, 40 } });
        nextStepButton_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
        nextStepButton_->setBackgroundImage(
            gfx::Image::imageNamed("makesure_button_pressed.png"), ui::ControlStateHighlighted);
        nextStepButton_->setBackgroundImage(
            gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
        nextStepButton_->setTitle(std::string(kConfirmTitle));
        nextStepButton_->setTitleColor(gfx::Color::whiteColor());
        nextStepButton_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(15));
        nextStepButton_->setEnabled(false);
    }
    return nextStepButton_;
}

CampusCardNetWorkService& CampusCardBaseViewController::netService()
{
    if (!netService_) {
        netService_ = std::make_shared<CampusCardNetWorkService>();
        // Two casts are needed: the controller pointer is first brought down to this class, which
        // is the one that joins the controller and service delegate bases, and then up to the
        // delegate.
        netService_->setDelegate(std::static_pointer_cast<CampusCardServiceDelegate>(
            std::static_pointer_cast<CampusCardBaseViewController>(sharedController())));
    }
    return *netService_;
}

void CampusCardBaseViewController::changenextStepButtonStatus(const ui::TextField& field)
{
    // Only the presence of text counts, not its range: "5" enables the button and an empty field
    // disables it. The getter creates the button if the page has not asked for it yet.
    const std::string& text = field.text();
    nextStepButton()->setEnabled(!text.empty() && text != "null" && text != "(null)");
}

void CampusCardBaseViewController::setTableViewTopLine()
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto line = ui::View::create({ { 0, 0 }, { width * 29 / 32, 0.3 } });
    line->setBackgroundColor(gfx::Color::colorWithWhite(0.85));
    tableView()->setTableHeaderView(line);
}

void CampusCardBaseViewController::hideKeyboard()
{
    // Works for whichever field inside the table is being edited, so callers need not know which
    // one it is.
    tableView()->endEditing(true);
}

std::shared_ptr<ui::PatternTextField> CampusCardBaseViewController::createTextFieldViewWithTitle(
    const std::string& title, double leftViewWidth)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The field comes back at y 0 and without a parent; the caller positions it and adds it. At a
    // screen width of 320 it is 290 wide, so a title area of 100 leaves 190 for the text and the
    // clear button.
    auto field = ui::PatternTextField::create({ { width / 32, 0 }, { width * 29 / 32, 40 } });
    field->setBackgroundColor(gfx::Color::whiteColor());
    field->layer().setBorderWidth(0.3);
    field->layer().setBorderColor(gfx::Color::colorWithWhite(0.85));
    field->setFont(gfx::Font::systemFontOfSize(14));
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    auto label = ui::Label::create({ { 0, 0 }, { leftViewWidth, 40 } });
    label->setText(title);
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setTextColor(gfx::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0));
    field->setLeftView(label);
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    return field;
}

std::shared_ptr<ui::ViewController> CampusCardBaseViewController::containerPage()
{
    // The answer changes once the page is placed in its frame, so ask for it when showing
    // something and do not store it.
    if (auto parent = parentViewController())
        return parent;
    return sharedController();
}

void CampusCardBaseViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::clearColor());
    auto table = tableView();
    table->setFrame(view()->bounds());
    // The frame places the page after it has loaded.
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    // As a table page does, the table keeps the field being edited above the keyboard and the rest of
    // the form a scroll away.
    ui::KeyboardAvoidance::attach(table);
    view()->addSubview(table);
    // The account list's rows take taps themselves.
    if (dynamic_cast<CardRechargeRecordController*>(this))
        return;
    // The page holds the recognizer, so its handler must not hold the page strongly.
    std::weak_ptr<CampusCardBaseViewController> weak
        = std::static_pointer_cast<CampusCardBaseViewController>(sharedController());
    auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto page = weak.lock())
            page->hideKeyboard();
    });
    // The fields, lines and buttons inside the table still get their touches.
    tap->setCancelsTouchesInView(false);
    table->addGestureRecognizer(tap);
    // Stored as shared_ptr<void>, which still destroys the recognizer correctly, so the header
    // needs no gesture type.
    tapToHide_ = tap;
}
