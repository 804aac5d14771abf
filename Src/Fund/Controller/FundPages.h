#pragma once

// Registers the fund's pages by class name (before the named neighbour pages, which then leave them).
namespace FundPages {
void registerAll();
}
