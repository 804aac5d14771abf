/*
 * Escapes text for HTML and builds a small page whose title and clause both pass through that
 * escaping.
 */
#include "Sandbox/SandboxMarkup.h"

namespace sandbox {

std::string htmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so an added ampersand is not escaped again: "<" becomes "&lt;", not
    // "&amp;lt;". Bytes of multibyte UTF-8 characters match no case and stay whole.
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string agreementDocument(const std::string& title, const std::string& clause)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + htmlEscaped(title)
        + "</title></head><body><h1>" + htmlEscaped(title) + "</h1><p>" + htmlEscaped(clause)
        + "</p></body></html>\n";
}

} // namespace sandbox
