#pragma once

#include "Src/RealName/Model/IdentityInformationDTO.h"

#include <memory>

class IdentityInformationRqestBackDTO;

// A page the identity page goes on to after its check, opened by its class name so that the identity
// page needs no header of the bank-card road: before it is pushed it takes the checked identity, the
// check's reply and the verify mode of the flow. A page uses what it needs of them.
class RealNameIdentityStep {
public:
    virtual ~RealNameIdentityStep() = default;
    virtual void takeIdentity(const IdentityInformationDTO& identity,
        const std::shared_ptr<IdentityInformationRqestBackDTO>& reply, int gotoVerifyMode)
        = 0;
};
