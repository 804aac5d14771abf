#pragma once

// The bill pages other features open by class name (the bill list and the bill detail) and the bill
// list on one kind of bill, registered once; the shell calls this at launch. Main thread.
namespace KVBillPages {

void registerAll();

} // namespace KVBillPages
