#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>

class IdentityInformationRqestBackDTO;

// The association pages, until the association road is built: named pages that keep what the
// identity page handed them (the reply record and the flow mode).
class RelatedVerifyViewController : public KVNamedPage {
public:
    static std::shared_ptr<RelatedVerifyViewController> create();
    const std::shared_ptr<IdentityInformationRqestBackDTO>& relatedVerifyDto() const { return dto_; }
    void setRelatedVerifyDto(std::shared_ptr<IdentityInformationRqestBackDTO> dto) { dto_ = std::move(dto); }
    int gotoVerifyMode() const { return mode_; }
    void setGotoVerifyMode(int mode) { mode_ = mode; }

protected:
    RelatedVerifyViewController();

private:
    std::shared_ptr<IdentityInformationRqestBackDTO> dto_;
    int mode_ = 0;
};

class RelatedVerifyFailViewController : public KVNamedPage {
public:
    static std::shared_ptr<RelatedVerifyFailViewController> create();

protected:
    RelatedVerifyFailViewController();
};

class MainAuthUserNoBoundPhoneViewController : public KVNamedPage {
public:
    static std::shared_ptr<MainAuthUserNoBoundPhoneViewController> create();
    const std::shared_ptr<IdentityInformationRqestBackDTO>& relatedVerifyDto() const { return dto_; }
    void setRelatedVerifyDto(std::shared_ptr<IdentityInformationRqestBackDTO> dto) { dto_ = std::move(dto); }

protected:
    MainAuthUserNoBoundPhoneViewController();

private:
    std::shared_ptr<IdentityInformationRqestBackDTO> dto_;
};
