#pragma once

// Settings of the bank-card pages.
namespace CardManagementSettings {

// How many years past the current one a card's expiry can be chosen (20 until set).
int expiryYearsAhead();
void setExpiryYearsAhead(int years);
// The latest expiry year offered: 2026 at least, so the wheel never ends before the year the bank
// list was made for, and otherwise the current year plus the years ahead.
int expiryLatestYear(int currentYear);
// Back to the defaults (a test's set-up).
void reset();

} // namespace CardManagementSettings
