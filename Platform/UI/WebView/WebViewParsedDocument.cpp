/*
 * Turns HTML bytes into the plain pieces a text-only page view needs: title, body text, links,
 * scripts and resource addresses. One forward scan looks at each '<' and decides between comment,
 * declaration, tag and literal text, with small helpers that read a tag, decode entities and find
 * a closing tag. Text gathers in one buffer, and a finished link's words are cut back out of it by
 * position, so that buffer may only grow while a link is open. Broken markup is not rejected: a
 * construct without its end runs to the end of the input. The body is split into tidy lines only
 * after the scan.
 */
#include "Platform/UI/WebView/WebViewParsedDocument.h"

#include "Platform/Foundation/Logger.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform::ui {

namespace {

bool readerIsSpace(char c)
{
    // The cast matters: bytes of multi-byte UTF-8 characters can be negative as char, and
    // std::isspace is undefined for such values.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool readerIsNameChar(char c)
{
    // Digits count, so "h1" is read as one name; '-' keeps names such as "my-tag" whole.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
}

std::string readerLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The longest entity name read ("&#39;", "&nbsp;"): a '&' looks no further for its ';', so a run of
// '&' without one costs its length, not its length squared.
constexpr std::size_t kLongestEntity = 8;

// Decodes in one pass and never rereads its own output, so "&amp;lt;" gives "&lt;" and not "<".
std::string readerDecodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        // The window covers the '&' plus kLongestEntity characters, and the position found is
        // relative to i until i is added to it below.
        std::size_t semi = text.substr(i, kLongestEntity + 1).find(';');
        if (semi == std::string_view::npos) {
            out.push_back('&');
            continue;
        }
        semi += i;
        std::string_view name = text.substr(i + 1, semi - i - 1);
        if (name == "amp")
            out.push_back('&');
        else if (name == "lt")
            out.push_back('<');
        else if (name == "gt")
            out.push_back('>');
        else if (name == "quot")
            out.push_back('"');
        else if (name == "#39" || name == "apos")
            out.push_back('\'');
        else if (name == "nbsp")
            out.push_back(' ');
        else {
            // An unknown name keeps its '&' and the scan goes on with the very next character, so
            // "&copy;" comes out unchanged.
            out.push_back('&');
            continue;
        }
        // Jumps to the ';', which the loop's own increment then passes.
        i = semi;
    }
    return out;
}

std::string readerCollapseSpace(std::string_view text)
{
    std::string out;
    bool space = false;
    for (char c : text) {
        if (readerIsSpace(c)) {
            // A blank is only remembered here and written before the next visible character.
            // Leading blanks are dropped because the output is still empty, trailing ones because
            // nothing follows: "  a \n b " gives "a b".
            space = !out.empty();
            continue;
        }
        if (space)
            out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

// One tag of the document: its lower-cased name, attributes, and whether it closes.
struct ReaderTag {
    std::string name;
    bool closing = false;
    // Kept in source order with duplicates; attribute() answers the first match.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string attribute(std::string_view key) const
    {
        for (const auto& [k, v] : attributes)
            if (k == key)
                return v;
        return {};
    }
    // Tells an attribute that is present but empty from a missing one, which attribute() answers
    // alike with an empty string.
    bool hasAttribute(std::string_view key) const
    {
        for (const auto& entry : attributes)
            if (entry.first == key)
                return true;
        return false;
    }
};

// Reads the tag starting at text[pos] == '<'; answers the position after '>'. A '<' not followed by
// a name is no tag: it answers at once with an empty name, before looking for the '>' (which a run
// of such '<' would otherwise look for once each).
std::size_t readerReadTag(std::string_view text, std::size_t pos, ReaderTag& tag)
{
    std::size_t i = pos + 1;
    if (i < text.size() && text[i] == '/') {
        // Set but never cleared here, and attributes are appended, so the caller must pass a fresh
        // ReaderTag for each tag.
        tag.closing = true;
        ++i;
    }
    std::size_t nameStart = i;
    while (i < text.size() && readerIsNameChar(text[i]))
        ++i;
    tag.name = readerLower(text.substr(nameStart, i - nameStart));
    if (tag.name.empty())
        return pos + 1;
    // Each round moves forward even on odd input: a stray '=' gives an empty key, is consumed as
    // the start of a value, and the pair is then discarded.
    while (i < text.size() && text[i] != '>') {
        if (readerIsSpace(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        std::size_t keyStart = i;
        while (
            i < text.size() && text[i] != '=' && text[i] != '>' && text[i] != '/' && !readerIsSpace(text[i]))
            ++i;
        std::string key = readerLower(text.substr(keyStart, i - keyStart));
        std::string value;
        while (i < text.size() && readerIsSpace(text[i]))
            ++i;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && readerIsSpace(text[i]))
                ++i;
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                char quote = text[i++];
                std::size_t end = text.find(quote, i);
                // A quote that is never closed takes the rest of the document as its value, which
                // also ends the tag.
                if (end == std::string_view::npos)
                    end = text.size();
                value = readerDecodeEntities(text.substr(i, end - i));
                i = std::min(end + 1, text.size());
            } else {
                std::size_t valueStart = i;
                // A '/' does not end an unquoted value, so href=/a/b is read whole.
                while (i < text.size() && text[i] != '>' && !readerIsSpace(text[i]))
                    ++i;
                value = readerDecodeEntities(text.substr(valueStart, i - valueStart));
            }
        }
        if (!key.empty())
            tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    // Steps over the '>', or stays at the end of the text when the tag was cut off.
    return std::min(i + 1, text.size());
}

// Where "</name" (any case) next starts at or after `from`, npos if nowhere. Compares in place: the
// rest of the document is never copied or lower-cased.
std::size_t readerFindClose(std::string_view html, std::size_t from, std::string_view name)
{
    for (std::size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 1)) {
        // Too few bytes remain for the name, and any later "</" would have fewer still, so the
        // search can stop.
        if (html.size() - at - 2 < name.size())
            return std::string_view::npos;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(html[at + 2 + k])) == name[k];
        if (same)
            return at;
    }
    return std::string_view::npos;
}

// The document up to the size limit, cut before a UTF-8 character that would not fit whole.
std::string_view readerLimited(std::string_view html)
{
    if (html.size() <= WebViewParsedDocument::kMaxDocumentBytes)
        return html;
    std::size_t cut = WebViewParsedDocument::kMaxDocumentBytes;
    // html[cut] is the first byte left out. If it is a continuation byte (0x80 to 0xBF), its
    // character began earlier, so the cut moves back to that lead byte. A three-byte character
    // starting one byte before the limit is dropped whole, leaving the limit minus one.
    while (cut > 0 && (static_cast<unsigned char>(html[cut]) & 0xC0) == 0x80)
        --cut;
    return html.substr(0, cut);
}

} // namespace

WebViewParsedDocument WebViewParsedDocument::parse(std::string_view whole)
{
    WebViewParsedDocument doc;
    const std::string_view html = readerLimited(whole);
    doc.truncated = html.size() < whole.size();
    if (doc.truncated)
        PLATFORM_LOG_TEXT(LogFlag::Warning,
            "web page of " + std::to_string(whole.size()) + " bytes read only up to "
                + std::to_string(html.size()));
    std::string text;
    std::size_t i = 0;
    // Lines counted so far: up to `countedTo`, `line` is the line there. Scripts come in document
    // order, so each count goes on from the last.
    std::size_t countedTo = 0;
    int line = 1;
    std::size_t openLink = std::string::npos; // index of the link whose text is being read
    std::size_t linkTextStart = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            std::size_t next = html.find('<', i);
            if (next == std::string_view::npos)
                next = html.size();
            text += readerDecodeEntities(html.substr(i, next - i));
            i = next;
            continue;
        }
        // Tested before the general "<!" case, because a comment may contain '>' and ends only at
        // "-->".
        if (html.compare(i, 4, "<!--") == 0) {
            std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        if (i + 1 < html.size() && html[i + 1] == '!') {
            std::size_t end = html.find('>', i);
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        ReaderTag tag;
        std::size_t after = readerReadTag(html, i, tag);
        // A '<' that starts no tag, as in "a < b", is kept as text.
        if (tag.name.empty()) {
            text.push_back('<');
            ++i;
            continue;
        }
        i = after;
        // The content of these elements is taken raw up to the closing tag, so a '<' inside a
        // script is never read as markup. Style content is simply skipped.
        if (!tag.closing && (tag.name == "script" || tag.name == "style" || tag.name == "title")) {
            std::size_t end = readerFindClose(html, i, tag.name);
            std::string_view content
                = html.substr(i, end == std::string_view::npos ? html.size() - i : end - i);
            if (tag.name == "script") {
                std::string type = readerLower(tag.attribute("type"));
                // Other types, such as "application/json", are not collected, but their content is
                // still passed over below and does not reach the text.
                if (type.empty() || type.find("javascript") != std::string::npos) {
                    Script script;
                    script.src = tag.attribute("src");
                    if (script.src.empty()) {
                        script.source = std::string(content);
                        line
                            += static_cast<int>(std::count(html.begin() + countedTo, html.begin() + i, '\n'));
                        countedTo = i;
                        script.line = line;
                    }
                    doc.scripts.push_back(std::move(script));
                }
            } else if (tag.name == "title") {
                doc.title = readerCollapseSpace(readerDecodeEntities(content));
            }
            if (end == std::string_view::npos) {
                i = html.size();
            } else {
                std::size_t close = html.find('>', end);
                i = close == std::string_view::npos ? html.size() : close + 1;
            }
            continue;
        }
        if (tag.closing) {
            if (tag.name == "a" && openLink != std::string::npos) {
                // The link's words are everything added to the text since its opening tag. They
                // must be copied out before the resize cuts them off: "See <a href=x>here</a>."
                // leaves "See ." in the text and "here" as the link.
                doc.links[openLink].text = readerCollapseSpace(std::string_view(text).substr(linkTextStart));
                // The link shows as its own button, not again in the text.
                text.resize(linkTextStart);
                openLink = std::string::npos;
            }
            if (tag.name == "p" || tag.name == "div" || tag.name == "li" || tag.name == "h1"
                || tag.name == "h2" || tag.name == "h3" || tag.name == "tr")
                text.push_back('\n');
            continue;
        }
        // An anchor without href opens no link, and its words stay in the body text.
        if (tag.name == "a" && tag.hasAttribute("href")) {
            doc.links.push_back({ {}, tag.attribute("href") });
            openLink = doc.links.size() - 1;
            linkTextStart = text.size();
        } else if ((tag.name == "img" || tag.name == "iframe") && !tag.attribute("src").empty()) {
            doc.resources.push_back(tag.attribute("src"));
        } else if (tag.name == "link" && !tag.attribute("href").empty()) {
            std::string rel = readerLower(tag.attribute("rel"));
            // Matches part of the value, so "shortcut icon" counts too.
            if (rel.find("stylesheet") != std::string::npos || rel.find("icon") != std::string::npos)
                doc.resources.push_back(tag.attribute("href"));
        } else if (tag.name == "br") {
            text.push_back('\n');
        }
    }
    // Added before the lines are built, after a newline, so the notice stands on a line of its
    // own.
    if (doc.truncated)
        text += std::string("\n") + kTruncatedNotice;
    // Body text: one line per block, blanks collapsed.
    std::string body;
    std::size_t start = 0;
    // The last piece has no newline, so its end is the text's size and start then passes it,
    // ending the loop. Blank pieces add nothing: "a\n\n b " becomes "a\nb".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string bodyLine = readerCollapseSpace(std::string_view(text).substr(start, end - start));
        if (!bodyLine.empty()) {
            if (!body.empty())
                body.push_back('\n');
            body += bodyLine;
        }
        start = end + 1;
    }
    doc.bodyText = std::move(body);
    return doc;
}

} // namespace platform::ui
