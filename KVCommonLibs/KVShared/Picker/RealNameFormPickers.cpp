#include "KVCommonLibs/KVShared/Picker/RealNameFormPickers.h"

using namespace platform;

const std::vector<std::string>& RealNameFormPickers::occupations()
{
    static const std::vector<std::string> list = { "销售/采购等行业", "餐饮/旅游等行业",
        "美容/家政等服务人员", "银行/金融/证券/投资", "IT/教育/律师等行业", "医疗/化工等行业",
        "机械/建筑等行业", "农/林/牧/渔业劳动者", "生产/运输/建筑工人", "公务员", "其他（包括学生等)" };
    return list;
}

std::shared_ptr<RealNameFormPickers> RealNameFormPickers::create(const gfx::Rect& frame)
{
    std::shared_ptr<RealNameFormPickers> pickers(new RealNameFormPickers());
    auto install = [&](long tag) {
        auto picker = KVCustomPickerView::initWithFrame(frame);
        picker->setDelegate(pickers);
        picker->myPickerView()->setTag(tag);
        picker->myPickerView()->setDataSource(pickers);
        picker->myPickerView()->setDelegate(pickers);
        return picker;
    };
    pickers->addressPicker_ = install(kAreaPickerTag);
    pickers->occupationPicker_ = install(kOccupationPickerTag);
    return pickers;
}

void RealNameFormPickers::setAreaList(std::shared_ptr<const KVAreaList> areas)
{
    areas_ = std::move(areas);
    pIndex_ = cIndex_ = dIndex_ = 0;
    addressPicker_->myPickerView()->reloadAllComponents();
}

void RealNameFormPickers::showArea(ui::View& view)
{
    addressPicker_->myPickerView()->reloadAllComponents();
    addressPicker_->showInView(view);
}

void RealNameFormPickers::showOccupation(ui::View& view)
{
    occupationPicker_->myPickerView()->reloadAllComponents();
    occupationPicker_->showInView(view);
}

long RealNameFormPickers::numberOfComponentsInPickerView(ui::PickerView& picker)
{
    return picker.tag() == kAreaPickerTag ? 3 : 1;
}

long RealNameFormPickers::numberOfRowsInComponent(ui::PickerView& picker, long component)
{
    if (picker.tag() != kAreaPickerTag)
        return static_cast<long>(occupations().size());
    const auto& areas = areaList();
    if (component == 0)
        return areas.provinceCount();
    if (component == 1)
        return areas.cityCount(pIndex_);
    return areas.districtCount(pIndex_, cIndex_);
}

std::optional<std::string> RealNameFormPickers::titleForRow(ui::PickerView& picker, long row, long component)
{
    if (picker.tag() != kAreaPickerTag)
        return row >= 0 && row < static_cast<long>(occupations().size()) ? std::optional(occupations()[row])
                                                                         : std::nullopt;
    const auto& areas = areaList();
    if (component == 0)
        return areas.provinceName(row);
    if (component == 1)
        return areas.cityName(pIndex_, row);
    return areas.districtName(pIndex_, cIndex_, row);
}

void RealNameFormPickers::didSelectRow(ui::PickerView& picker, long row, long component)
{
    if (picker.tag() != kAreaPickerTag)
        return;
    if (component == 0) {
        pIndex_ = row;
        cIndex_ = 0;
        dIndex_ = 0;
        picker.reloadAllComponents();
        picker.selectRow(0, 1, false);
        picker.selectRow(0, 2, false);
    } else if (component == 1) {
        cIndex_ = row;
        dIndex_ = 0;
        picker.reloadAllComponents();
        picker.selectRow(0, 2, false);
    } else {
        dIndex_ = row;
    }
}

void RealNameFormPickers::customPickerDoneAction(ui::PickerView& picker)
{
    if (picker.tag() == kOccupationPickerTag) {
        const long row = picker.selectedRowInComponent(0);
        if (row < 0 || row >= static_cast<long>(occupations().size()))
            return;
        if (onOccupation)
            onOccupation(occupations()[row]);
        return;
    }
    auto chosen = areaList().choice(pIndex_, cIndex_, dIndex_);
    if (chosen && onArea)
        onArea(*chosen);
}
