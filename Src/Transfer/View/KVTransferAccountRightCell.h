#pragma once

#include "Src/Transfer/View/KVTransferAccountBubbleCell.h"

#include <memory>
#include <string>

// A conversation-style row of a transfer (the user's own, on the right): the time, a head image and
// a bubble holding the amount and the status. The owner fills the texts; no page shows it yet.
class KVTransferAccountRightCell : public KVTransferAccountBubbleCell {
public:
    static std::shared_ptr<KVTransferAccountRightCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

protected:
    KVTransferAccountRightCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();
};
