#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::script {

// What one evaluation or call gave: the value as a `Value` (objects and arrays through their JSON form,
// undefined and functions as the null object), the value as the text String(value) makes of it (empty
// for undefined and null), or the error text when the script threw or did not compile.
struct EvaluationResult {
    bool ok = false;
    Value value;
    std::string text;
    std::string error;
};

// One script engine context with its own global object. Native code evaluates scripts in it, reads
// and sets global values by dotted path ("document.title"), and puts native functions into it; a native
// function gets its arguments as `Value`s and answers one. A script error never escapes: it comes back
// in the result. Not thread-safe: one thread uses a context.
// The engine is a module loaded with the first context (ScriptEngineModule.h). When it cannot be
// loaded, every evaluation and call fails with the reason as its error, and values read as null.
class ScriptContext {
public:
    using NativeFunction = std::function<Value(const std::vector<Value>& arguments)>;

    ScriptContext();
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    EvaluationResult evaluate(std::string_view script, std::string_view sourceName = "script");
    // As evaluate, for a script that starts at `startingLine` of a larger text (a page's inline script),
    // as an uncaught script error: when it throws, the thrown value itself is handed first to the
    // function at `errorHandlerPath` (a page's error event); what that function throws is dropped. The
    // result still carries the error.
    EvaluationResult evaluateUncaught(std::string_view script, std::string_view sourceName, int startingLine,
        std::string_view errorHandlerPath);
    // Calls the function found at the path with the arguments; `this` is the object holding it.
    EvaluationResult call(std::string_view functionPath, const std::vector<Value>& arguments = {});

    // The value at a dotted path from the global object; the null object when a part is missing.
    Value value(std::string_view path) const;
    bool hasValue(std::string_view path) const;
    // Sets the value at a dotted path, making the missing objects on the way.
    void setValue(std::string_view path, const Value& value);
    // An empty object at the path (kept when one is there).
    void defineObject(std::string_view path);
    // A native function at the path, making the missing objects on the way.
    void defineFunction(std::string_view path, NativeFunction function);

    // Told of the error text of every evaluate or call that ends in an exception its script did not
    // catch (not of evaluateUncaught, whose errors are the page's own); the text stays as exception()
    // until the next one. An empty handler removes it.
    using ExceptionHandler = std::function<void(const std::string& exception)>;
    void setExceptionHandler(ExceptionHandler handler);
    // The error text of the last such exception; empty before any.
    const std::string& exception() const;

    // Text as a script string literal between the given quotes, safe to put into any script text: the
    // quote, the backslash, line ends, other control characters, U+2028/U+2029 and "</" are escaped,
    // so a text without them comes out between the quotes unchanged.
    static std::string quoted(std::string_view text, char quote = '\'');

    // The engine's state, opaque outside the source file.
    struct Engine;

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace platform::script
