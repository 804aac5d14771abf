#include "Platform/Script/ScriptContext.h"

#include <JavaScriptCore/JavaScript.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>

namespace platform::script {

namespace {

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

JSValueRef makeScriptValue(JSContextRef ctx, const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return JSValueMakeNull(ctx);
    case Value::Type::Bool:
        return JSValueMakeBoolean(ctx, value.boolValue());
    case Value::Type::Integer:
        return JSValueMakeNumber(ctx, static_cast<double>(value.integerValue()));
    case Value::Type::Double:
        return JSValueMakeNumber(ctx, value.doubleValue());
    case Value::Type::String: {
        ScriptString text(value.string());
        return JSValueMakeString(ctx, text.get());
    }
    default: {
        ScriptString json(value.toJSON());
        JSValueRef made = JSValueMakeFromJSONString(ctx, json.get());
        return made ? made : JSValueMakeNull(ctx);
    }
    }
}

Value readScriptValue(JSContextRef ctx, JSValueRef value)
{
    switch (JSValueGetType(ctx, value)) {
    case kJSTypeBoolean:
        return Value(JSValueToBoolean(ctx, value));
    case kJSTypeNumber: {
        double number = JSValueToNumber(ctx, value, nullptr);
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
            return Value(static_cast<long long>(number));
        return Value(number);
    }
    case kJSTypeString: {
        ScriptString text(JSValueToStringCopy(ctx, value, nullptr));
        return Value(scriptUTF8(text.get()));
    }
    case kJSTypeObject: {
        JSObjectRef object = JSValueToObject(ctx, value, nullptr);
        if (!object || JSObjectIsFunction(ctx, object))
            return Value();
        JSValueRef exception = nullptr;
        ScriptString json(JSValueCreateJSONString(ctx, value, 0, &exception));
        if (exception || !json.get())
            return Value();
        if (auto parsed = Value::fromJSON(scriptUTF8(json.get())))
            return std::move(*parsed);
        return Value();
    }
    default:
        return Value();
    }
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

} // namespace

struct ScriptContext::Engine {
    JSGlobalContextRef ctx = nullptr;
    JSClassRef globalClass = nullptr;
    JSClassRef functionClass = nullptr;
    std::vector<NativeFunction> functions;
    ExceptionHandler exceptionHandler;
    std::string exception;

    EvaluationResult told(EvaluationResult result)
    {
        if (!result.ok) {
            exception = result.error;
            if (exceptionHandler) {
                ExceptionHandler handler = exceptionHandler; // it may replace itself
                handler(result.error);
            }
        }
        return result;
    }
};

namespace {

ScriptContext::Engine* scriptEngineOf(JSContextRef ctx)
{
    return static_cast<ScriptContext::Engine*>(JSObjectGetPrivate(JSContextGetGlobalObject(ctx)));
}

// A native function object's private slot holds its index in the engine's list (no finalizer: the
// list lives as long as the context, so the collector never calls into our objects).
JSValueRef scriptNativeTrampoline(JSContextRef ctx, JSObjectRef function, JSObjectRef /*thisObject*/,
    size_t argumentCount, const JSValueRef arguments[], JSValueRef* exception)
{
    auto* engine = scriptEngineOf(ctx);
    auto index = reinterpret_cast<std::uintptr_t>(JSObjectGetPrivate(function));
    std::string failure = "native function failed";
    if (engine && index < engine->functions.size()) {
        try {
            std::vector<Value> values;
            values.reserve(argumentCount);
            for (std::size_t i = 0; i < argumentCount; ++i)
                values.push_back(readScriptValue(ctx, arguments[i]));
            // Copied: the function may define further functions, which moves the list.
            ScriptContext::NativeFunction native = engine->functions[index];
            Value answer = native(values);
            return makeScriptValue(ctx, answer);
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
        }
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

} // namespace

ScriptContext::ScriptContext()
    : engine_(std::make_unique<Engine>())
{
    JSClassDefinition global = kJSClassDefinitionEmpty;
    global.className = "Window";
    engine_->globalClass = JSClassCreate(&global);
    JSClassDefinition function = kJSClassDefinitionEmpty;
    function.className = "Function";
    function.callAsFunction = scriptNativeTrampoline;
    engine_->functionClass = JSClassCreate(&function);

    engine_->ctx = JSGlobalContextCreate(engine_->globalClass);
    JSObjectRef globalObject = JSContextGetGlobalObject(engine_->ctx);
    JSObjectSetPrivate(globalObject, engine_.get());
    // Pages expect `window` to be the global object.
    setScriptProperty(engine_->ctx, globalObject, "window", globalObject);
}

ScriptContext::~ScriptContext()
{
    JSObjectSetPrivate(JSContextGetGlobalObject(engine_->ctx), nullptr);
    JSGlobalContextRelease(engine_->ctx);
    JSClassRelease(engine_->functionClass);
    JSClassRelease(engine_->globalClass);
}

namespace {

EvaluationResult scriptOutcome(JSContextRef ctx, JSValueRef value, JSValueRef exception)
{
    EvaluationResult result;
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

} // namespace

EvaluationResult ScriptContext::evaluate(std::string_view script, std::string_view sourceName)
{
    JSContextRef ctx = engine_->ctx;
    ScriptString source(script);
    ScriptString name(sourceName);
    JSValueRef exception = nullptr;
    JSValueRef value = JSEvaluateScript(ctx, source.get(), nullptr, name.get(), 1, &exception);
    return engine_->told(scriptOutcome(ctx, value, exception));
}

EvaluationResult ScriptContext::evaluateUncaught(
    std::string_view script, std::string_view sourceName, int startingLine, std::string_view errorHandlerPath)
{
    JSContextRef ctx = engine_->ctx;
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

EvaluationResult ScriptContext::call(std::string_view functionPath, const std::vector<Value>& arguments)
{
    JSContextRef ctx = engine_->ctx;
    EvaluationResult result;
    auto parts = scriptPathParts(functionPath);
    JSObjectRef holder = scriptHolder(ctx, parts, false);
    JSValueRef exception = nullptr;
    JSValueRef found = holder ? scriptProperty(ctx, holder, parts.back(), &exception) : nullptr;
    if (exception)
        return engine_->told(scriptOutcome(ctx, nullptr, exception));
    JSObjectRef function
        = found && JSValueIsObject(ctx, found) ? JSValueToObject(ctx, found, nullptr) : nullptr;
    if (!function || !JSObjectIsFunction(ctx, function)) {
        result.error = "TypeError: " + std::string(functionPath) + " is not a function";
        return engine_->told(std::move(result));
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
    return engine_->told(scriptOutcome(ctx, answer, exception));
}

void ScriptContext::setExceptionHandler(ExceptionHandler handler)
{
    engine_->exceptionHandler = std::move(handler);
}

const std::string& ScriptContext::exception() const
{
    return engine_->exception;
}

Value ScriptContext::value(std::string_view path) const
{
    JSContextRef ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, false);
    if (!holder)
        return Value();
    JSValueRef exception = nullptr;
    JSValueRef found = scriptProperty(ctx, holder, parts.back(), &exception);
    if (exception || !found)
        return Value();
    ScriptProtected held(ctx, found);
    return readScriptValue(ctx, found);
}

bool ScriptContext::hasValue(std::string_view path) const
{
    JSContextRef ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, false);
    if (!holder)
        return false;
    JSValueRef exception = nullptr;
    JSValueRef found = scriptProperty(ctx, holder, parts.back(), &exception);
    return !exception && found && !JSValueIsUndefined(ctx, found);
}

void ScriptContext::setValue(std::string_view path, const Value& value)
{
    JSContextRef ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, true);
    if (!holder)
        return;
    ScriptProtected heldHolder(ctx, holder);
    setScriptProperty(ctx, holder, parts.back(), makeScriptValue(ctx, value));
}

void ScriptContext::defineObject(std::string_view path)
{
    JSContextRef ctx = engine_->ctx;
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

void ScriptContext::defineFunction(std::string_view path, NativeFunction function)
{
    JSContextRef ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    JSObjectRef holder = scriptHolder(ctx, parts, true);
    if (!holder)
        return;
    ScriptProtected heldHolder(ctx, holder);
    engine_->functions.push_back(std::move(function));
    auto index = static_cast<std::uintptr_t>(engine_->functions.size() - 1);
    JSObjectRef native = JSObjectMake(ctx, engine_->functionClass, reinterpret_cast<void*>(index));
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

std::string ScriptContext::quoted(std::string_view text, char quote)
{
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back(quote);
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == static_cast<unsigned char>(quote) || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80
            && (static_cast<unsigned char>(text[i + 2]) == 0xa8
                || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (c == '<' && i + 1 < text.size() && text[i + 1] == '/') {
            out += "<\\/";
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back(quote);
    return out;
}

} // namespace platform::script
