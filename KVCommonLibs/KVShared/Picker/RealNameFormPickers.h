#pragma once

#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "Platform/UI/PickerView.h"
#include "KVCommonLibs/KVShared/Picker/KVAreaList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The two wheels of the forms that complete an account (the real-name identity page and the account
// completion): the contact area (province, city, district, three columns over the area list) and the
// occupation (one column). Choosing a province starts its
// cities and districts at their first rows, choosing a city its districts. "确定" hands the full choice
// to `onArea` or the occupation to `onOccupation`; without a full choice (an empty or short area list,
// a wheel without rows) nothing is handed. Main thread.
class RealNameFormPickers : public platform::ui::PickerViewDataSource,
                            public platform::ui::PickerViewDelegate,
                            public KVCustomPickerViewDelegate,
                            public std::enable_shared_from_this<RealNameFormPickers> {
public:
    static constexpr long kAreaPickerTag = 111;
    static constexpr long kOccupationPickerTag = 222;
    // The occupations, in the order the wheel shows them.
    static const std::vector<std::string>& occupations();

    // Both pickers over `frame` (the page's view), reading the bundle's area list.
    static std::shared_ptr<RealNameFormPickers> create(const platform::gfx::Rect& frame);

    // Another area list (a test's, a short one).
    void setAreaList(std::shared_ptr<const KVAreaList> areas);
    const KVAreaList& areaList() const { return areas_ ? *areas_ : KVAreaList::shared(); }

    std::function<void(const KVAreaList::Choice&)> onArea;
    std::function<void(const std::string&)> onOccupation;

    const std::shared_ptr<KVCustomPickerView>& addressPickerView() const { return addressPicker_; }
    const std::shared_ptr<KVCustomPickerView>& occupationPickerView() const { return occupationPicker_; }
    void showArea(platform::ui::View& view);
    void showOccupation(platform::ui::View& view);
    long pIndex() const { return pIndex_; }
    long cIndex() const { return cIndex_; }
    long dIndex() const { return dIndex_; }

    long numberOfComponentsInPickerView(platform::ui::PickerView& picker) override;
    long numberOfRowsInComponent(platform::ui::PickerView& picker, long component) override;
    std::optional<std::string> titleForRow(
        platform::ui::PickerView& picker, long row, long component) override;
    void didSelectRow(platform::ui::PickerView& picker, long row, long component) override;
    void customPickerDoneAction(platform::ui::PickerView& picker) override;

private:
    RealNameFormPickers() = default;

    std::shared_ptr<const KVAreaList> areas_;
    std::shared_ptr<KVCustomPickerView> addressPicker_;
    std::shared_ptr<KVCustomPickerView> occupationPicker_;
    long pIndex_ = 0, cIndex_ = 0, dIndex_ = 0;
};
