// The bar-code reader's module (see CodeReaderModule.h): every call of zbar is here.
#include "Platform/Graphics/CodeReaderModule.h"

#include <zbar.h>

namespace {

using platform::gfx::CodeReading;
using platform::gfx::CodeType;
// zbar declares its C interface inside namespace zbar when compiled as C++.
using namespace zbar;

// A kind not listed becomes Unknown, but its reading is still returned, with zbar's own name for
// it.
CodeType typeOf(zbar_symbol_type_t type)
{
    switch (type) {
    case ZBAR_QRCODE:
        return CodeType::QR;
    case ZBAR_CODE128:
        return CodeType::Code128;
    case ZBAR_EAN13:
        return CodeType::EAN13;
    case ZBAR_EAN8:
        return CodeType::EAN8;
    case ZBAR_UPCA:
        return CodeType::UPCA;
    case ZBAR_CODE39:
        return CodeType::Code39;
    default:
        return CodeType::Unknown;
    }
}

std::vector<CodeReading> read(const unsigned char* grey, int width, int height)
{
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE applies the setting to all symbologies, not to one.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* frame = zbar_image_create();
    // Y800 is plain grey, one byte a pixel, the layout the caller passes in.
    zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(frame, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // With no cleanup handler zbar does not free the pixels: they stay the caller's and must
    // outlive the frame.
    zbar_image_set_data(
        frame, grey, static_cast<unsigned long>(width) * static_cast<unsigned long>(height), nullptr);
    std::vector<CodeReading> readings;
    if (zbar_scan_image(scanner, frame) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(frame); symbol;
             symbol = zbar_symbol_next(symbol)) {
            zbar_symbol_type_t type = zbar_symbol_get_type(symbol);
            CodeReading reading;
            reading.type = typeOf(type);
            reading.typeName = zbar_get_symbol_name(type);
            // Copied by length, so zero bytes inside a code survive, and copied before the frame
            // that owns the symbols is destroyed.
            reading.text.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
            readings.push_back(std::move(reading));
        }
    }
    zbar_image_destroy(frame);
    zbar_image_scanner_destroy(scanner);
    return readings;
}

// Has static storage, so the pointer handed out holds as long as the module stays loaded.
const platform::gfx::code_reader::ModuleEntry kEntry {
    platform::gfx::code_reader::kModuleVersion,
    read,
};

} // namespace

// C linkage and default visibility let dlsym find this by its plain name, which must match
// kModuleEntryName.
extern "C" __attribute__((visibility("default"))) const platform::gfx::code_reader::ModuleEntry*
wallet_code_reader_entry()
{
    return &kEntry;
}
