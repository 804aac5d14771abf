#pragma once

#include <string>

// The folders under the app's Documents folder that hold the RSA key files and the gesture-lock store.

// <Documents>/.openssl_rsa, made (owner-only, 0700) when missing; an existing folder is tightened to
// owner-only too, since it holds key files.
std::string KVRSAKeyDirectoryPath();

// <Documents>/KVPass (not made here; the gesture-lock store makes it).
std::string KVPassDirectoryPath();
