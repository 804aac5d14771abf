#pragma once

#include <memory>
#include <mutex>

class QavSwitchDTO;

// The application-wide data of the run. Holds the server switch list once the launch's switch-list
// request has answered; never stored on disk, so it is absent before that reply and for the whole run
// when the request fails. Thread-safe: the package update reads it off the main thread.
class GlobalDataCenter {
public:
    static GlobalDataCenter& defaultCenter();

    std::shared_ptr<QavSwitchDTO> qavSwitchDTO() const;
    void setQavSwitchDTO(std::shared_ptr<QavSwitchDTO> switches);

    // The "htmlCache" entry's moduleStatus is "open".
    bool isHtmlCacheOpen() const;

private:
    GlobalDataCenter() = default;

    mutable std::mutex mutex_;
    std::shared_ptr<QavSwitchDTO> qavSwitchDTO_;
};
