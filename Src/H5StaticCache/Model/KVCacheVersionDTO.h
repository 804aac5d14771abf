#pragma once

#include <string>

// A package's identifier with a version: a plain record that the package cache keeps for callers that
// name versions; no operation of the cache reads it.
struct KVCacheVersionDTO {
    std::string sourceId;
    std::string version;
};
