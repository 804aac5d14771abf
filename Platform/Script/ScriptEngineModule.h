#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The script engine (JavaScriptCore) lives in a module of its own, loaded on first use: the engine and
// what it pulls in are the largest part of what the loader binds, and most processes (a --help run,
// a host that finds no patch, most tests) never run a script. Only ScriptContext.cpp loads it; the
// module sees nothing of the platform but what this header declares, so it binds to no program's code.
namespace platform::script::engine {

// A value as it crosses into or out of the engine. Objects and arrays go as their JSON text;
// undefined, functions and what cannot be read come out as Null.
struct Datum {
    enum class Kind { Null, Bool, Number, String, JSON };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text; // the string, or the JSON text
};

// What an evaluation or a call gave: its value, String(value) (empty for undefined and null), or the
// error text.
struct Outcome {
    bool ok = false;
    Datum value;
    std::string text;
    std::string error;
};

// The program's side of a native function: answers the call of its `index`-th function of the
// context made for `owner`; false with the failure's text when it threw. Never throws.
using NativeCall = bool (*)(
    void* owner, std::size_t index, const std::vector<Datum>& arguments, Datum* answer, std::string* failure);

// The module's one table of entry points, checked by its version. A context is opaque to the program.
struct ModuleEntry {
    int version;
    void* (*create)(void* owner, NativeCall native);
    void (*destroy)(void* context);
    Outcome (*evaluate)(
        void* context, std::string_view script, std::string_view sourceName, int startingLine);
    Outcome (*evaluateUncaught)(void* context, std::string_view script, std::string_view sourceName,
        int startingLine, std::string_view errorHandlerPath);
    Outcome (*call)(void* context, std::string_view functionPath, const std::vector<Datum>& arguments);
    Datum (*value)(void* context, std::string_view path);
    bool (*hasValue)(void* context, std::string_view path);
    void (*setValue)(void* context, std::string_view path, const Datum& value);
    void (*defineObject)(void* context, std::string_view path);
    void (*defineFunction)(void* context, std::string_view path, std::size_t index);
};
inline constexpr int kModuleVersion = 1;
inline constexpr const char* kModuleEntryName = "wallet_script_engine_entry";

} // namespace platform::script::engine
