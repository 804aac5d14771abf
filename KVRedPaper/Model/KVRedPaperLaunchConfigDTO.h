#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

// The launch configuration of the process: the most people of either mode, the most one participant
// pays in whole yuan (the server sends fen), and the opening times of the time mode as minutes
// separated by commas. Zero and empty until a reply arrives; every reply replaces all five. Main thread.
class KVRedPaperLaunchConfigDTO {
public:
    static KVRedPaperLaunchConfigDTO& sharedInstance();

    // Replaces every field from the reply's data: a key it lacks gives 0 or the empty text.
    void fillFromDictionary(const platform::Value& data);

    long timeMaxPerson() const { return timeMaxPerson_; }
    void setTimeMaxPerson(long value) { timeMaxPerson_ = value; }
    long peopleMaxPerson() const { return peopleMaxPerson_; }
    void setPeopleMaxPerson(long value) { peopleMaxPerson_ = value; }
    long peopleMaxMoney() const { return peopleMaxMoney_; }
    void setPeopleMaxMoney(long value) { peopleMaxMoney_ = value; }
    long timeMaxMoney() const { return timeMaxMoney_; }
    void setTimeMaxMoney(long value) { timeMaxMoney_ = value; }
    const std::string& timeOptions() const { return timeOptions_; }
    void setTimeOptions(std::string options) { timeOptions_ = std::move(options); }

    // Back to the empty state (a test's set-up).
    void reset() { *this = KVRedPaperLaunchConfigDTO(); }

private:
    KVRedPaperLaunchConfigDTO() = default;

    long timeMaxPerson_ = 0;
    long peopleMaxPerson_ = 0;
    long peopleMaxMoney_ = 0;
    long timeMaxMoney_ = 0;
    std::string timeOptions_;
};
