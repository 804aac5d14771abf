#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
}

// One row of the how-to-play list: `btnback`, the full-width picture button at (0, 25, W, 90). The
// list gives it the row's picture and the row on every display; a tap reports the row it shows now,
// so a reused cell never opens the topic of the row it showed before.
class KVRedPaperIntroduceTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KVRedPaperIntroduceTableViewCell> create();

    const std::shared_ptr<platform::ui::Button>& btnback() const { return btnback_; }
    long row() const { return row_; }
    void setRow(long row) { row_ = row; }
    void setOnTap(std::function<void(long row)> onTap) { onTap_ = std::move(onTap); }

    static constexpr const char* kReuseIdentifier = "KVRedPaperIntroduceTableViewCell";

protected:
    KVRedPaperIntroduceTableViewCell();

private:
    void build();

    std::shared_ptr<platform::ui::Button> btnback_;
    long row_ = 0;
    std::function<void(long row)> onTap_;
};
