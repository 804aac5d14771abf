#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQOccupationPickerView.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCannotPerfrormActionTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

constexpr const char* kOccupationCellIdentifier = "WQOccupationDisplayCell";

} // namespace

std::shared_ptr<WQOccupationDisplayCell> WQOccupationDisplayCell::create(const std::string& reuseIdentifier)
{
    auto cell = std::shared_ptr<WQOccupationDisplayCell>(new WQOccupationDisplayCell(reuseIdentifier));
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->contentView()->setBackgroundColor(gfx::Color::clearColor());
    cell->categoryLabel_ = ui::Label::create();
    cell->categoryLabel_->setTextAlignment(gfx::TextAlignment::Left);
    cell->categoryLabel_->setTextColor(gfx::Color::blackColor());
    cell->categoryLabel_->setFont(gfx::Font::systemFontOfSize(15));
    cell->contentView()->addSubview(cell->categoryLabel_);
    return cell;
}

WQOccupationDisplayCell::WQOccupationDisplayCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
}

void WQOccupationDisplayCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const gfx::Size size = contentView()->bounds().size;
    categoryLabel_->setFrame(gfx::Rect(10, 0, size.width - 20, size.height - 1));
}

const std::vector<std::string>& WQOccupationPickerView::occupations()
{
    // The last one opens with a full-width parenthesis and closes with an ASCII one: the server keeps
    // the text as it was always sent.
    static const std::vector<std::string> list = { "销售/采购等行业职员", "餐饮/旅游", "美容/家政等服务人员",
        "银行/金融", "证券/投资等行业职员", "IT/教育/律师/医疗/化工", "机械/建筑等行业职员",
        "农/林/牧/渔业劳动者", "生产/运输/建筑工人", "公务员", "其他（包括学生等)" };
    return list;
}

std::shared_ptr<WQOccupationPickerView> WQOccupationPickerView::create()
{
    auto picker = std::shared_ptr<WQOccupationPickerView>(new WQOccupationPickerView());
    picker->build();
    return picker;
}

WQOccupationPickerView::WQOccupationPickerView()
    : View(gfx::Rect(0, 0, WQMainScreenManager::sharedInstance().deviceWidth(),
        WQMainScreenManager::sharedInstance().deviceHeight()))
    , dataList_(occupations())
{
}

void WQOccupationPickerView::build()
{
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    setBackgroundColor(gfx::Color::clearColor());
    backgroundView_ = ui::View::create(bounds());
    backgroundView_->setBackgroundColor(gfx::Color::blackColor());
    backgroundView_->setAlpha(0);
    addSubview(backgroundView_);

    contentView_ = ui::View::create(gfx::Rect(0, h, w, h * 2 / 3));
    contentView_->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(contentView_);

    titleView_ = ui::View::create(gfx::Rect(0, 0, w, 40));
    auto title = ui::Label::create(gfx::Rect((w - 80) / 2, 10, 80, 20));
    title->setText("选择职业");
    title->setTextColor(gfx::Color::blackColor());
    title->setFont(gfx::Font::systemFontOfSize(20));
    title->setTextAlignment(gfx::TextAlignment::Center);
    titleView_->addSubview(title);
    closeButton_ = ui::Button::create(gfx::Rect(w - 40, 0, 40, 40), ui::ButtonType::Custom);
    closeButton_->setImage(kvmpImageForName("close_icon"), ui::ControlStateNormal);
    closeButton_->setAccessibilityIdentifier("WQOccupationPickerView_close");
    std::weak_ptr<WQOccupationPickerView> weak
        = std::static_pointer_cast<WQOccupationPickerView>(sharedView());
    closeButton_->addAction(
        [weak](ui::Control&) {
            if (auto picker = weak.lock())
                picker->closeAction();
        },
        ui::ControlEventTouchUpInside);
    titleView_->addSubview(closeButton_);
    const double hairline = 1 / ui::Screen::mainScreen().scale();
    auto line = ui::View::create(gfx::Rect(0, 40 - hairline, w, hairline));
    line->setBackgroundColor(gfx::Color(0.8, 0.8, 0.8));
    titleView_->addSubview(line);
    contentView_->addSubview(titleView_);

    tableView_ = ui::TableView::create(gfx::Rect(0, 40, w, h * 2 / 3 - 40), ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(
        std::static_pointer_cast<WQOccupationPickerView>(sharedView())));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(
        std::static_pointer_cast<WQOccupationPickerView>(sharedView())));
    contentView_->addSubview(tableView_);
}

std::shared_ptr<ui::TableViewCell> WQOccupationPickerView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<WQOccupationDisplayCell>(
        tableView.dequeueReusableCellWithIdentifier(kOccupationCellIdentifier));
    if (!cell)
        cell = WQOccupationDisplayCell::create(kOccupationCellIdentifier);
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->categoryLabel()->setText(row < dataList_.size() ? dataList_[row] : std::string());
    return cell;
}

void WQOccupationPickerView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataList_.size())
        return;
    if (confirmHandler_)
        confirmHandler_(dataList_[row]);
    hide();
}

void WQOccupationPickerView::closeAction()
{
    if (confirmHandler_)
        confirmHandler_(std::nullopt);
    hide();
}

void WQOccupationPickerView::show()
{
    backgroundView_->setAlpha(0);
    auto f = contentView_->frame();
    contentView_->setFrame(gfx::Rect(f.origin.x, bounds().size.height, f.size.width, f.size.height));
    if (auto window = ui::Application::shared().keyWindow())
        window->addSubview(sharedView());
    auto content = contentView_;
    auto background = backgroundView_;
    const double top = bounds().size.height - f.size.height;
    ui::View::animateWithDuration(0.2, 0, ui::AnimationOptionCurveEaseOut, [content, background, top] {
        auto frame = content->frame();
        content->setFrame(gfx::Rect(frame.origin.x, top, frame.size.width, frame.size.height));
        background->setAlpha(0.7);
    });
}

void WQOccupationPickerView::hide()
{
    auto content = contentView_;
    auto background = backgroundView_;
    const double bottom = WQMainScreenManager::sharedInstance().deviceHeight();
    std::weak_ptr<WQOccupationPickerView> weak
        = std::static_pointer_cast<WQOccupationPickerView>(sharedView());
    ui::View::animateWithDuration(
        0.3, 0, ui::AnimationOptionCurveEaseOut,
        [content, background, bottom] {
            auto frame = content->frame();
            content->setFrame(gfx::Rect(frame.origin.x, bottom, frame.size.width, frame.size.height));
            background->setAlpha(0);
        },
        [weak](bool) {
            if (auto picker = weak.lock())
                picker->removeFromSuperview();
        });
}

std::shared_ptr<WQOccupationInputView> WQOccupationInputView::create()
{
    auto view = std::shared_ptr<WQOccupationInputView>(new WQOccupationInputView());
    view->setBackgroundColor(gfx::Color::whiteColor());
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(gfx::Color(0.902, 0.902, 0.902));
    auto field
        = WQCannotPerfrormActionTextField::create(gfx::Rect(10, 0, view->bounds().size.width - 20, 44));
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setBackgroundColor(gfx::Color::clearColor());
    field->setFont(gfx::Font::systemFontOfSize(15));
    field->setPlaceholder("请选择职业");
    field->setAccessibilityIdentifier("WQOccupationInputView.field");
    auto arrow = ui::ImageView::create(gfx::Rect(0, 0, 16, 16));
    arrow->setImage(kvmpImageForName("wqseting_downarrow"));
    field->setRightView(arrow);
    field->setRightViewMode(ui::TextFieldViewMode::Always);
    field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(view));
    view->addSubview(field);
    view->professionInputfeild_ = field;
    view->pickerView_ = WQOccupationPickerView::create();
    return view;
}

WQOccupationInputView::WQOccupationInputView()
    : View(gfx::Rect(WQMainScreenManager::sharedInstance().deviceWidth() * 0.03125, 0,
        WQMainScreenManager::sharedInstance().deviceWidth() * 0.9375, 44))
{
}

bool WQOccupationInputView::textFieldShouldBeginEditing(ui::TextField&)
{
    // The sheet is the whole input: the row never starts editing, so no keyboard area rises over the
    // sheet's lower rows.
    pickerView_->show();
    return false;
}

void WQOccupationInputView::layoutSubviews()
{
    View::layoutSubviews();
    if (professionInputfeild_)
        professionInputfeild_->setFrame(gfx::Rect(10, 0, bounds().size.width - 20, 44));
}
