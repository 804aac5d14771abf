#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>

class AppsSwitch;

// The server switch list of the launch. Holds the entry named "htmlCache", which switches the web-page
// package cache; absent when the list has no such entry.
class QavSwitchDTO : public CommonDTO {
public:
    QavSwitchDTO();
    ~QavSwitchDTO() override;

    const std::shared_ptr<AppsSwitch>& htmlCacheDto() const { return htmlCacheDto_; }
    void setHtmlCacheDto(std::shared_ptr<AppsSwitch> entry) { htmlCacheDto_ = std::move(entry); }
    // The unfreeze module's switch: "close" sends frozen accounts to the alert instead of the appeal.
    const std::shared_ptr<AppsSwitch>& unfreezeDto() const { return unfreezeDto_; }
    void setUnfreezeDto(std::shared_ptr<AppsSwitch> entry) { unfreezeDto_ = std::move(entry); }

private:
    std::shared_ptr<AppsSwitch> htmlCacheDto_;
    std::shared_ptr<AppsSwitch> unfreezeDto_;
};
