#pragma once

#include <memory>
#include <vector>

class CampusCardUserInfoModel;

// How the campus card table pages ask their frame, the campus card home, for the next screen: a new
// frame of the given type, optionally with the card accounts it shows.
class CampusCardBaseViewDelegate {
public:
    virtual ~CampusCardBaseViewDelegate() = default;
    virtual void pushNavCtrlWithControllerType(long type) = 0;
    virtual void pushNavCtrlWithControllerType(
        long type, const std::vector<std::shared_ptr<CampusCardUserInfoModel>>& data)
        = 0;
};
