#include "Tests/Fuzz/FuzzTargets.h"

#include "VQX_IOS/QxRecordArchiver.h"

#include <string_view>

// The bytes a monitoring queue is kept as under its user-defaults key. A queue that reads stores
// again and reads back with the same records, of the same classes, and
// the queue's upload text can be made from it.
int fuzzMonitoringQueue(const std::uint8_t* data, std::size_t size)
{
    const platform::Data bytes(data, data + size);
    const auto records = QxRecordArchiver::listWithData(bytes);
    if (!records)
        return 0;
    const auto again = QxRecordArchiver::listWithData(QxRecordArchiver::dataWithList(*records));
    FUZZ_CHECK(again.has_value());
    if (!again)
        return 0;
    FUZZ_CHECK(again->size() == records->size());
    for (std::size_t i = 0; i < again->size() && i < records->size(); ++i)
        FUZZ_CHECK(std::string_view((*again)[i]->className()) == (*records)[i]->className());
    // The upload text of the queue, what the records end up as.
    (void)Qx_Pf_Info::format_info(*records);
    return 0;
}
