#include "Platform/Script/ScriptContext.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Script/ScriptEngineModule.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>

namespace platform::script {

namespace {

struct Loaded {
    std::once_flag once;
    const engine::ModuleEntry* entry = nullptr;
    std::string reason;
};

Loaded& loaded()
{
    static Loaded state;
    return state;
}

// The engine binds its references to its own libraries first: its own symbols (some fourteen
// thousand) are then found in its scope at once instead of after a walk of every library the program
// links, which halves the load. The module needs nothing of the program's. A sanitizer's runtime
// refuses such a load, so those builds bind as usual.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kOwnSymbolsFirst = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr int kOwnSymbolsFirst = 0;
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif

// Loads the engine's module once, the one this build made, from where it was made; kept loaded for the
// life of the process (contexts and the engine's collector threads outlive any caller).
const engine::ModuleEntry* moduleEntry(std::string* reason)
{
    auto& state = loaded();
    std::call_once(state.once, [&state] {
        void* module = ::dlopen(WALLET_SCRIPT_ENGINE_MODULE, RTLD_NOW | RTLD_LOCAL | kOwnSymbolsFirst);
        if (!module) {
            const char* why = ::dlerror();
            state.reason = std::string("the script engine's module did not load: ") + (why ? why : "");
        } else {
            using EntryFunction = const engine::ModuleEntry* (*)();
            auto function = reinterpret_cast<EntryFunction>(::dlsym(module, engine::kModuleEntryName));
            const engine::ModuleEntry* found = function ? function() : nullptr;
            if (found && found->version == engine::kModuleVersion)
                state.entry = found;
            else
                state.reason = "the script engine's module is not of this build";
        }
        if (!state.entry)
            PLATFORM_LOG_ERROR("script: %s", state.reason.c_str());
    });
    if (!state.entry && reason)
        *reason = state.reason;
    return state.entry;
}

engine::Datum datumOf(const Value& value)
{
    engine::Datum datum;
    switch (value.type()) {
    case Value::Type::Null:
        break;
    case Value::Type::Bool:
        datum.kind = engine::Datum::Kind::Bool;
        datum.boolean = value.boolValue();
        break;
    case Value::Type::Integer:
        datum.kind = engine::Datum::Kind::Number;
        datum.number = static_cast<double>(value.integerValue());
        break;
    case Value::Type::Double:
        datum.kind = engine::Datum::Kind::Number;
        datum.number = value.doubleValue();
        break;
    case Value::Type::String:
        datum.kind = engine::Datum::Kind::String;
        datum.text = value.string();
        break;
    default:
        datum.kind = engine::Datum::Kind::JSON;
        datum.text = value.toJSON();
        break;
    }
    return datum;
}

Value valueOf(engine::Datum&& datum)
{
    switch (datum.kind) {
    case engine::Datum::Kind::Null:
        return Value();
    case engine::Datum::Kind::Bool:
        return Value(datum.boolean);
    case engine::Datum::Kind::Number: {
        const double number = datum.number;
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
            return Value(static_cast<long long>(number));
        return Value(number);
    }
    case engine::Datum::Kind::String:
        return Value(std::move(datum.text));
    case engine::Datum::Kind::JSON:
        break;
    }
    if (auto parsed = Value::fromJSON(datum.text))
        return std::move(*parsed);
    return Value();
}

EvaluationResult resultOf(engine::Outcome&& outcome)
{
    EvaluationResult result;
    result.ok = outcome.ok;
    result.value = valueOf(std::move(outcome.value));
    result.text = std::move(outcome.text);
    result.error = std::move(outcome.error);
    return result;
}

std::vector<engine::Datum> datumsOf(const std::vector<Value>& values)
{
    std::vector<engine::Datum> out;
    out.reserve(values.size());
    for (const auto& value : values)
        out.push_back(datumOf(value));
    return out;
}

} // namespace

struct ScriptContext::Engine {
    const engine::ModuleEntry* module = nullptr;
    void* context = nullptr;
    std::string unavailable; // why there is no engine, when there is none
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

    EvaluationResult failed() const
    {
        EvaluationResult result;
        result.error = unavailable;
        return result;
    }

    // The module's call of a native function: no exception may pass through the engine's frames.
    static bool native(void* owner, std::size_t index, const std::vector<engine::Datum>& arguments,
        engine::Datum* answer, std::string* failure)
    {
        auto* self = static_cast<Engine*>(owner);
        if (index >= self->functions.size())
            return false;
        try {
            std::vector<Value> values;
            values.reserve(arguments.size());
            for (const auto& argument : arguments)
                values.push_back(valueOf(engine::Datum(argument)));
            // Copied: the function may define further functions, which moves the list.
            NativeFunction function = self->functions[index];
            *answer = datumOf(function(values));
            return true;
        } catch (const std::exception& error) {
            *failure = error.what();
        } catch (...) {
        }
        return false;
    }
};

ScriptContext::ScriptContext()
    : engine_(std::make_unique<Engine>())
{
    engine_->module = moduleEntry(&engine_->unavailable);
    if (engine_->module)
        engine_->context = engine_->module->create(engine_.get(), &Engine::native);
}

ScriptContext::~ScriptContext()
{
    if (engine_->context)
        engine_->module->destroy(engine_->context);
}

EvaluationResult ScriptContext::evaluate(std::string_view script, std::string_view sourceName)
{
    if (!engine_->context)
        return engine_->told(engine_->failed());
    return engine_->told(resultOf(engine_->module->evaluate(engine_->context, script, sourceName, 1)));
}

EvaluationResult ScriptContext::evaluateUncaught(
    std::string_view script, std::string_view sourceName, int startingLine, std::string_view errorHandlerPath)
{
    if (!engine_->context)
        return engine_->failed();
    return resultOf(engine_->module->evaluateUncaught(
        engine_->context, script, sourceName, startingLine, errorHandlerPath));
}

EvaluationResult ScriptContext::call(std::string_view functionPath, const std::vector<Value>& arguments)
{
    if (!engine_->context)
        return engine_->told(engine_->failed());
    return engine_->told(
        resultOf(engine_->module->call(engine_->context, functionPath, datumsOf(arguments))));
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
    if (!engine_->context)
        return Value();
    return valueOf(engine_->module->value(engine_->context, path));
}

bool ScriptContext::hasValue(std::string_view path) const
{
    return engine_->context && engine_->module->hasValue(engine_->context, path);
}

void ScriptContext::setValue(std::string_view path, const Value& value)
{
    if (engine_->context)
        engine_->module->setValue(engine_->context, path, datumOf(value));
}

void ScriptContext::defineObject(std::string_view path)
{
    if (engine_->context)
        engine_->module->defineObject(engine_->context, path);
}

void ScriptContext::defineFunction(std::string_view path, NativeFunction function)
{
    if (!engine_->context)
        return;
    engine_->functions.push_back(std::move(function));
    engine_->module->defineFunction(engine_->context, path, engine_->functions.size() - 1);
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
