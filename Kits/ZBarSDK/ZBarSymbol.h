#pragma once

#include <string>

// One code read from a picture: its decoded text and the name of its symbology ("EAN-13",
// "CODE-128", "QR-Code" ...).
class ZBarSymbol {
public:
    ZBarSymbol(std::string typeName, std::string data)
        : typeName_(std::move(typeName))
        , data_(std::move(data))
    {
    }

    const std::string& typeName() const { return typeName_; }
    const std::string& data() const { return data_; }

private:
    std::string typeName_;
    std::string data_;
};
