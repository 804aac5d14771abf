#pragma once

namespace platform {
class Injector;
}

// The module of the dependency-injection container that binds KVRedPaperControl to
// KVRedPaperProtocol (a new control per request). It registers itself while the program starts, from
// a static object in its source; it has no state.
class KVRedPaperModule {
public:
    static void configure(platform::Injector& binder);
};
