#pragma once

// The legacy cashier shows its success this long before telling the paying page.
inline constexpr double kCashierSuccessMoment = 2.0;
