#pragma once

namespace platform::ui {
class ViewController;
}

// Where a page's content starts in its view: under the navigation bar where the view runs beneath it
// (the bar sits lower while the status bar shows), else 0. For the form pages that lay their content
// out below the bar themselves. Main thread.
double pageContentTop(platform::ui::ViewController& page);
