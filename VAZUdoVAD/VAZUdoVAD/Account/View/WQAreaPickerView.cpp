#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAreaPickerView.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCannotPerfrormActionTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

// A row inside a list of `size`, or 0 past its end; -1 for an empty list.
int64_t wqAreaRowWithin(int64_t row, std::size_t size)
{
    if (size == 0)
        return -1;
    return row < static_cast<int64_t>(size) ? row : 0;
}

} // namespace

std::shared_ptr<WQAreaPickerView> WQAreaPickerView::create(const gfx::Rect& frame)
{
    return create(frame, WQAreaJsonModel::loadFromBundle());
}

std::shared_ptr<WQAreaPickerView> WQAreaPickerView::create(
    const gfx::Rect& frame, std::shared_ptr<WQAreaJsonModel> model)
{
    auto picker = std::shared_ptr<WQAreaPickerView>(new WQAreaPickerView(frame, std::move(model)));
    picker->setDataSource(std::static_pointer_cast<ui::PickerViewDataSource>(picker));
    picker->setDelegate(std::static_pointer_cast<ui::PickerViewDelegate>(picker));
    picker->reloadAllContent();
    return picker;
}

WQAreaPickerView::WQAreaPickerView(const gfx::Rect& frame, std::shared_ptr<WQAreaJsonModel> model)
    : PickerView(frame)
    , model_(std::move(model))
{
    setMultipleTouchEnabled(false);
    setShowsSelectionIndicator(true);
    setBackgroundColor(gfx::Color::whiteColor());
}

const WQProvinceModel* WQAreaPickerView::selectedProvince() const
{
    if (!model_ || selectIndex_.proviceIndex < 0
        || selectIndex_.proviceIndex >= static_cast<int64_t>(model_->provincelist().size()))
        return nullptr;
    return &model_->provincelist()[static_cast<std::size_t>(selectIndex_.proviceIndex)];
}

const WQCityModel* WQAreaPickerView::selectedCity() const
{
    const WQProvinceModel* province = selectedProvince();
    if (!province || selectIndex_.cityIndex < 0
        || selectIndex_.cityIndex >= static_cast<int64_t>(province->cityList().size()))
        return nullptr;
    return &province->cityList()[static_cast<std::size_t>(selectIndex_.cityIndex)];
}

void WQAreaPickerView::reloadAllContent()
{
    selectIndex_ = WQAreaPickerPathIndex();
    selectProvinceRowAt(1);
    reselectPickerView();
}

void WQAreaPickerView::selectProvinceRowAt(int64_t row)
{
    const std::size_t count = model_ ? model_->provincelist().size() : 0;
    selectIndex_.proviceIndex = row < 0 ? -1 : wqAreaRowWithin(row, count);
    if (selectIndex_.proviceIndex < 0) {
        selectIndex_.cityIndex = -1;
        selectIndex_.districtIndex = -1;
        return;
    }
    selectCityAt(1);
}

void WQAreaPickerView::selectCityAt(int64_t row)
{
    const WQProvinceModel* province = selectedProvince();
    selectIndex_.cityIndex = row < 0 || !province ? -1 : wqAreaRowWithin(row, province->cityList().size());
    if (selectIndex_.cityIndex < 0) {
        selectIndex_.districtIndex = -1;
        return;
    }
    if (province->isAutonomousDistrictGovernment() || province->isOtherPlace())
        selectIndex_.districtIndex = -1;
    else
        selectDistrictAt(1);
}

void WQAreaPickerView::selectDistrictAt(int64_t row)
{
    const WQCityModel* city = selectedCity();
    selectIndex_.districtIndex = row < 0 || !city ? -1 : wqAreaRowWithin(row, city->districtList().size());
}

void WQAreaPickerView::reselectPickerView()
{
    if (selectIndex_.proviceIndex == -1)
        return;
    reloadAllComponents();
    selectRow(static_cast<long>(selectIndex_.proviceIndex), 0, false);
    if (selectIndex_.cityIndex != -1)
        selectRow(static_cast<long>(selectIndex_.cityIndex), 1, false);
    if (selectIndex_.districtIndex != -1)
        selectRow(static_cast<long>(selectIndex_.districtIndex), 2, false);
}

long WQAreaPickerView::numberOfRowsInComponent(ui::PickerView&, long component)
{
    switch (component) {
    case 0:
        return selectIndex_.proviceIndex == -1 || !model_ ? 0
                                                          : static_cast<long>(model_->provincelist().size());
    case 1: {
        const WQProvinceModel* province = selectedProvince();
        return selectIndex_.cityIndex == -1 || !province ? 0 : static_cast<long>(province->cityList().size());
    }
    case 2: {
        const WQCityModel* city = selectedCity();
        if (selectIndex_.districtIndex == -1 || !city)
            return 1;
        return static_cast<long>(city->districtList().size());
    }
    default:
        return 0;
    }
}

std::optional<std::string> WQAreaPickerView::titleForRow(ui::PickerView&, long row, long component)
{
    if (row < 0)
        return std::nullopt;
    const auto at = static_cast<std::size_t>(row);
    switch (component) {
    case 0:
        if (model_ && at < model_->provincelist().size())
            return model_->provincelist()[at].name().value_or("");
        return std::nullopt;
    case 1:
        if (const WQProvinceModel* province = selectedProvince();
            province && at < province->cityList().size())
            return province->cityList()[at].name().value_or("");
        return std::nullopt;
    case 2: {
        const WQCityModel* city = selectedCity();
        if (selectIndex_.districtIndex == -1 || !city)
            return std::string("全区");
        if (at < city->districtList().size())
            return city->districtList()[at].name().value_or("");
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void WQAreaPickerView::didSelectRow(ui::PickerView&, long row, long component)
{
    if (component == 0)
        selectProvinceRowAt(row);
    else if (component == 1)
        selectCityAt(row);
    else if (component == 2)
        selectDistrictAt(row);
    reselectPickerView();
}

WQAreapickerResult WQAreaPickerView::selectAreaResult() const
{
    WQAreapickerResult result;
    if (const WQProvinceModel* province = selectedProvince()) {
        result.provinceName = province->name().value_or("");
        if (!result.provinceName.empty())
            result.isDirectlyUnderGovernment = province->isAutonomousDistrictGovernment();
    }
    if (const WQCityModel* city = selectedCity()) {
        result.cityName = city->name().value_or("");
        if (selectIndex_.districtIndex >= 0
            && selectIndex_.districtIndex < static_cast<int64_t>(city->districtList().size()))
            result.districtName
                = city->districtList()[static_cast<std::size_t>(selectIndex_.districtIndex)].name().value_or(
                    "");
    }
    return result;
}

std::shared_ptr<WQAreaPickerInputView> WQAreaPickerInputView::create()
{
    auto view = std::shared_ptr<WQAreaPickerInputView>(new WQAreaPickerInputView());
    view->build(nullptr, true);
    return view;
}

std::shared_ptr<WQAreaPickerInputView> WQAreaPickerInputView::create(std::shared_ptr<WQAreaJsonModel> model)
{
    auto view = std::shared_ptr<WQAreaPickerInputView>(new WQAreaPickerInputView());
    view->build(std::move(model), false);
    return view;
}

WQAreaPickerInputView::WQAreaPickerInputView()
    : View(gfx::Rect(WQMainScreenManager::sharedInstance().deviceWidth() * 0.03125, 0,
        WQMainScreenManager::sharedInstance().deviceWidth() * 0.9375, 44))
{
}

void WQAreaPickerInputView::build(std::shared_ptr<WQAreaJsonModel> model, bool fromBundle)
{
    setBackgroundColor(gfx::Color::whiteColor());
    layer().setBorderWidth(1);
    layer().setBorderColor(gfx::Color(0.902, 0.902, 0.902));

    areaInputfeild_ = WQCannotPerfrormActionTextField::create(gfx::Rect(10, 0, bounds().size.width - 20, 44));
    areaInputfeild_->setBorderStyle(ui::TextBorderStyle::None);
    areaInputfeild_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    areaInputfeild_->setBackgroundColor(gfx::Color::clearColor());
    areaInputfeild_->setFont(gfx::Font::systemFontOfSize(15));
    areaInputfeild_->setPlaceholder("所在地区");
    areaInputfeild_->setAccessibilityIdentifier("WQAreaPickerInputView.field");
    auto arrow = ui::ImageView::create(gfx::Rect(0, 0, 16, 16));
    arrow->setImage(kvmpImageForName("wqseting_downarrow"));
    areaInputfeild_->setRightView(arrow);
    areaInputfeild_->setRightViewMode(ui::TextFieldViewMode::Always);

    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    pickerview_ = fromBundle ? WQAreaPickerView::create(gfx::Rect(0, 0, w, 216))
                             : WQAreaPickerView::create(gfx::Rect(0, 0, w, 216), std::move(model));
    areaInputfeild_->setInputView(pickerview_);
    areaInputfeild_->setInputAccessoryView(keyboardToolBar4AreaPicker());
    areaInputfeild_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(
        std::static_pointer_cast<WQAreaPickerInputView>(sharedView())));
    addSubview(areaInputfeild_);
}

std::shared_ptr<ui::View> WQAreaPickerInputView::keyboardToolBar4AreaPicker()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto bar = ui::View::create(gfx::Rect(0, 0, w, 44));
    bar->setOpaque(true);
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    bar->setBackgroundColor(gfx::Color(208 / 255.0, 210 / 255.0, 215 / 255.0));
    std::weak_ptr<WQAreaPickerInputView> weak = std::static_pointer_cast<WQAreaPickerInputView>(sharedView());

    auto cancel = ui::Button::create(gfx::Rect(8, 2, 40, 40), ui::ButtonType::Custom);
    cancel->setTitle("取消", ui::ControlStateNormal);
    cancel->setTitleColor(gfx::Color(104 / 255.0, 104 / 255.0, 104 / 255.0), ui::ControlStateNormal);
    cancel->addAction(
        [weak](ui::Control&) {
            if (auto view = weak.lock())
                view->cancelAreaPickd();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(cancel);

    auto title = ui::Label::create(gfx::Rect((w - 80) / 2, 0, 80, 44));
    title->setText("选择城市");
    title->setFont(gfx::Font::systemFontOfSize(20));
    title->setTextColor(gfx::Color::blackColor());
    title->setTextAlignment(gfx::TextAlignment::Center);
    bar->addSubview(title);

    auto done = ui::Button::create(gfx::Rect(w - 48, 2, 40, 40), ui::ButtonType::Custom);
    done->setTitle("完成", ui::ControlStateNormal);
    done->setTitleColor(gfx::Color(118 / 255.0, 162 / 255.0, 255 / 255.0), ui::ControlStateNormal);
    done->addAction(
        [weak](ui::Control&) {
            if (auto view = weak.lock())
                view->doneAreaPick();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(done);
    return bar;
}

void WQAreaPickerInputView::doneAreaPick()
{
    areaInputfeild_->resignFirstResponder();
    const WQAreapickerResult result = pickerview_->selectAreaResult();
    areaInputfeild_->setText(result.provinceName + result.cityName + result.districtName);
    if (confirmHandler_)
        confirmHandler_(pickerview_->selectAreaResult());
}

void WQAreaPickerInputView::cancelAreaPickd()
{
    areaInputfeild_->resignFirstResponder();
    if (confirmHandler_)
        confirmHandler_(std::nullopt);
}

bool WQAreaPickerInputView::textFieldShouldBeginEditing(ui::TextField&)
{
    pickerview_->reloadAllContent();
    return true;
}

void WQAreaPickerInputView::layoutSubviews()
{
    View::layoutSubviews();
    if (areaInputfeild_)
        areaInputfeild_->setFrame(gfx::Rect(10, 0, bounds().size.width - 20, 44));
}
