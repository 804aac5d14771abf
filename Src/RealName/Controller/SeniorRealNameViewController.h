#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>
#include <string>

// The senior real-name page, until its certificate-photo road is built: a named page that keeps what
// its opener gave it (the title and whether it was pushed inside a running flow).
class SeniorRealNameViewController : public KVNamedPage {
public:
    static constexpr const char* kClassName = "SeniorRealNameViewController";
    static std::shared_ptr<SeniorRealNameViewController> create(const std::string& title = "高级实名");
    static void registerClass();

    bool isPushType() const { return isPushType_; }
    void setIsPushType(bool pushType) { isPushType_ = pushType; }

protected:
    explicit SeniorRealNameViewController(const std::string& title);

private:
    bool isPushType_ = false;
};
