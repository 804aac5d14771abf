#include "Platform/Script/ScriptContext.h"

#include <duktape.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform::script {

namespace {

constexpr const char* kContextKey = "platformScriptContext";
constexpr const char* kFunctionIndexKey = DUK_HIDDEN_SYMBOL("nativeIndex");

void scriptFatal(void* /*udata*/, const char* message)
{
    // Only reached for an error outside any protected call, which this file never makes.
    std::fprintf(stderr, "script engine fatal error: %s\n", message ? message : "");
    std::abort();
}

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

duk_ret_t scriptEncodeJSON(duk_context* ctx, void* /*udata*/)
{
    duk_json_encode(ctx, -1);
    return 1;
}

duk_ret_t scriptDecodeJSON(duk_context* ctx, void* /*udata*/)
{
    duk_json_decode(ctx, -1);
    return 1;
}

duk_ret_t scriptToText(duk_context* ctx, void* /*udata*/)
{
    duk_to_string(ctx, -1);
    return 1;
}

void pushScriptValue(duk_context* ctx, const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
        duk_push_null(ctx);
        return;
    case Value::Type::Bool:
        duk_push_boolean(ctx, value.boolValue());
        return;
    case Value::Type::Integer:
        duk_push_number(ctx, static_cast<double>(value.integerValue()));
        return;
    case Value::Type::Double:
        duk_push_number(ctx, value.doubleValue());
        return;
    case Value::Type::String:
        duk_push_lstring(ctx, value.string().data(), value.string().size());
        return;
    default: {
        std::string json = value.toJSON();
        duk_push_lstring(ctx, json.data(), json.size());
        if (duk_safe_call(ctx, scriptDecodeJSON, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
            duk_pop(ctx);
            duk_push_null(ctx);
        }
        return;
    }
    }
}

// The value at `index` (left on the stack).
Value readScriptValue(duk_context* ctx, duk_idx_t index)
{
    index = duk_normalize_index(ctx, index);
    switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_BOOLEAN:
        return Value(static_cast<bool>(duk_get_boolean(ctx, index)));
    case DUK_TYPE_NUMBER: {
        double number = duk_get_number(ctx, index);
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
            return Value(static_cast<long long>(number));
        return Value(number);
    }
    case DUK_TYPE_STRING: {
        duk_size_t length = 0;
        const char* text = duk_get_lstring(ctx, index, &length);
        return Value(std::string(text, length));
    }
    case DUK_TYPE_OBJECT: {
        if (duk_is_function(ctx, index))
            return Value();
        duk_dup(ctx, index);
        Value result;
        if (duk_safe_call(ctx, scriptEncodeJSON, nullptr, 1, 1) == DUK_EXEC_SUCCESS
            && duk_is_string(ctx, -1)) {
            duk_size_t length = 0;
            const char* text = duk_get_lstring(ctx, -1, &length);
            if (auto parsed = Value::fromJSON(std::string_view(text, length)))
                result = std::move(*parsed);
        }
        duk_pop(ctx);
        return result;
    }
    default:
        return Value();
    }
}

std::string scriptText(duk_context* ctx, duk_idx_t index)
{
    if (duk_is_undefined(ctx, index) || duk_is_null(ctx, index))
        return {};
    duk_dup(ctx, index);
    std::string text;
    if (duk_safe_call(ctx, scriptToText, nullptr, 1, 1) == DUK_EXEC_SUCCESS) {
        duk_size_t length = 0;
        const char* chars = duk_get_lstring(ctx, -1, &length);
        if (chars)
            text.assign(chars, length);
    }
    duk_pop(ctx);
    return text;
}

std::string scriptErrorText(duk_context* ctx, duk_idx_t index)
{
    std::string text = scriptText(ctx, index);
    return text.empty() ? std::string("Error") : text;
}

} // namespace

struct ScriptContext::Engine {
    duk_context* ctx = nullptr;
    std::vector<NativeFunction> functions;
};

namespace {

ScriptContext::Engine* scriptEngineOf(duk_context* ctx)
{
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, kContextKey);
    auto* engine = static_cast<ScriptContext::Engine*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return engine;
}

// Runs the native function of the current call and pushes its answer; false when it could not run.
// Every C++ object lives inside this frame, so the engine's error unwinding never crosses one.
bool runScriptNative(duk_context* ctx)
{
    auto* engine = scriptEngineOf(ctx);
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, kFunctionIndexKey);
    auto index = static_cast<std::size_t>(duk_get_uint(ctx, -1));
    duk_pop_2(ctx);
    if (!engine || index >= engine->functions.size())
        return false;
    try {
        duk_idx_t count = duk_get_top(ctx);
        std::vector<Value> arguments;
        arguments.reserve(static_cast<std::size_t>(count));
        for (duk_idx_t i = 0; i < count; ++i)
            arguments.push_back(readScriptValue(ctx, i));
        // Copied: the function may define further functions, which moves the vector.
        ScriptContext::NativeFunction function = engine->functions[index];
        Value answer = function(arguments);
        pushScriptValue(ctx, answer);
        return true;
    } catch (...) {
        return false;
    }
}

duk_ret_t scriptNativeTrampoline(duk_context* ctx)
{
    if (!runScriptNative(ctx))
        return DUK_RET_ERROR;
    return 1;
}

// Pushes the object holding the last part of the path (making missing objects when asked) and
// answers that part; false (nothing pushed) when the way is not there.
bool pushScriptHolder(duk_context* ctx, const std::vector<std::string>& parts, bool make)
{
    if (parts.empty())
        return false;
    duk_push_global_object(ctx);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        duk_get_prop_string(ctx, -1, parts[i].c_str());
        if (!duk_is_object(ctx, -1)) {
            duk_pop(ctx);
            if (!make) {
                duk_pop(ctx);
                return false;
            }
            duk_push_object(ctx);
            duk_dup_top(ctx);
            duk_put_prop_string(ctx, -3, parts[i].c_str());
        }
        duk_remove(ctx, -2);
    }
    return true;
}

} // namespace

ScriptContext::ScriptContext()
    : engine_(std::make_unique<Engine>())
{
    engine_->ctx = duk_create_heap(nullptr, nullptr, nullptr, nullptr, scriptFatal);
    duk_push_global_stash(engine_->ctx);
    duk_push_pointer(engine_->ctx, engine_.get());
    duk_put_prop_string(engine_->ctx, -2, kContextKey);
    duk_pop(engine_->ctx);
    // Pages expect `window` to be the global object.
    duk_push_global_object(engine_->ctx);
    duk_push_global_object(engine_->ctx);
    duk_put_prop_string(engine_->ctx, -2, "window");
    duk_pop(engine_->ctx);
}

ScriptContext::~ScriptContext()
{
    if (engine_->ctx)
        duk_destroy_heap(engine_->ctx);
}

EvaluationResult ScriptContext::evaluate(std::string_view script, std::string_view sourceName)
{
    duk_context* ctx = engine_->ctx;
    EvaluationResult result;
    duk_push_lstring(ctx, sourceName.data(), sourceName.size());
    if (duk_pcompile_lstring_filename(ctx, DUK_COMPILE_EVAL, script.data(), script.size()) != 0) {
        result.error = scriptErrorText(ctx, -1);
        duk_pop(ctx);
        return result;
    }
    if (duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS) {
        result.error = scriptErrorText(ctx, -1);
        duk_pop(ctx);
        return result;
    }
    result.ok = true;
    result.value = readScriptValue(ctx, -1);
    result.text = scriptText(ctx, -1);
    duk_pop(ctx);
    return result;
}

EvaluationResult ScriptContext::call(std::string_view functionPath, const std::vector<Value>& arguments)
{
    duk_context* ctx = engine_->ctx;
    EvaluationResult result;
    auto parts = scriptPathParts(functionPath);
    if (!pushScriptHolder(ctx, parts, false)) {
        result.error = "TypeError: " + std::string(functionPath) + " is not a function";
        return result;
    }
    duk_get_prop_string(ctx, -1, parts.back().c_str());
    if (!duk_is_function(ctx, -1)) {
        duk_pop_2(ctx);
        result.error = "TypeError: " + std::string(functionPath) + " is not a function";
        return result;
    }
    duk_swap_top(ctx, -2); // function, this
    for (const auto& argument : arguments)
        pushScriptValue(ctx, argument);
    if (duk_pcall_method(ctx, static_cast<duk_idx_t>(arguments.size())) != DUK_EXEC_SUCCESS) {
        result.error = scriptErrorText(ctx, -1);
        duk_pop(ctx);
        return result;
    }
    result.ok = true;
    result.value = readScriptValue(ctx, -1);
    result.text = scriptText(ctx, -1);
    duk_pop(ctx);
    return result;
}

Value ScriptContext::value(std::string_view path) const
{
    duk_context* ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    if (!pushScriptHolder(ctx, parts, false))
        return Value();
    duk_get_prop_string(ctx, -1, parts.back().c_str());
    Value result = readScriptValue(ctx, -1);
    duk_pop_2(ctx);
    return result;
}

bool ScriptContext::hasValue(std::string_view path) const
{
    duk_context* ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    if (!pushScriptHolder(ctx, parts, false))
        return false;
    duk_get_prop_string(ctx, -1, parts.back().c_str());
    bool present = !duk_is_undefined(ctx, -1);
    duk_pop_2(ctx);
    return present;
}

void ScriptContext::setValue(std::string_view path, const Value& value)
{
    duk_context* ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    if (!pushScriptHolder(ctx, parts, true))
        return;
    pushScriptValue(ctx, value);
    duk_put_prop_string(ctx, -2, parts.back().c_str());
    duk_pop(ctx);
}

void ScriptContext::defineObject(std::string_view path)
{
    duk_context* ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    if (!pushScriptHolder(ctx, parts, true))
        return;
    duk_get_prop_string(ctx, -1, parts.back().c_str());
    bool present = duk_is_object(ctx, -1);
    duk_pop(ctx);
    if (!present) {
        duk_push_object(ctx);
        duk_put_prop_string(ctx, -2, parts.back().c_str());
    }
    duk_pop(ctx);
}

void ScriptContext::defineFunction(std::string_view path, NativeFunction function)
{
    duk_context* ctx = engine_->ctx;
    auto parts = scriptPathParts(path);
    if (!pushScriptHolder(ctx, parts, true))
        return;
    engine_->functions.push_back(std::move(function));
    duk_push_c_function(ctx, scriptNativeTrampoline, DUK_VARARGS);
    duk_push_uint(ctx, static_cast<duk_uint_t>(engine_->functions.size() - 1));
    duk_put_prop_string(ctx, -2, kFunctionIndexKey);
    duk_put_prop_string(ctx, -2, parts.back().c_str());
    duk_pop(ctx);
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
