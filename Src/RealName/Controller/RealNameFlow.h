#pragma once

#include <memory>

namespace platform::ui {
class ViewController;
}

// The end of a real-name flow, shared by its closing pages. In a flow navigation controller: dismiss
// it unanimated and, once dismissed, report YES to the delegate of the flow's "RealNameType". On an
// ordinary stack (a flow pushed by a page): pop to the page under the flow's first page and report
// nothing. The typed secrets of the flow's pages are cleared first.
namespace RealNameFlow {
// Marks the first page of a flow pushed on an ordinary stack.
void markFirstPage(const std::shared_ptr<platform::ui::ViewController>& page);
void finish(const std::shared_ptr<platform::ui::ViewController>& closingPage);
} // namespace RealNameFlow
