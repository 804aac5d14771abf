#include "KVCommonLibs/KVBase/Category/UIButton+TouchBlock.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVAdditions.h"
#include "Platform/UI/Button.h"

#include <map>
#include <optional>

namespace {

struct TouchBlockValues {
    std::weak_ptr<platform::ui::View> button;
    KVButtonAction action;
    bool disabled = false;
    std::optional<platform::gfx::Color> savedBackground;
    // The target of the button's kvBtnAction registrations; held here so it lives as long as the
    // button's values, and so each event has at most one registration of it.
    std::shared_ptr<int> target = std::make_shared<int>(0);
};

std::map<const platform::ui::Button*, TouchBlockValues>& values()
{
    static std::map<const platform::ui::Button*, TouchBlockValues> table;
    return table;
}

// The values of a live button; entries of buttons that are gone are dropped on the way.
TouchBlockValues* find(const platform::ui::Button& button)
{
    auto& table = values();
    std::erase_if(table, [](const auto& entry) { return entry.second.button.expired(); });
    auto found = table.find(&button);
    return found == table.end() ? nullptr : &found->second;
}

TouchBlockValues& valuesFor(platform::ui::Button& button)
{
    if (auto existing = find(button))
        return *existing;
    auto& entry = values()[&button];
    entry.button = button.sharedView();
    return entry;
}

} // namespace

void addAction(const std::shared_ptr<platform::ui::Button>& button, KVButtonAction action)
{
    addAction(button, std::move(action), platform::ui::ControlEventTouchUpInside);
}

void addAction(
    const std::shared_ptr<platform::ui::Button>& button, KVButtonAction action, unsigned controlEvents)
{
    if (!button)
        return;
    auto& entry = valuesFor(*button);
    entry.action = std::move(action);
    // Registering the same target and action again for an event does not add a second one: the
    // events asked for get exactly one registration, which runs whatever block is current.
    button->removeTarget(entry.target, controlEvents);
    std::weak_ptr<platform::ui::Button> weak = button;
    button->addTarget(
        entry.target,
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                kvBtnAction(*self);
        },
        controlEvents);
}

void kvBtnAction(platform::ui::Button& button)
{
    auto entry = find(button);
    if (!entry || !entry->action)
        return;
    auto action = entry->action;
    action(button);
}

bool disable(const platform::ui::Button& button)
{
    auto entry = find(button);
    return entry && entry->disabled;
}

void setDisable(platform::ui::Button& button, bool disabled)
{
    if (disabled == disable(button))
        return;
    auto& entry = valuesFor(button);
    entry.disabled = disabled;
    if (disabled) {
        entry.savedBackground = button.backgroundColor();
        button.setEnabled(false);
        button.setBackgroundColor(UIColorKVAdditions::colorWithHexString("e8e8e8"));
        button.layer().setBorderWidth(1);
        button.layer().setBorderColor(*UIColorKVAdditions::colorWithHexString("dddddd"));
    } else {
        button.setEnabled(true);
        button.setBackgroundColor(entry.savedBackground);
        button.layer().setBorderWidth(0);
    }
}
