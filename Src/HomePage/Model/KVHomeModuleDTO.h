#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>
#include <vector>

class KVElementDTO;

// One row of a floor: its kind ("modelFullCode") and its elements. "elementType" says how its tags
// read: 0 text elements, 1 product elements, 2 picture elements (a "cornerimage" entry marks the
// picture before it); any other value reads none.
class KVHomeModuleDTO : public CommonDTO {
public:
    static constexpr const char* kPageCode = "pageCode";
    static constexpr const char* kFloorTitleCode = "toptitledetail";
    static constexpr const char* kNoTitleName = "FloorNoTitle";
    static constexpr const char* kCornerImageFlag = "cornerimage";

    void encodeFromDictionary(const platform::Value& dictionary) override;

    // The cell class that shows a module kind, with the number of elements it needs to be filled;
    // an unknown kind has no cell (an empty row) and needs nothing.
    struct CellKind {
        std::string cellClassName;
        std::size_t minimumElements = 0;
    };
    static CellKind cellKindForCode(const std::string& modelFullCode);

    std::string modelFullCode;
    int elementType = 0;
    std::vector<std::shared_ptr<KVElementDTO>> elementInfoArr;
};
