#pragma once

#include "Src/Transfer/View/KVTransferAccountBubbleCell.h"

#include <memory>
#include <string>

// A conversation-style row of a transfer (the other party's, on the left): the time, a head image and
// a bubble holding the amount and the status. The owner fills the texts; no page shows it yet.
class KVTransferAccountLeftCell : public KVTransferAccountBubbleCell {
public:
    static std::shared_ptr<KVTransferAccountLeftCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

protected:
    KVTransferAccountLeftCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();
};
