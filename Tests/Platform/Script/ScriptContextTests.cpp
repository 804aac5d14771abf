#include "Platform/Script/ScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Value;
using platform::script::ScriptContext;

TEST(ScriptContextTest, EvaluatesToValueAndText)
{
    ScriptContext context;
    struct Case {
        const char* script;
        Value value;
        const char* text;
    };
    const Case cases[] = {
        { "1 + 2", Value(3), "3" },
        { "'a' + 'b'", Value("ab"), "ab" },
        { "1.5 * 2 + 0.25", Value(3.25), "3.25" },
        { "true && false", Value(false), "false" },
        { "undefined", Value(), "" },
        { "null", Value(), "" },
        { "({a: [1, 'x'], b: {c: true}})",
            Value::dictionary({ { "a", Value::array({ Value(1), Value("x") }) },
                { "b", Value::dictionary({ { "c", Value(true) } }) } }),
            "[object Object]" },
        { "(function () {})", Value(), "function () { [ecmascript code] }" },
    };
    for (const auto& c : cases) {
        auto result = context.evaluate(c.script);
        ASSERT_TRUE(result.ok) << c.script << ": " << result.error;
        EXPECT_EQ(result.value, c.value) << c.script;
        if (std::string(c.script).find("function") == std::string::npos) {
            EXPECT_EQ(result.text, c.text) << c.script;
        } else {
            // How a function prints its body is the engine's own; it still reads as a function.
            EXPECT_EQ(result.text.rfind("function", 0), 0u) << c.script << ": " << result.text;
        }
    }
}

TEST(ScriptContextTest, ErrorsComeBackAndLeaveTheContextUsable)
{
    ScriptContext context;
    auto thrown = context.evaluate("throw new Error('boom')");
    EXPECT_FALSE(thrown.ok);
    EXPECT_NE(thrown.error.find("boom"), std::string::npos);
    auto syntax = context.evaluate("var = ;");
    EXPECT_FALSE(syntax.ok);
    EXPECT_NE(syntax.error.find("SyntaxError"), std::string::npos);
    auto missing = context.call("nothing.here");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(context.evaluate("var kept = 5; kept").ok);
    EXPECT_EQ(context.value("kept"), Value(5));
}

TEST(ScriptContextTest, NativeFunctionsGetValuesAndAnswer)
{
    ScriptContext context;
    std::vector<Value> seen;
    context.defineFunction("native.echo", [&](const std::vector<Value>& arguments) {
        seen = arguments;
        return Value::dictionary({ { "count", Value(static_cast<long>(arguments.size())) } });
    });
    auto result = context.evaluate("native.echo('t', 7, {k: 'v'}, [1], undefined).count + 1");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value, Value(6));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], Value("t"));
    EXPECT_EQ(seen[1], Value(7));
    EXPECT_EQ(seen[2], Value::dictionary({ { "k", Value("v") } }));
    EXPECT_EQ(seen[3], Value::array({ Value(1) }));
    EXPECT_TRUE(seen[4].isNull());

    // A native function that throws becomes a script error the page can catch.
    context.defineFunction(
        "native.fail", [](const std::vector<Value>&) -> Value { throw std::runtime_error("x"); });
    auto caught = context.evaluate("try { native.fail(); 'no' } catch (e) { 'caught' }");
    EXPECT_EQ(caught.text, "caught");
}

TEST(ScriptContextTest, PathsSetReadAndCall)
{
    ScriptContext context;
    context.setValue("document.title", Value("首页"));
    EXPECT_EQ(context.evaluate("document.title").text, "首页");
    EXPECT_TRUE(context.hasValue("document.title"));
    EXPECT_FALSE(context.hasValue("document.missing"));
    EXPECT_TRUE(context.value("no.such.path").isNull());
    context.evaluate("var app = { add: function (a, b) { return this.base + a + b; }, base: 10 };");
    auto sum = context.call("app.add", { Value(1), Value(2) });
    ASSERT_TRUE(sum.ok) << sum.error;
    EXPECT_EQ(sum.value, Value(13));
    context.defineObject("app");
    EXPECT_EQ(context.value("app.base"), Value(10)) << "an existing object is kept";
    EXPECT_EQ(context.evaluate("window === this && window.app.base").value, Value(10));
}

TEST(ScriptContextTest, QuotedTextsAreLiteralsOfTheSameText)
{
    ScriptContext context;
    const std::string texts[] = { "plain", "it's", "back\\slash", "line\nend\r\t", "</script><b>",
        "\"double\"", "中文\u2028sep", std::string("nul\0x", 5) };
    for (const auto& text : texts) {
        for (char quote : { '\'', '"' }) {
            auto result = context.evaluate(ScriptContext::quoted(text, quote));
            ASSERT_TRUE(result.ok) << result.error;
            EXPECT_EQ(result.value, Value(text));
        }
    }
    EXPECT_EQ(ScriptContext::quoted("success"), "'success'");
    EXPECT_EQ(ScriptContext::quoted("{\"a\":\"b/c+=\"}"), "'{\"a\":\"b/c+=\"}'");
    // An injected quote cannot end the literal and run code.
    context.evaluate("var hit = 0;");
    context.evaluate("var x = " + ScriptContext::quoted("'); hit = 1; ('") + ";");
    EXPECT_EQ(context.value("hit"), Value(0));
}

TEST(ScriptContextTest, NativeFunctionsActAsScriptFunctions)
{
    ScriptContext context;
    context.defineFunction("native.sum", [](const std::vector<Value>& arguments) {
        long long total = 0;
        for (const auto& argument : arguments)
            total += argument.integerValue();
        return Value(total);
    });
    context.defineFunction("native.fail",
        [](const std::vector<Value>&) -> Value { throw std::runtime_error("card service down"); });
    struct Case {
        const char* script;
        Value value;
    };
    const Case cases[] = {
        { "typeof native.sum", Value("function") },
        { "native.sum.apply(null, [1, 2, 3])", Value(6) },
        { "native.sum.call(null, 4, 5)", Value(9) },
        { "native.sum.bind(null, 10)(1)", Value(11) },
        { "[1, 2].map(function (x) { return native.sum(x, x); }).join()", Value("2,4") },
        { "try { native.fail(); } catch (e) { (e instanceof Error) + ':' + e.message }",
            Value("true:card service down") },
    };
    for (const auto& c : cases) {
        auto result = context.evaluate(c.script);
        ASSERT_TRUE(result.ok) << c.script << ": " << result.error;
        EXPECT_EQ(result.value, c.value) << c.script;
    }
    // Uncaught, the native error comes back as the evaluation's error.
    auto uncaught = context.evaluate("native.fail()");
    EXPECT_FALSE(uncaught.ok);
    EXPECT_NE(uncaught.error.find("card service down"), std::string::npos) << uncaught.error;
}

TEST(ScriptContextTest, TextsCrossTheBoundaryUnchanged)
{
    ScriptContext context;
    std::vector<Value> seen;
    context.defineFunction("native.keep", [&](const std::vector<Value>& arguments) {
        seen = arguments;
        return arguments.empty() ? Value() : arguments[0];
    });
    const std::string texts[]
        = { "", "plain", "中文 ¥100", "emoji \xF0\x9F\x98\x80 end", std::string("a\0b", 3) };
    for (const auto& text : texts) {
        context.setValue("page.text", Value(text));
        EXPECT_EQ(context.value("page.text"), Value(text));
        auto echoed = context.call("native.keep", { Value(text) });
        ASSERT_TRUE(echoed.ok) << echoed.error;
        EXPECT_EQ(echoed.value, Value(text));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], Value(text));
    }
    EXPECT_EQ(context.evaluate("'\\uD83D\\uDE00'.length").value, Value(2)) << "one pair of UTF-16 units";
    context.setValue("page.text", Value(std::string("emoji \xF0\x9F\x98\x80")));
    EXPECT_EQ(context.evaluate("page.text.length").value, Value(8));
    // A malformed byte becomes U+FFFD rather than cutting the text.
    context.setValue("page.text",
        Value(std::string("a\xff"
                          "b")));
    EXPECT_EQ(context.value("page.text"),
        Value(std::string("a\xEF\xBF\xBD"
                          "b")));
}

TEST(ScriptContextTest, UnreadableValuesComeBackAsNull)
{
    ScriptContext context;
    context.evaluate(
        "var loop = {}; loop.self = loop;"
        "var guarded = {}; Object.defineProperty(guarded, 'x', { get: function () { throw 1; } });");
    EXPECT_TRUE(context.value("loop").isNull());
    EXPECT_TRUE(context.value("guarded.x").isNull());
    EXPECT_FALSE(context.hasValue("guarded.x"));
    auto thrownText = context.evaluate("({ toString: function () { throw new Error('no text'); } })");
    EXPECT_TRUE(thrownText.ok);
    EXPECT_EQ(thrownText.text, "");
    EXPECT_FALSE(context.call("loop.self").ok) << "an object is not a function";
}

TEST(ScriptContextTest, ContextsAreSeparateAndSurviveCollection)
{
    auto first = std::make_unique<ScriptContext>();
    ScriptContext second;
    first->setValue("shared", Value(1));
    EXPECT_FALSE(second.hasValue("shared"));
    int calls = 0;
    second.defineFunction("native.count", [&](const std::vector<Value>& arguments) {
        ++calls;
        return arguments.empty() ? Value() : arguments[0];
    });
    second.setValue("kept.list", Value::array({ Value("a"), Value(2) }));
    first.reset();
    // Enough garbage to make the collector run: what native code put in stays reachable.
    auto churn = second.evaluate(
        "var made = 0; for (var i = 0; i < 200000; i++) { made += [i, {v: 'x' + i}].length; } made");
    ASSERT_TRUE(churn.ok) << churn.error;
    EXPECT_EQ(churn.value, Value(400000));
    EXPECT_EQ(second.value("kept.list"), Value::array({ Value("a"), Value(2) }));
    auto echoed = second.call("native.count", { Value::dictionary({ { "k", Value("v") } }) });
    ASSERT_TRUE(echoed.ok) << echoed.error;
    EXPECT_EQ(echoed.value, Value::dictionary({ { "k", Value("v") } }));
    EXPECT_EQ(calls, 1);
}

TEST(ScriptContextTest, AnUncaughtErrorOfAPageScriptGoesToItsHandlerWithTheThrownValue)
{
    ScriptContext context;
    context.evaluate("var handed = []; function onPageError(e) {"
                     " handed.push([e instanceof Error, e.message, e.line, e.sourceURL].join('|')); }");
    // The script starts on line 20 of its page; its throw is on the page's line 21.
    auto result = context.evaluateUncaught(
        "var a = 1;\nthrow new Error('lost');", "https://m.test/p.html", 20, "onPageError");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Error: lost");
    EXPECT_EQ(context.value("handed").toJSON(), R"(["true|lost|21|https://m.test/p.html"])");
    EXPECT_EQ(context.value("a"), Value(1)) << "it ran at the global scope up to the throw";

    // A thrown value of any kind is handed over as it is; a handler that throws changes nothing.
    context.evaluate("var plain; function keep(e) { plain = e; throw new Error('handler'); }");
    auto thrown = context.evaluateUncaught("throw 'just text';", "inline", 1, "keep");
    EXPECT_EQ(thrown.error, "just text");
    EXPECT_EQ(context.value("plain"), Value("just text"));
    // No handler there: only the result tells.
    EXPECT_FALSE(context.evaluateUncaught("null.x", "inline", 1, "absent.handler").ok);
    EXPECT_TRUE(context.evaluateUncaught("var fine = 2;", "inline", 1, "keep").ok);
}

TEST(ScriptContextTest, TheExceptionHandlerHearsOfEvaluationsAndCallsThatThrow)
{
    ScriptContext context;
    std::vector<std::string> heard;
    context.setExceptionHandler([&](const std::string& exception) { heard.push_back(exception); });
    EXPECT_EQ(context.exception(), "");
    context.evaluate("var ok = 1;");
    context.evaluate("try { null.x; } catch (e) {}");
    EXPECT_TRUE(heard.empty()) << "caught or clean: nothing";
    context.evaluate("throw new TypeError('first');");
    context.evaluate("function fails() { throw new RangeError('second'); }");
    context.call("fails");
    context.call("missing.function");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], "TypeError: first");
    EXPECT_EQ(heard[1], "RangeError: second");
    EXPECT_EQ(heard[2], "TypeError: missing.function is not a function");
    EXPECT_EQ(context.exception(), heard.back()) << "the last one stays";
    context.evaluate("function onPageError() {}");
    context.evaluateUncaught("throw new Error('page');", "page", 1, "onPageError");
    EXPECT_EQ(heard.size(), 3u) << "a page's own error is the page's";
    context.setExceptionHandler(nullptr);
    context.evaluate("throw 1;");
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(context.exception(), "1");
}
