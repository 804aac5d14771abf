#pragma once

#include <string>

// A page that shows one document of the static-page host under a title: openers that make it by its
// class name give it the title and the document's path (below the static base) before it loads.
class KVDocumentPage {
public:
    virtual ~KVDocumentPage() = default;
    virtual void showDocument(const std::string& title, const std::string& path) = 0;
};
