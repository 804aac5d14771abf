#include "Tests/Fuzz/FuzzTargets.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "Platform/Foundation/Compression.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Text.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "Src/Application/HotPatch/KVHotPatch.h"
#include "Src/Application/HotPatch/KVHotPatchSettings.h"

#include <string>

// A hot-patch package, opened as the app opens a downloaded one (gunzip, decryption, UTF-8). The first
// byte picks how far the rest gets: as the package itself (mostly stopped by gzip's check), gzipped
// by the target (so the bytes reach the decryption), or encrypted and gzipped by the target (so they
// reach the text check). Opening never crashes; what opens is valid UTF-8, and text the target packed
// itself opens to exactly that text when it is UTF-8, and not at all when it is not.
int fuzzHotPatchPackage(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned mode = data[0] % 3;
    const platform::Data rest(data + 1, data + size);
    platform::Data package;
    if (mode == 0) {
        package = rest;
    } else if (mode == 1) {
        auto packed = platform::Compression::gzip(rest);
        if (!packed)
            return 0;
        package = *packed;
    } else {
        auto cipher
            = CryptoUtil::encryptPBEData(rest, KVHotPatchSettings::password(), KVCryptoSettings::pbeSalt());
        if (!cipher)
            return 0;
        auto packed = platform::Compression::gzip(*cipher);
        if (!packed)
            return 0;
        package = *packed;
    }
    const auto script = KVHotPatch::openPackage(package);
    if (script)
        FUZZ_CHECK(platform::Text::isValidUTF8(*script));
    if (mode == 2) {
        const std::string text = platform::stringFromData(rest);
        const bool utf8 = platform::Text::isValidUTF8(text);
        FUZZ_CHECK(static_cast<bool>(script) == utf8);
        if (script)
            FUZZ_CHECK(*script == text);
    }
    return 0;
}
