#pragma once

#include <string>

namespace sandbox {

// Text put into the back end's HTML pages (inside elements and quoted attributes): shown as text, never
// read as markup or script.
std::string htmlEscaped(const std::string& text);

} // namespace sandbox
