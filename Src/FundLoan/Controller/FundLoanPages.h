#pragma once

// Registers the loan's pages by class name (before the named neighbour pages, which then leave them).
namespace FundLoanPages {
void registerAll();
}
