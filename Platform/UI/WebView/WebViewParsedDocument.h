#pragma once

#include "Platform/UI/WebView/WebView.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// What the text web view reads from a document's HTML: its title, body text, links, scripts in
// document order and the resources it names (images, style sheets, frames). One pass, linear in the
// document: hostile pages (thousands of titles or scripts, unclosed tags, runs of '<' or '&') cost no
// more than their size. A document over kMaxDocumentBytes is read up to that size only, and its body
// text ends with kTruncatedNotice so the reader sees that the rest is missing.
struct WebViewParsedDocument {
    static constexpr std::size_t kMaxDocumentBytes = 2 * 1024 * 1024;
    static constexpr const char* kTruncatedNotice = "（页面过大，只显示了前 2 MB）";

    struct Script {
        std::string source; // inline text
        std::string src; // address of a linked script
        bool loaded = false;
        int line = 1; // the line of the page where an inline script's text begins
    };
    std::string title;
    std::string bodyText;
    std::vector<WebView::Link> links;
    std::vector<Script> scripts;
    std::vector<std::string> resources; // images, style sheets, frames
    bool truncated = false; // the document was longer than kMaxDocumentBytes

    static WebViewParsedDocument parse(std::string_view html);
};

} // namespace platform::ui
