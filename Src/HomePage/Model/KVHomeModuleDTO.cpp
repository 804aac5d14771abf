/*
 * Turns one layout dictionary into typed element objects and maps a module code to the cell that
 * shows it. encodeFromDictionary reads elementType before the "tag" array, because that one number
 * picks the element class for the whole array. cellKindForCode is a separate static lookup that
 * uses nothing decoded here.
 */
#include "Src/HomePage/Model/KVHomeModuleDTO.h"

#include "Src/HomePage/Model/KVElementDTO.h"

#include <map>

void KVHomeModuleDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    modelFullCode = EncodeStringFromDictionary(dictionary, "modelFullCode").value_or("");
    elementType = static_cast<int>(dictionary["elementType"].integerValue());
    const auto& tags = dictionary["tag"];
    if (!tags.isArray())
        return;
    // Elements are appended to what elementInfoArr already holds; nothing here empties it first.
    for (const auto& entry : tags.arrayItems()) {
        if (!entry.isDictionary())
            continue;
        switch (elementType) {
        case 0:
            elementInfoArr.push_back(CommonDTO::dtoFromDic<KVTextElementDTO>(entry));
            break;
        case 1:
            elementInfoArr.push_back(CommonDTO::dtoFromDic<KVProductElementDTO>(entry));
            break;
        case 2: {
            const auto flag = EncodeStringFromDictionary(entry, "productSpecialFlag");
            // A corner entry adds no element of its own: picture, corner, picture gives two
            // elements, the first with its corner set.
            if (flag && *flag == kCornerImageFlag) {
                // A corner entry belongs to the picture before it; first in the list it has none.
                if (!elementInfoArr.empty()) {
                    if (auto picture = std::dynamic_pointer_cast<KVImageElementDTO>(elementInfoArr.back()))
                        picture->encodeCornerImageFromDictionary(entry);
                }
                break;
            }
            elementInfoArr.push_back(CommonDTO::dtoFromDic<KVImageElementDTO>(entry));
            break;
        }
        default:
            // The type is the same for the whole array, so later entries could not match either.
            return;
        }
    }
}

KVHomeModuleDTO::CellKind KVHomeModuleDTO::cellKindForCode(const std::string& modelFullCode)
{
    static const std::map<std::string, CellKind> kinds {
        { "toptitledetail", { "KVFloorHeaderTableViewCell", 1 } },
        { "left1right2_d", { "KVFloor1TableViewCell", 3 } },
        { "l1r1ltextrimg_d", { "KVFloor2TableViewCell", 2 } },
        { "l1r1toptext_d", { "KVFloor3TableViewCell", 2 } },
        { "l1r1topimage_d", { "KVFloor4TableViewCell", 2 } },
        { "l1r1allimage_d", { "KVFloor5TableViewCell", 2 } },
        { "threeimage_d", { "KVThreeImageFloorTableViewCell", 3 } },
        { "l1r2ltextrimg_d", { "KVLTextRTwoImageTableViewCell", 4 } },
        { "l1r1limgrimg_d", { "KVTwoImageTableViewCell", 2 } },
        { "singleimage_m", { "KVSingleIImageTableViewCell", 1 } },
        { "l1r1ltextrtext_d", { "KVLTextRTextTableViewCell", 4 } },
        { "singletextdetail", { "KVSingleTextTableViewCell", 1 } },
    };
    auto found = kinds.find(modelFullCode);
    // The empty CellKind has no class name and a minimum of 0, so an unknown code needs no special
    // case in the minimum check.
    return found == kinds.end() ? CellKind {} : found->second;
}
