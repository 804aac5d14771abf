/*
 * Fills an app item from its reply entry; the key "appFunction" goes to appFunctionCode, while the
 * member appFunction is left untouched here, so take care not to mix them up.
 */
#include "Src/HomePage/Model/KVHomeItemDTO.h"

void KVHomeItemDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "appFunction", appFunctionCode);
    readString(dictionary, "appFunctionName", appFunctionName);
    readString(dictionary, "imgWord", detailTitle);
    readString(dictionary, "appPicUrl", iconImageUrlStr);
    readString(dictionary, "signUrl", cornerImageUrlStr);
    readString(dictionary, "url", contentUrlStr);
    readString(dictionary, "joinType", joinType);
    readString(dictionary, "closeable", closeable);
}
