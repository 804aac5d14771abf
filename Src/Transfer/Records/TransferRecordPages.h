#pragma once

// Registers the card transfer records page, the fixed-payee transfer page and its contact bill by their
// class names, so the transfer form and the transfer home (in a library below the bills) can open them.
namespace TransferRecordPages {
void registerAll();
}
