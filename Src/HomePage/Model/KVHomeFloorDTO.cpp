/*
 * Groups the flat module list of a layout into floors in a single pass, where a title record opens
 * a floor and later modules are added to the last one opened. Order in the document is therefore
 * what ties a module to its floor: title, A, title, B gives two floors with one further module
 * each.
 */
#include "Src/HomePage/Model/KVHomeFloorDTO.h"

#include "Src/HomePage/Model/KVHomeModuleDTO.h"

void KVHomeFloorDTO::encodeFromDictionary(const platform::Value&) { }

std::vector<std::shared_ptr<KVHomeFloorDTO>> KVHomeFloorDTO::floorsFromLayout(const platform::Value& document)
{
    std::vector<std::shared_ptr<KVHomeFloorDTO>> floors;
    const auto& modules = document["data"];
    if (!modules.isArray())
        return floors;
    for (const auto& entry : modules.arrayItems()) {
        if (!entry.isDictionary())
            continue;
        const std::string code = EncodeStringFromDictionary(entry, "modelFullCode").value_or("");
        if (code == KVHomeModuleDTO::kPageCode)
            continue;
        if (code == KVHomeModuleDTO::kFloorTitleCode) {
            auto floor = std::make_shared<KVHomeFloorDTO>();
            // Only the exact no-title name suppresses the header; a first tag without a name still
            // gets one if the record has elements.
            const auto firstName = EncodeStringFromDictionary(entry["tag"][0], "elementName");
            if (!firstName || *firstName != KVHomeModuleDTO::kNoTitleName) {
                auto header = CommonDTO::dtoFromDic<KVHomeModuleDTO>(entry);
                if (!header->elementInfoArr.empty())
                    floor->moduleDtoArr.push_back(header);
            }
            // The floor is added even without a header, so the modules that follow have somewhere
            // to go.
            floors.push_back(floor);
            continue;
        }
        auto module = CommonDTO::dtoFromDic<KVHomeModuleDTO>(entry);
        // The check on floors also guards back(), which is undefined on an empty vector.
        if (!module->elementInfoArr.empty() && !floors.empty())
            floors.back()->moduleDtoArr.push_back(module);
    }
    return floors;
}
