#pragma once

#include "KVCommonLibs/KVBase/View/KVRefreshHeader.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Date;
}
namespace platform::ui {
class Label;
}

// A refresh header with a state text (localized "Pull down to refresh...", "Release to refresh...",
// "loading...") over a last-update text read from user defaults at every state change.
class KVcommonRefreshStateHeader : public KVRefreshHeader {
public:
    using TimeText = std::function<std::string(const std::optional<platform::Date>& date)>;

    const std::shared_ptr<platform::ui::Label>& stateLabel();
    const std::shared_ptr<platform::ui::Label>& lastUpdatedTimeLabel();
    void setTitle(const std::optional<std::string>& title, State state);
    std::optional<std::string> titleForState(State state) const;
    void setLastUpdatedTimeText(TimeText text) { lastUpdatedTimeText_ = std::move(text); }

    void setState(State state) override;
    void setLastUpdatedTimeKey(std::string key) override;

protected:
    friend class KVRefreshHeader;
    KVcommonRefreshStateHeader() = default;
    void prepare() override;
    void placeSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> stateLabel_;
    std::shared_ptr<platform::ui::Label> lastUpdatedTimeLabel_;
    std::map<int, std::string> stateTitles_;
    TimeText lastUpdatedTimeText_;
};
