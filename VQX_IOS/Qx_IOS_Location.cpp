/*
 * Prints and archives the three place texts by one field table, shared by both directions of the
 * coder.
 */
#include "VQX_IOS/Qx_IOS_Location.h"

const Qx_Pf_Info::TextFields<Qx_IOS_Location>& Qx_IOS_Location::fields()
{
    static const TextFields<Qx_IOS_Location> list {
        { "city", &Qx_IOS_Location::city_ },
        { "province", &Qx_IOS_Location::province_ },
        { "currentCoordinate2D", &Qx_IOS_Location::currentCoordinate2D_ },
    };
    return list;
}

std::string Qx_IOS_Location::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_IOS_Location::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_IOS_Location::initWithCoder(const platform::Value::Dictionary& coder)
{
    // The base restores its part before the place texts are read, in the same order as encoding.
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
