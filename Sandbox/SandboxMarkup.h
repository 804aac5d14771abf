#pragma once

#include <string>

namespace sandbox {

// Text put into the back end's HTML pages (inside elements and quoted attributes): shown as text, never
// read as markup or script.
std::string htmlEscaped(const std::string& text);

// A short agreement page of the static host: the title (the document's and its heading) and one clause.
std::string agreementDocument(const std::string& title, const std::string& clause);

} // namespace sandbox
