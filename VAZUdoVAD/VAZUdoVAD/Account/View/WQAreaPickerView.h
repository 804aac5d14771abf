#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQAreaModels.h"

#include "Platform/UI/PickerView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQCannotPerfrormActionTextField;

// Province, city and district wheels over the component's area file. Every opening starts at the
// second province, its second city and that city's second district (the first where a list has one
// entry); turning a wheel moves the wheels to its right back to their second row.
class WQAreaPickerView : public platform::ui::PickerView,
                         public platform::ui::PickerViewDataSource,
                         public platform::ui::PickerViewDelegate {
public:
    // Reads the area file of the component's bundle.
    static std::shared_ptr<WQAreaPickerView> create(const platform::gfx::Rect& frame);
    // Over a model already read (null: an empty picker).
    static std::shared_ptr<WQAreaPickerView> create(
        const platform::gfx::Rect& frame, std::shared_ptr<WQAreaJsonModel> model);

    const std::shared_ptr<WQAreaJsonModel>& model() const { return model_; }
    const WQAreaPickerPathIndex& selectIndex() const { return selectIndex_; }
    WQAreapickerResult selectAreaResult() const;

    void reloadAllContent();
    void selectProvinceRowAt(int64_t row);
    void selectCityAt(int64_t row);
    void selectDistrictAt(int64_t row);
    void reselectPickerView();

    using PickerView::numberOfRowsInComponent;
    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 3; }
    long numberOfRowsInComponent(platform::ui::PickerView& pickerView, long component) override;
    std::optional<std::string> titleForRow(platform::ui::PickerView&, long row, long component) override;
    void didSelectRow(platform::ui::PickerView&, long row, long component) override;

protected:
    WQAreaPickerView(const platform::gfx::Rect& frame, std::shared_ptr<WQAreaJsonModel> model);

private:
    const WQProvinceModel* selectedProvince() const;
    const WQCityModel* selectedCity() const;

    std::shared_ptr<WQAreaJsonModel> model_;
    WQAreaPickerPathIndex selectIndex_;
};

// The one-line "所在地区" field whose keyboard is the area picker, with "取消" / "选择城市" / "完成"
// above it. "完成" fills the field with the three names and hands the answer on; "取消" hands on
// nothing and leaves the text.
class WQAreaPickerInputView : public platform::ui::View, public platform::ui::TextFieldDelegate {
public:
    static std::shared_ptr<WQAreaPickerInputView> create();
    static std::shared_ptr<WQAreaPickerInputView> create(std::shared_ptr<WQAreaJsonModel> model);

    const std::shared_ptr<WQCannotPerfrormActionTextField>& areaInputfeild() const { return areaInputfeild_; }
    const std::shared_ptr<WQAreaPickerView>& pickerview() const { return pickerview_; }
    void setConfirmHandler(std::function<void(const std::optional<WQAreapickerResult>&)> handler)
    {
        confirmHandler_ = std::move(handler);
    }

    void doneAreaPick();
    void cancelAreaPickd();
    bool textFieldShouldBeginEditing(platform::ui::TextField&) override;

protected:
    WQAreaPickerInputView();
    void layoutSubviews() override;

private:
    void build(std::shared_ptr<WQAreaJsonModel> model, bool fromBundle);
    std::shared_ptr<platform::ui::View> keyboardToolBar4AreaPicker();

    std::shared_ptr<WQCannotPerfrormActionTextField> areaInputfeild_;
    std::shared_ptr<WQAreaPickerView> pickerview_;
    std::function<void(const std::optional<WQAreapickerResult>&)> confirmHandler_;
};
