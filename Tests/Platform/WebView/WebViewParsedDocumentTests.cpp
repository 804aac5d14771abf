/*
 * Feeds literal HTML strings to WebViewParsedDocument::parse and compares the title, scripts,
 * links, body text and truncation flag it returns. No web view, server or script engine takes
 * part, so a test is one or more plain calls followed by checks. The inputs cover tag case and
 * script line numbers, stray marks inside text, and a page just over and just under the size
 * limit.
 */
#include "Platform/UI/WebView/WebViewParsedDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ui::WebViewParsedDocument;

TEST(WebViewParsedDocumentTest, ClosingTagsOfAnyCaseAndScriptLinesInDocumentOrder)
{
    const std::string html = "<HTML><Title> One &amp;\n Two </TITLE>\n"
                             "<script>a();</SCRIPT>\n\n"
                             "<p>text</p><script src=\"/lib.js\"></script>\n"
                             "<script type=\"text/template\">skipped</script><sCrIpT>\nb();\n</script>"
                             "<style>p { }</Style><a href=\"/n\">Next</a><script>unclosed";
    const auto doc = WebViewParsedDocument::parse(html);
    EXPECT_EQ(doc.title, "One & Two");
    // Five script elements are written but four are kept, because the text/template one is not a
    // script to run.
    ASSERT_EQ(doc.scripts.size(), 4u);
    EXPECT_EQ(doc.scripts[0].source, "a();");
    EXPECT_EQ(doc.scripts[0].line, 3);
    EXPECT_EQ(doc.scripts[1].src, "/lib.js");
    EXPECT_EQ(doc.scripts[2].source, "\nb();\n");
    EXPECT_EQ(doc.scripts[2].line, 6);
    EXPECT_EQ(doc.scripts[3].source, "unclosed") << "an unclosed script runs to the end";
    EXPECT_EQ(doc.scripts[3].line, 8);
    ASSERT_EQ(doc.links.size(), 1u);
    EXPECT_EQ(doc.links[0].text, "Next");
    // The link's text is expected in links alone, and the style rules nowhere.
    EXPECT_EQ(doc.bodyText, "text");
    EXPECT_FALSE(doc.truncated);
}

TEST(WebViewParsedDocumentTest, RunsOfMarksThatAreNoTagsOrEntitiesStayText)
{
    struct Case {
        std::string html;
        std::string body;
    };
    const Case cases[] = {
        { "<p>a < b <= c</p>", "a < b <= c" },
        { "<p>" + std::string(1000, '<') + "</p>", std::string(1000, '<') },
        { "<p>&&&amp;&&</p>", "&&&&&" },
        { "<p>&verylongname; &amp</p>", "&verylongname; &amp" },
        { "<p>x</p><", "x\n<" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebViewParsedDocument::parse(c.html).bodyText, c.body) << c.html.substr(0, 40);
}

TEST(WebViewParsedDocumentTest, APageOverTheLimitIsReadInPartWithANotice)
{
    std::string html = "<title>Big</title><script>var first = 1;</script><p>start</p>";
    while (html.size() < WebViewParsedDocument::kMaxDocumentBytes - 2)
        html += "<p>filler text</p>";
    // One byte is left below the limit, so the three UTF-8 bytes of the next character straddle
    // it.
    html.resize(WebViewParsedDocument::kMaxDocumentBytes - 1);
    html += "中<script>var late = 1;</script><p>after the limit</p>"; // the cut falls inside "中"
    const auto doc = WebViewParsedDocument::parse(html);
    EXPECT_TRUE(doc.truncated);
    EXPECT_EQ(doc.title, "Big");
    ASSERT_EQ(doc.scripts.size(), 1u) << "what lies past the limit is not read";
    EXPECT_EQ(doc.bodyText.find("after the limit"), std::string::npos);
    EXPECT_EQ(doc.bodyText.find("中"), std::string::npos) << "no half character";
    const std::string notice = WebViewParsedDocument::kTruncatedNotice;
    ASSERT_GE(doc.bodyText.size(), notice.size());
    EXPECT_EQ(doc.bodyText.substr(doc.bodyText.size() - notice.size()), notice);
    EXPECT_EQ(doc.bodyText.rfind("start", 0), 0u);

    const auto fits
        = WebViewParsedDocument::parse(html.substr(0, WebViewParsedDocument::kMaxDocumentBytes - 1));
    EXPECT_FALSE(fits.truncated);
    EXPECT_EQ(fits.bodyText.find(notice), std::string::npos);
}

} // namespace
