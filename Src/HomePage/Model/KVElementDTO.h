#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// One element of a floor module: the texts, colour, link and click code its cell shows and reports.
// Values are kept as the layout sent them (no trimming); a text the element never read stays absent.
// Link kinds: 13 no link (the value of an element that was never read), 4 a web link, 100 an app item
// code; anything else (0 for an element read without "linkType") does nothing when tapped.
class KVElementDTO : public CommonDTO {
public:
    static constexpr int kLinkTypeNone = 13;
    static constexpr int kLinkTypeWeb = 4;
    static constexpr int kLinkTypeAppFunction = 100;

    // Reads the base fields of an element object.
    void encodeFromDictionary(const platform::Value& dictionary) override;

    int elementType = 0; // never read from the layout
    int linkType = kLinkTypeNone;
    std::optional<std::string> title; // "elementName"
    std::optional<std::string> subTitle; // "elementDesc"
    std::optional<std::string> thirdTitle; // "productSpecialFlag", picture elements only
    std::optional<std::string> textColorStr; // "color"
    std::optional<std::string> linkContent; // "linkUrl"
    std::optional<std::string> trickPoint; // the click code of a tap
};

// A text element: exactly the base fields.
class KVTextElementDTO : public KVElementDTO { };

// A picture element. Its picture lies on the image host; a corner-mark entry that follows it in the
// layout puts a corner picture on it.
class KVImageElementDTO : public KVElementDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // Turns the element into one that shows the corner picture of the corner entry.
    void encodeCornerImageFromDictionary(const platform::Value& dictionary);

    bool isShowCorner = false;
    std::optional<std::string> imageUrl; // image host + "picUrl"
    std::optional<std::string> cornerImageUrl; // image host + the corner entry's "picUrl"
};

// A product element: reads nothing, every field keeps its creation value; its module still counts it.
class KVProductElementDTO : public KVElementDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;
};
