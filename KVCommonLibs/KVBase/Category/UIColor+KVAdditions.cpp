/*
 * Turns packed numbers, hexadecimal texts and CSS colour names into opaque colours, and supplies a
 * few fixed ones. Both text readers end in the same packed-number conversion, so they differ only
 * in how they find the number. A text that yields no number gives no value, which callers must
 * test before using the colour. The name reader searches one long constant string, so its matching
 * depends on that string's exact punctuation.
 */
#include "KVCommonLibs/KVBase/Category/UIColor+KVAdditions.h"

#include <cctype>
#include <cstdio>

// Each channel is shifted down, masked to a byte and divided by 255, so 0xe8e8e8 gives 232 / 255,
// about 0.91, three times. The mask also drops anything above bit 23, so a text with eight digits
// loses its first two.
platform::gfx::Color UIColorKVAdditions::colorWithRGBHex(std::uint32_t hex)
{
    return { ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, 1.0 };
}

std::optional<platform::gfx::Color> UIColorKVAdditions::colorWithHexString(const std::string& text)
{
    // The platform's hexadecimal scanner: white space, an optional 0x, then digits; saturates at 32 bits.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // The prefix is skipped only when a hexadecimal digit follows it. In "0xg" the 0 is therefore
    // read as a plain digit, and the result is black rather than no colour.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        i += 2;
    unsigned long long value = 0;
    std::size_t digits = 0;
    // Reading stops at the first other character and ignores the rest. Short texts are not
    // expanded: "fff" is 0x000fff, so red is 0, green 15 and blue 255.
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int d = c <= '9' ? c - '0' : c - 'a' + 10;
        value = value * 16 + static_cast<unsigned>(d);
        if (value > 0xFFFFFFFFull)
            value = 0x1FFFFFFFFull; // stays above 32 bits however many digits follow
    }
    // A "#" at the front stops the loop at once, so "#e8e8e8" ends here without a colour.
    if (digits == 0)
        return std::nullopt;
    // Too large a number becomes all ones, which converts to white.
    std::uint32_t hex = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
    return colorWithRGBHex(hex);
}

const std::string& UIColorKVAdditions::cssColorTable()
{
    // Adjacent literals join with nothing between them, so an entry may run across two. Each
    // entry, the first included, needs its leading comma, because the lookup searches for it.
    static const std::string table
        = ",aliceblue#f0f8ff,antiquewhite#faebd7,aqua#00ffff,aquamarine#7fffd4,azure#f0ffff,beige#f5f5dc,"
          "bisque"
          "#ffe4c4,black#000000,blanchedalmond#ffebcd,blue#0000ff,blueviolet#8a2be2,brown#a52a2a,burlywood#"
          "deb8"
          "87,cadetblue#5f9ea0,chartreuse#7fff00,chocolate#d2691e,coral#ff7f50,cornflowerblue#6495ed,"
          "cornsilk#f"
          "ff8dc,crimson#dc143c,cyan#00ffff,darkblue#00008b,darkcyan#008b8b,darkgoldenrod#b8860b,darkgray#"
          "a9a9a"
          "9,darkgreen#006400,darkgrey#a9a9a9,darkkhaki#bdb76b,darkmagenta#8b008b,darkolivegreen#556b2f,"
          "darkora"
          "nge#ff8c00,darkorchid#9932cc,darkred#8b0000,darksalmon#e9967a,darkseagreen#8fbc8f,darkslateblue#"
          "483d"
          "8b,darkslategray#2f4f4f,darkslategrey#2f4f4f,darkturquoise#00ced1,darkviolet#9400d3,deeppink#"
          "ff1493,"
          "deepskyblue#00bfff,dimgray#696969,dimgrey#696969,dodgerblue#1e90ff,firebrick#b22222,floralwhite#"
          "fffa"
          "f0,forestgreen#228b22,fuchsia#ff00ff,gainsboro#dcdcdc,ghostwhite#f8f8ff,gold#ffd700,goldenrod#"
          "daa520"
          ",gray#808080,green#008000,greenyellow#adff2f,grey#808080,honeydew#f0fff0,hotpink#ff69b4,indianred#"
          "cd"
          "5c5c,indigo#4b0082,ivory#fffff0,khaki#f0e68c,lavender#e6e6fa,lavenderblush#fff0f5,lawngreen#"
          "7cfc00,l"
          "emonchiffon#fffacd,lightblue#add8e6,lightcoral#f08080,lightcyan#e0ffff,lightgoldenrodyellow#"
          "fafad2,l"
          "ightgray#d3d3d3,lightgreen#90ee90,lightgrey#d3d3d3,lightpink#ffb6c1,lightsalmon#ffa07a,"
          "lightseagreen"
          "#20b2aa,lightskyblue#87cefa,lightslategray#778899,lightslategrey#778899,lightsteelblue#b0c4de,"
          "lighty"
          "ellow#ffffe0,lime#00ff00,limegreen#32cd32,linen#faf0e6,magenta#ff00ff,maroon#800000,"
          "mediumaquamarine"
          "#66cdaa,mediumblue#0000cd,mediumorchid#ba55d3,mediumpurple#9370db,mediumseagreen#3cb371,"
          "mediumslateb"
          "lue#7b68ee,mediumspringgreen#00fa9a,mediumturquoise#48d1cc,mediumvioletred#c71585,midnightblue#"
          "19197"
          "0,mintcream#f5fffa,mistyrose#ffe4e1,moccasin#ffe4b5,navajowhite#ffdead,navy#000080,oldlace#fdf5e6,"
          "ol"
          "ive#808000,olivedrab#6b8e23,orange#ffa500,orangered#ff4500,orchid#da70d6,palegoldenrod#eee8aa,"
          "palegr"
          "een#98fb98,paleturquoise#afeeee,palevioletred#db7093,papayawhip#ffefd5,peachpuff#ffdab9,peru#"
          "cd853f,"
          "pink#ffc0cb,plum#dda0dd,powderblue#b0e0e6,purple#800080,red#ff0000,rosybrown#bc8f8f,royalblue#"
          "4169e1"
          ",saddlebrown#8b4513,salmon#fa8072,sandybrown#f4a460,seagreen#2e8b57,seashell#fff5ee,sienna#a0522d,"
          "si"
          "lver#c0c0c0,skyblue#87ceeb,slateblue#6a5acd,slategray#708090,slategrey#708090,snow#fffafa,"
          "springgree"
          "n#00ff7f,steelblue#4682b4,tan#d2b48c,teal#008080,thistle#d8bfd8,tomato#ff6347,turquoise#40e0d0,"
          "viole"
          "t#ee82ee,wheat#f5deb3,white#ffffff,whitesmoke#f5f5f5,yellow#ffff00,yellowgreen#9acd32";
    return table;
}

std::optional<platform::gfx::Color> UIColorKVAdditions::colorWithCssName(const std::string& name)
{
    // The comma and "#" tie the search to a whole name: ",red#" cannot match inside "darkred" or
    // "orangered". An empty name searches for ",#", which no entry contains.
    const std::string key = "," + name + "#";
    const std::string& table = cssColorTable();
    auto at = table.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    unsigned hex = 0;
    // Scanning starts just after the "#" and stops at the next entry's comma or the string's end,
    // so "red" reads ff0000 and gives (1, 0, 0, 1).
    if (std::sscanf(table.c_str() + at + key.size(), "%x", &hex) != 1)
        return std::nullopt;
    return colorWithRGBHex(hex);
}

platform::gfx::Color UIColorKVAdditions::uiviewBackGroundColor()
{
    return { 233 / 255.0, 231 / 255.0, 214 / 255.0, 1 };
}
platform::gfx::Color UIColorKVAdditions::navTintColor()
{
    return { 61 / 255.0, 102 / 255.0, 194 / 255.0, 1 };
}
platform::gfx::Color UIColorKVAdditions::skyBlueColor()
{
    return { 53 / 255.0, 79 / 255.0, 138 / 255.0, 1 };
}
platform::gfx::Color UIColorKVAdditions::darkRedColor()
{
    return { 176 / 255.0, 44 / 255.0, 44 / 255.0, 1 };
}
platform::gfx::Color UIColorKVAdditions::darkBlueColor()
{
    return { 30 / 255.0, 90 / 255.0, 164 / 255.0, 1 };
}
