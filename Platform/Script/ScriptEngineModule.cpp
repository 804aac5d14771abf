// The engine's side of ScriptContext (see ScriptEngineModule.h): every call of JavaScriptCore is here.
#include "Platform/Script/ScriptEngineModule.h"

#include <JavaScriptCore/JavaScript.h>

#include <algorithm>
#include <cstdint>

namespace {

using platform::script::engine::Datum;
using platform::script::engine::NativeCall;
using platform::script::engine::Outcome;

std::vector<std::string> scriptPathParts(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos)
            dot = path.size();
        if (dot > start)
            parts.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// UTF-8 to the engine's UTF-16, byte-exact for valid text (embedded NULs included); a malformed byte
// becomes U+FFFD.
std::u16string scriptUTF16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        }
        std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        char32_t code = length == 4 ? c & 0x07u : length == 3 ? c & 0x0fu : c & 0x1fu;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                valid = false;
            code = (code << 6) | (next & 0x3fu);
        }
        if (valid) {
            // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
            valid = !(length == 3 && code < 0x800) && !(length == 4 && (code < 0x10000 || code > 0x10ffff))
                && !(code >= 0xd800 && code <= 0xdfff);
        }
        if (!valid) {
            out.push_back(u'\ufffd');
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

// An engine string, owned: released when it goes.
class ScriptString {
public:
    explicit ScriptString(std::string_view text)
    {
        std::u16string units = scriptUTF16(text);
        string_ = JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units.data()), units.size());
    }
    explicit ScriptString(JSStringRef adopted)
        : string_(adopted)
    {
    }
    ~ScriptString()
    {
        if (string_)
            JSStringRelease(string_);
    }
    ScriptString(const ScriptString&) = delete;
    ScriptString& operator=(const ScriptString&) = delete;
    JSStringRef get() const { return string_; }

private:
    JSStringRef string_ = nullptr;
};

std::string scriptUTF8(JSStringRef string)
{
    std::string out;
    if (!string)
        return out;
    const JSChar* units = JSStringGetCharactersPtr(string);
    std::size_t count = JSStringGetLength(string);
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t code = units[i];
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < count && units[i + 1] >= 0xdc00
            && units[i + 1] <= 0xdfff) {
            code = 0x10000 + ((code - 0xd800) << 10) + (units[i + 1] - 0xdc00);
            ++i;
        } else if (code >= 0xd800 && code <= 0xdfff) {
            code = 0xfffd; // a lone surrogate has no UTF-8 form
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        }
    }
    return out;
}

// Keeps a value from the collector while native code holds it. The collector scans the machine stack,
// but a sanitizer may move our frames off it, so a value held across further engine calls is protected.
class ScriptProtected {
public:
    ScriptProtected(JSContextRef ctx, JSValueRef value)
        : ctx_(ctx)
        , value_(value)
    {
        if (value_)
            JSValueProtect(ctx_, value_);
    }
    ~ScriptProtected()
    {
        if (value_)
            JSValueUnprotect(ctx_, value_);
    }
    ScriptProtected(const ScriptProtected&) = delete;
    ScriptProtected& operator=(const ScriptProtected&) = delete;

private:
    JSContextRef ctx_;
    JSValueRef value_;
};

JSValueRef makeScriptValue(JSContextRef ctx, const Datum& value)
{
    switch (value.kind) {
    case Datum::Kind::Null:
        return JSValueMakeNull(ctx);
    case Datum::Kind::Bool:
        return JSValueMakeBoolean(ctx, value.boolean);
    case Datum::Kind::Number:
        return JSValueMakeNumber(ctx, value.number);
    case Datum::Kind::String: {
        ScriptString text(value.text);
        return JSValueMakeString(ctx, text.get());
    }
    case Datum::Kind::JSON:
        break;
    }
    ScriptString json(value.text);
    JSValueRef made = JSValueMakeFromJSONString(ctx, json.get());
    return made ? made : JSValueMakeNull(ctx);
}

Datum readScriptValue(JSContextRef ctx, JSValueRef value)
{
    Datum datum;
    switch (JSValueGetType(ctx, value)) {
    case kJSTypeBoolean:
        datum.kind = Datum::Kind::Bool;
        datum.boolean = JSValueToBoolean(ctx, value);
        break;
    case kJSTypeNumber:
        datum.kind = Datum::Kind::Number;
        datum.number = JSValueToNumber(ctx, value, nullptr);
        break;
    case kJSTypeString: {
        ScriptString text(JSValueToStringCopy(ctx, value, nullptr));
        datum.kind = Datum::Kind::String;
        datum.text = scriptUTF8(text.get());
        break;
    }
    case kJSTypeObject: {
        JSObjectRef object = JSValueToObject(ctx, value, nullptr);
        if (!object || JSObjectIsFunction(ctx, object))
            break;
        JSValueRef exception = nullptr;
        ScriptString json(JSValueCreateJSONString(ctx, value, 0, &exception));
        if (exception || !json.get())
            break;
        datum.kind = Datum::Kind::JSON;
        datum.text = scriptUTF8(json.get());
        break;
    }
    default:
        break;
    }
    return datum;
}

// String(value); empty for undefined, null and a value whose conversion throws.
std::string scriptText(JSContextRef ctx, JSValueRef value)
{
    if (!value || JSValueIsUndefined(ctx, value) || JSValueIsNull(ctx, value))
        return {};
    JSValueRef exception = nullptr;
    ScriptString text(JSValueToStringCopy(ctx, value, &exception));
    if (exception)
        return {};
    return scriptUTF8(text.get());
}

std::string scriptErrorText(JSContextRef ctx, JSValueRef error)
{
    ScriptProtected held(ctx, error);
    std::string text = scriptText(ctx, error);
    return text.empty() ? std::string("Error") : text;
}

JSValueRef scriptProperty(
    JSContextRef ctx, JSObjectRef object, const std::string& name, JSValueRef* exception)
{
    ScriptString key(name);
    return JSObjectGetProperty(ctx, object, key.get(), exception);
}

void setScriptProperty(JSContextRef ctx, JSObjectRef object, const std::string& name, JSValueRef value)
{
    ScriptString key(name);
    JSValueRef exception = nullptr;
    JSObjectSetProperty(ctx, object, key.get(), value, kJSPropertyAttributeNone, &exception);
}

struct Context {
    JSGlobalContextRef ctx = nullptr;
    JSClassRef globalClass = nullptr;
    JSClassRef functionClass = nullptr;
    void* owner = nullptr;
    NativeCall native = nullptr;
};

Context* contextOf(JSContextRef ctx)
{
    return static_cast<Context*>(JSObjectGetPrivate(JSContextGetGlobalObject(ctx)));
}

// A native function object's private slot holds its index in the owner's list (no finalizer: the
// list lives as long as the context, so the collector never calls into the program's objects).
JSValueRef scriptNativeTrampoline(JSContextRef ctx, JSObjectRef function, JSObjectRef /*thisObject*/,
    size_t argumentCount, const JSValueRef arguments[], JSValueRef* exception)
{
    auto* context = contextOf(ctx);
    auto index = reinterpret_cast<std::uintptr_t>(JSObjectGetPrivate(function));
    std::string failure = "native function failed";
    if (context && context->native) {
        std::vector<Datum> values;
        values.reserve(argumentCount);
        for (std::size_t i = 0; i < argumentCount; ++i)
            values.push_back(readScriptValue(ctx, arguments[i]));
        Datum answer;
        if (context->native(context->owner, index, values, &answer, &failure))
            return makeScriptValue(ctx, answer);
    }
    ScriptString message(failure);
    JSValueRef messageValue = JSValueMakeString(ctx, message.get());
    *exception = JSObjectMakeError(ctx, 1, &messageValue, nullptr);
    return JSValueMakeUndefined(ctx);
}

// The object holding the last part of the path (making missing objects when asked); null when the
// way is not there.
JSObjectRef scriptHolder(JSContextRef ctx, const std::vector<std::string>& parts, bool make)
{
    if (parts.empty())
        return nullptr;
    JSObjectRef holder = JSContextGetGlobalObject(ctx);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        JSValueRef exception = nullptr;
        JSValueRef next = scriptProperty(ctx, holder, parts[i], &exception);
        if (!exception && next && JSValueIsObject(ctx, next)) {
            holder = JSValueToObject(ctx, next, nullptr);
            continue;
        }
        if (!make)
            return nullptr;
        JSObjectRef made = JSObjectMake(ctx, nullptr, nullptr);
        setScriptProperty(ctx, holder, parts[i], made);
        holder = made;
    }
    return holder;
}

Outcome scriptOutcome(JSContextRef ctx, JSValueRef value, JSValueRef exception)
{
    Outcome result;
    if (exception || !value) {
        result.error = exception ? scriptErrorText(ctx, exception) : std::string("Error");
        return result;
    }
    ScriptProtected held(ctx, value);
    result.ok = true;
    result.value = readScriptValue(ctx, value);
    result.text = scriptText(ctx, value);
    return result;
}

JSContextRef engineOf(void* context)
{
    return static_cast<Context*>(context)->ctx;
}

void* create(void* owner, NativeCall native)
{
    auto* context = new Context;
    context->owner = owner;
    context->native = native;
    JSClassDefinition global = kJSClassDefinitionEmpty;
    global.className = "Window";
    context->globalClass = JSClassCreate(&global);
    JSClassDefinition function = kJSClassDefinitionEmpty;
    function.className = "Function";
    function.callAsFunction = scriptNativeTrampoline;
    context->functionClass = JSClassCreate(&function);

    context->ctx = JSGlobalContextCreate(context->globalClass);
    JSObjectRef globalObject = JSContextGetGlobalObject(context->ctx);
    JSObjectSetPrivate(globalObject, context);
    // Pages expect `window` to be the global object.
    setScriptProperty(context->ctx, globalObject, "window", globalObject);
    return context;
}

void destroy(void* opaque)
{
    auto* context = static_cast<Context*>(opaque);
    JSObjectSetPrivate(JSContextGetGlobalObject(context->ctx), nullptr);
    JSGlobalContextRelease(context->ctx);
    JSClassRelease(context->functionClass);
    JSClassRelease(context->globalClass);
    delete context;
}

Outcome evaluate(void* context, std::string_view script, std::string_view sourceName, int startingLine)
{
    JSContextRef ctx = engineOf(context);
    ScriptString source(script);
    ScriptString name(sourceName);
    JSValueRef exception = nullptr;
    JSValueRef value
        = JSEvaluateScript(ctx, source.get(), nullptr, name.get(), std::max(1, startingLine), &exception);
    return scriptOutcome(ctx, value, exception);
}

Outcome evaluateUncaught(void* context, std::string_view script, std::string_view sourceName,
    int startingLine, std::string_view errorHandlerPath)
{
    JSContextRef ctx = engineOf(context);
    ScriptString source(script);
    ScriptString name(sourceName);
    JSValueRef exception = nullptr;
    JSValueRef value
        = JSEvaluateScript(ctx, source.get(), nullptr, name.get(), std::max(1, startingLine), &exception);
    if (exception) {
        ScriptProtected heldException(ctx, exception);
        auto parts = scriptPathParts(errorHandlerPath);
        JSObjectRef holder = scriptHolder(ctx, parts, false);
        JSValueRef lookupException = nullptr;
        JSValueRef found = holder ? scriptProperty(ctx, holder, parts.back(), &lookupException) : nullptr;
        JSObjectRef handler = !lookupException && found && JSValueIsObject(ctx, found)
            ? JSValueToObject(ctx, found, nullptr)
            : nullptr;
        if (handler && JSObjectIsFunction(ctx, handler)) {
            ScriptProtected heldHandler(ctx, handler);
            JSValueRef dropped = nullptr;
            JSObjectCallAsFunction(ctx, handler, holder, 1, &exception, &dropped);
        }
    }
    return scriptOutcome(ctx, value, exception);
}

Outcome call(void* context, std::string_view functionPath, const std::vector<Datum>& arguments)
{
    JSContextRef ctx = engineOf(context);
    Outcome result;
    auto parts = scriptPathParts(functionPath);
    JSObjectRef holder = scriptHolder(ctx, parts, false);
    JSValueRef exception = nullptr;
    JSValueRef found = holder ? scriptProperty(ctx, holder, parts.back(), &exception) : nullptr;
    if (exception)
        return scriptOutcome(ctx, nullptr, exception);
    JSObjectRef function
        = found && JSValueIsObject(ctx, found) ? JSValueToObject(ctx, found, nullptr) : nullptr;
    if (!function || !JSObjectIsFunction(ctx, function)) {
        result.error = "TypeError: " + std::string(functionPath) + " is not a function";
        return result;
    }
    ScriptProtected heldHolder(ctx, holder);
    ScriptProtected heldFunction(ctx, function);
    std::vector<JSValueRef> values;
    values.reserve(arguments.size());
    for (const auto& argument : arguments) {
        values.push_back(makeScriptValue(ctx, argument));
        JSValueProtect(ctx, values.back());
    }
    JSValueRef answer
        = JSObjectCallAsFunction(ctx, function, holder, values.size(), values.data(), &exception);
    for (JSValueRef value : values)
        JSValueUnprotect(ctx, value);
    return scriptOutcome(ctx, answer, exception);
}

Datum value(void* context, std::string_view path)
{
    JSContextRef ctx = engineOf(context);
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, false);
    if (!holder)
        return {};
    JSValueRef exception = nullptr;
    JSValueRef found = scriptProperty(ctx, holder, parts.back(), &exception);
    if (exception || !found)
        return {};
    ScriptProtected held(ctx, found);
    return readScriptValue(ctx, found);
}

bool hasValue(void* context, std::string_view path)
{
    JSContextRef ctx = engineOf(context);
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, false);
    if (!holder)
        return false;
    JSValueRef exception = nullptr;
    JSValueRef found = scriptProperty(ctx, holder, parts.back(), &exception);
    return !exception && found && !JSValueIsUndefined(ctx, found);
}

void setValue(void* context, std::string_view path, const Datum& value)
{
    JSContextRef ctx = engineOf(context);
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, true);
    if (!holder)
        return;
    ScriptProtected heldHolder(ctx, holder);
    setScriptProperty(ctx, holder, parts.back(), makeScriptValue(ctx, value));
}

void defineObject(void* context, std::string_view path)
{
    JSContextRef ctx = engineOf(context);
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, true);
    if (!holder)
        return;
    ScriptProtected heldHolder(ctx, holder);
    JSValueRef exception = nullptr;
    JSValueRef present = scriptProperty(ctx, holder, parts.back(), &exception);
    if (!exception && present && JSValueIsObject(ctx, present))
        return;
    setScriptProperty(ctx, holder, parts.back(), JSObjectMake(ctx, nullptr, nullptr));
}

void defineFunction(void* opaque, std::string_view path, std::size_t index)
{
    auto* context = static_cast<Context*>(opaque);
    JSContextRef ctx = context->ctx;
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, true);
    if (!holder)
        return;
    ScriptProtected heldHolder(ctx, holder);
    JSObjectRef native = JSObjectMake(
        ctx, context->functionClass, reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)));
    ScriptProtected heldNative(ctx, native);
    // Scripts call apply, call and bind on native functions as on their own.
    JSObjectRef functionPrototype = nullptr;
    JSValueRef exception = nullptr;
    JSValueRef functionConstructor
        = scriptProperty(ctx, JSContextGetGlobalObject(ctx), "Function", &exception);
    if (!exception && functionConstructor && JSValueIsObject(ctx, functionConstructor)) {
        JSValueRef prototype = scriptProperty(
            ctx, JSValueToObject(ctx, functionConstructor, nullptr), "prototype", &exception);
        if (!exception && prototype && JSValueIsObject(ctx, prototype))
            functionPrototype = JSValueToObject(ctx, prototype, nullptr);
    }
    if (functionPrototype)
        JSObjectSetPrototype(ctx, native, functionPrototype);
    setScriptProperty(ctx, holder, parts.back(), native);
}

const platform::script::engine::ModuleEntry kEntry {
    platform::script::engine::kModuleVersion,
    create,
    destroy,
    evaluate,
    evaluateUncaught,
    call,
    value,
    hasValue,
    setValue,
    defineObject,
    defineFunction,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const platform::script::engine::ModuleEntry*
wallet_script_engine_entry()
{
    return &kEntry;
}
