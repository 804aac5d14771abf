#include "Platform/Script/ScriptContext.h"

#include <gtest/gtest.h>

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
        if (std::string(c.script).find("function") == std::string::npos)
            EXPECT_EQ(result.text, c.text) << c.script;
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
