#pragma once

// Registers the card transfer records page by its class name, so the transfer form (in a library
// below the bills) can open it.
namespace TransferRecordPages {
void registerAll();
}
