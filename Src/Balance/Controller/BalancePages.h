#pragma once

// Registers the balance pages under the class names the shell, the web container and the other
// features open them by (the balance page, the recharge page, the withdrawal page and card list), over
// the neighbours' stand-ins. Idempotent; the app calls it at launch.
namespace BalancePages {
void registerAll();
} // namespace BalancePages
