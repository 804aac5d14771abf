#pragma once

#include <string>
#include <string_view>

// The slide bar's cipher: triple DES in ECB mode without padding, keyed with the first 24 bytes of the
// key text, over the text's UTF-8 bytes. Operation 0 encrypts, 1 decrypts hexadecimal input. The
// result is upper-case hexadecimal for encryption and the plain bytes for decryption, or the empty
// text when the cipher refuses (input not a multiple of 8, a key shorter than 24 bytes, bad hex).
// Pure; any thread.
std::string ThreeDES_encryptOrDecrypt(std::string_view text, int operation, std::string_view key);
// Two upper-case hexadecimal digits a byte.
std::string ThreeDES_hexStringForData(std::string_view bytes);
