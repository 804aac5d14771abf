#include "Tests/Fuzz/FuzzTargets.h"

#include "Platform/UI/WebView/WebViewParsedDocument.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

bool fuzzReaderTrimmed(std::string_view text)
{
    return text.empty()
        || (!std::isspace(static_cast<unsigned char>(text.front()))
            && !std::isspace(static_cast<unsigned char>(text.back())));
}

} // namespace

// A document's HTML as the text web view reads it. Every input is read (at most the size limit of
// it); what comes out is in the shape the page drawing relies on: a title and body lines without
// outer blanks, no empty body line, inline scripts that are pieces of the page, their lines within it.
int fuzzWebPageReader(const std::uint8_t* data, std::size_t size)
{
    using platform::ui::WebViewParsedDocument;
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto doc = WebViewParsedDocument::parse(html);
    FUZZ_CHECK(doc.truncated == (size > WebViewParsedDocument::kMaxDocumentBytes));
    FUZZ_CHECK(fuzzReaderTrimmed(doc.title));
    FUZZ_CHECK(doc.title.find('\n') == std::string::npos);
    std::size_t start = 0;
    while (start <= doc.bodyText.size() && !doc.bodyText.empty()) {
        std::size_t end = std::min(doc.bodyText.find('\n', start), doc.bodyText.size());
        const std::string_view line = std::string_view(doc.bodyText).substr(start, end - start);
        FUZZ_CHECK(!line.empty());
        FUZZ_CHECK(fuzzReaderTrimmed(line));
        start = end + 1;
    }
    if (doc.truncated) {
        const std::string notice = WebViewParsedDocument::kTruncatedNotice;
        FUZZ_CHECK(doc.bodyText.size() >= notice.size()
            && doc.bodyText.compare(doc.bodyText.size() - notice.size(), notice.size(), notice) == 0);
    }
    const int lines = 1 + static_cast<int>(std::count(html.begin(), html.end(), '\n'));
    int previousLine = 1;
    for (const auto& script : doc.scripts) {
        FUZZ_CHECK(script.source.empty() || script.src.empty());
        if (!script.src.empty())
            continue;
        FUZZ_CHECK(html.find(script.source) != std::string_view::npos);
        FUZZ_CHECK(script.line >= previousLine && script.line <= lines);
        previousLine = script.line;
    }
    return 0;
}
