/*
 * Shows the certificate slots as table rows between a header with the two validity dates and a
 * footer with photo tips. create wires the table up, and the rows then come from the view model
 * handed in by bindDataWithViewModel or refreshWithViewModel. The table asks back through the data
 * source methods, which read viewModel_ each time, so the model must be stored before a reload.
 * Until a model is bound the table has no rows, but header and footer are already there.
 */
#include "Src/RealName/View/SeniorRealNameView.h"

#include "KVCommonLibs/KVShared/TextInput/NoCopyTextField.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"

using namespace platform;

// The table is its own data source, which takes a shared pointer to it, so this wiring cannot move
// into the constructor. The cell factory is registered under the same identifier that
// cellForRowAtIndexPath asks for.
std::shared_ptr<SeniorRealNameView> SeniorRealNameView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<SeniorRealNameView>(new SeniorRealNameView(frame));
    view->registerCellFactory(SeniorRealNameCell::kIdentifier, [] { return SeniorRealNameCell::create(); });
    view->setDataSource(view);
    view->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view->setShowsVerticalScrollIndicator(false);
    view->setShowsHorizontalScrollIndicator(false);
    view->buildHeaderAndFooter();
    return view;
}

SeniorRealNameView::SeniorRealNameView(const gfx::Rect& frame)
    : TableView(frame, ui::TableViewStyle::Plain)
{
}

void SeniorRealNameView::buildHeaderAndFooter()
{
    // The width is taken once from the frame given to create; the header and footer are not laid
    // out again here if it changes later.
    const double width = frame().size.width;
    auto header = ui::View::create({ { 0, 0 }, { width, 100 } });
    auto heading = ui::Label::create({ { (width - 300) / 2, 12 }, { 300, 20 } });
    heading->setText(std::string("请选择身份证有效期"));
    heading->setFont(gfx::Font::systemFontOfSize(16));
    heading->setTextColor(gfx::Color::fromHex(0x353D44));
    header->addSubview(heading);
    // The 300-point row is filled exactly: a 130 field, a 40 dash and a 130 field starting at x =
    // 170. In a 320-point table it begins at x = 10.
    auto row = ui::View::create({ { (width - 300) / 2, 44 }, { 300, 40 } });
    header->addSubview(row);
    // Builds one bordered box with its field and adds it to the row; `framed` puts the picture in
    // before the field, so that the field lies on top. The row is captured by reference, which
    // holds because the lambda is used only inside this method.
    auto makeField = [&row](double x, const char* placeholder, bool framed) {
        auto box = ui::View::create({ { x, 0 }, { 130, 40 } });
        box->setBackgroundColor(gfx::Color::whiteColor());
        box->layer().setBorderWidth(1);
        box->layer().setBorderColor(gfx::Color::fromHex(0xDDDDDD));
        box->layer().setCornerRadius(5);
        if (framed) {
            auto frameImage = ui::ImageView::create({ { 0, 0 }, { 130, 40 } });
            frameImage->setImage(gfx::Image::imageNamed("textField_frame"));
            box->addSubview(frameImage);
        }
        row->addSubview(box);
        auto field = NoCopyTextField::create({ { 2.5, 2.5 }, { 125, 35 } });
        field->setBackgroundColor(gfx::Color::clearColor());
        field->setTextAlignment(gfx::TextAlignment::Center);
        field->setFont(gfx::Font::systemFontOfSize(16));
        field->setTextColor(gfx::Color::colorWithWhite(0.4));
        field->setReturnKeyType(ui::ReturnKeyType::Done);
        field->setPlaceholder(placeholder);
        // The field only displays a date: being disabled it takes no typing, and its text has to
        // be set from code.
        field->setEnabled(false);
        box->addSubview(field);
        return field;
    };
    start_ = makeField(0, "起始日期", false);
    start_->setAccessibilityIdentifier("senior.validityStart");
    auto dash = ui::Label::create({ { 130, 0 }, { 40, 40 } });
    dash->setText(std::string("－"));
    dash->setTextAlignment(gfx::TextAlignment::Center);
    dash->setTextColor(gfx::Color::fromHex(0x353D44));
    row->addSubview(dash);
    end_ = makeField(170, "结束日期", true);
    end_->setAccessibilityIdentifier("senior.validityEnd");
    setTableHeaderView(header);

    auto footer = ui::View::create({ { 0, 0 }, { width, 110 } });
    auto tip = ui::Label::create({ { 14, 10 }, { width - 28, 90 } });
    // Zero lifts the line limit, which the tip needs for its heading and two wrapped points.
    tip->setNumberOfLines(0);
    const std::string heading2 = "温馨提示:";
    const std::string body
        = "\n1.身份证需在有效期内，确保图片清晰、无模糊；\n2.手持证件照需手臂完整露出且为免冠照。";
    gfx::ParagraphStyle paragraph;
    paragraph.lineSpacing = 8;
    gfx::TextAttributes headingStyle;
    headingStyle.font = gfx::Font::systemFontOfSize(16);
    headingStyle.foregroundColor = gfx::Color::fromHex(0x353D44);
    headingStyle.paragraphStyle = paragraph;
    gfx::TextAttributes bodyStyle;
    bodyStyle.font = gfx::Font::systemFontOfSize(13);
    bodyStyle.foregroundColor = gfx::Color::fromHex(0x909090);
    bodyStyle.paragraphStyle = paragraph;
    // Heading and body are one text in two styles. The body starts with a line break, which puts
    // it below the heading, and both share the paragraph style so the line spacing is even.
    gfx::AttributedString text(heading2, headingStyle);
    text.append(body, bodyStyle);
    tip->setAttributedText(text);
    footer->addSubview(tip);
    setTableFooterView(footer);
}

void SeniorRealNameView::bindDataWithViewModel(std::shared_ptr<SeniorRealNameViewModel> model)
{
    viewModel_ = std::move(model);
    reloadData();
}

// Replaces the whole model but reloads a single row, without animation. The other rows keep what
// they were last bound to, so this suits a change confined to one slot; use bindDataWithViewModel
// when the number of slots changes.
void SeniorRealNameView::refreshWithViewModel(
    std::shared_ptr<SeniorRealNameViewModel> model, const ui::IndexPath& path)
{
    viewModel_ = std::move(model);
    reloadRowsAtIndexPaths({ path }, ui::TableViewRowAnimation::None);
}

long SeniorRealNameView::numberOfRowsInSection(ui::TableView&, long)
{
    return viewModel_ ? static_cast<long>(viewModel_->cellViewModels.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> SeniorRealNameView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The cast gives null for a missing cell or one of another class, and a new cell then takes
    // its place.
    auto cell = std::dynamic_pointer_cast<SeniorRealNameCell>(
        tableView.dequeueReusableCellWithIdentifier(SeniorRealNameCell::kIdentifier, indexPath));
    if (!cell)
        cell = SeniorRealNameCell::create();
    // Set on each pass because a reused cell still has the identifier of its former row; the first
    // slot is "senior.slot.0".
    cell->setAccessibilityIdentifier("senior.slot." + std::to_string(indexPath.row));
    // A row outside the model returns an unbound cell rather than reading past the list.
    if (viewModel_ && indexPath.row >= 0
        && indexPath.row < static_cast<long>(viewModel_->cellViewModels.size()))
        cell->bindDataWithViewModel(viewModel_->cellViewModels[indexPath.row]);
    return cell;
}
