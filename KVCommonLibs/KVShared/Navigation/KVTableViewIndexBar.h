#pragma once

#include "Platform/UI/View.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}

class KVTableViewIndexBar;

class KVTableViewIndexBarDelegate {
public:
    virtual ~KVTableViewIndexBarDelegate() = default;
    // The section of the touched letter, or notFound when no letter at or above it is a section.
    virtual void tableViewIndexBar(KVTableViewIndexBar& indexBar, long didSelectSectionAtIndex) = 0;
};

// The vertical letter bar at the right edge of a list: one band per letter ("ArialMT", 11 or 12
// points, blue "00a1e6"), reporting the section of the touched letter on every touch-down and move.
// A touch below the last band counts as the last letter, one above the bar by its distance from the
// top; a letter that is no section reports the nearest one above it that is. A bar without letters
// reports nothing. The letters are built by setIndexs (set the letters first).
class KVTableViewIndexBar : public platform::ui::View {
public:
    static constexpr long notFound = LONG_MAX;

    static std::shared_ptr<KVTableViewIndexBar> create(const platform::gfx::Rect& frame = {});

    const std::vector<std::string>& letters() const { return letters_; }
    void setLetters(std::vector<std::string> letters) { letters_ = std::move(letters); }
    const std::vector<std::string>& indexs() const { return indexs_; }
    void setIndexs(std::vector<std::string> indexs);
    void setDelegate(std::weak_ptr<KVTableViewIndexBarDelegate> delegate) { delegate_ = std::move(delegate); }
    double letterHeight() const { return letterHeight_; }
    // The letter bands on show.
    const std::vector<std::shared_ptr<platform::ui::Label>>& letterLayers() const { return letterLayers_; }

    // The section for a touch at y in the bar, or nothing for a bar without letters.
    std::optional<long> sectionForY(double y) const;
    std::shared_ptr<platform::ui::Label> textLayerWithSize(
        double size, const std::string& string, const platform::gfx::Rect& frame) const;

protected:
    explicit KVTableViewIndexBar(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    void layoutSubviews() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void sendEventToDelegate(const platform::ui::TouchSet& touches);

    bool isLayedOut_ = false;
    double letterHeight_ = 0;
    std::vector<std::string> letters_;
    std::vector<std::string> indexs_;
    std::weak_ptr<KVTableViewIndexBarDelegate> delegate_;
    std::vector<std::shared_ptr<platform::ui::Label>> letterLayers_;
};
