#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <vector>

class KVHomeModuleDTO;

// One floor of a page layout: a titled block of module rows. A floor with a title has its
// "toptitledetail" module first. Floors are built only by the assembly rule of a layout document;
// the record's own dictionary reader does nothing.
class KVHomeFloorDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    // The floors of a layout document's "data", in order: "pageCode" records are skipped,
    // "toptitledetail" opens a floor (with a header unless its first tag is named "FloorNoTitle"),
    // other modules with elements join the last floor; modules before the first floor and modules
    // without elements are dropped. Never fails: what it cannot use it leaves out.
    static std::vector<std::shared_ptr<KVHomeFloorDTO>> floorsFromLayout(const platform::Value& document);

    std::vector<std::shared_ptr<KVHomeModuleDTO>> moduleDtoArr;
};
