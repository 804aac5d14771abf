#pragma once

#include <optional>
#include <string>

// What the last secret-code lookup found: the task order number, absent when the reply had none. One
// per process; only the secret-code operation writes it. Main thread.
class KVRedPaperHomePageDTO {
public:
    static KVRedPaperHomePageDTO& sharedInstance();

    const std::optional<std::string>& strTaskOrderNo() const { return strTaskOrderNo_; }
    void setStrTaskOrderNo(std::optional<std::string> number) { strTaskOrderNo_ = std::move(number); }

private:
    KVRedPaperHomePageDTO() = default;

    std::optional<std::string> strTaskOrderNo_;
};
