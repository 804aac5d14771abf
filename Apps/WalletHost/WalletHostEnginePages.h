#pragma once

// The web engine's pages run on real time in processes of their own, while scripts and the tour move
// the manual clock: these tell the modes when the screen holds such a page, so that they wait for it
// as it passes instead of jumping the clock over it.

// Whether a visible window shows a web view of the engine's kind.
bool walletHostScreenShowsEnginePage();
// Whether one of those is still loading its page.
bool walletHostEnginePageIsLoading();
