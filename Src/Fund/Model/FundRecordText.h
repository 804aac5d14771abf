#pragma once

// A text property of the fund records: `name()` and `setName(text)`.
#define FUND_RECORD_TEXT(name, setter)                                                                       \
public:                                                                                                      \
    const std::string& name() const                                                                          \
    {                                                                                                        \
        return name##_;                                                                                      \
    }                                                                                                        \
    void setter(std::string value)                                                                           \
    {                                                                                                        \
        name##_ = std::move(value);                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    std::string name##_;
