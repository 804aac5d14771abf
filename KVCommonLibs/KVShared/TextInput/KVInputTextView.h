#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/TextView.h"

#include <memory>
#include <string>

// A multi-line text view that draws a light grey placeholder at (8, 7) in its own font and alignment
// while its text is empty. It redraws on every change of its own text, so the placeholder shows
// exactly while the text is empty.
class KVInputTextView : public platform::ui::TextView {
public:
    static std::shared_ptr<KVInputTextView> create(const platform::gfx::Rect& frame = {});
    ~KVInputTextView() override;

    const std::string& placeHolder() const { return placeHolder_; }
    // An equal text changes nothing (no redraw).
    void setPlaceHolder(const std::string& placeHolder);
    // Whether the next drawing shows the placeholder.
    bool isShowingPlaceHolder() const { return text().empty() && !placeHolder_.empty(); }

    // While the placeholder shows, it is what the view shows as text (as the platform's own one does).
    std::string displayedText() const override;

    static platform::gfx::Color placeHolderColor();
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit KVInputTextView(const platform::gfx::Rect& frame)
        : TextView(frame)
    {
    }

private:
    void observeTextChanges();

    std::string placeHolder_;
    platform::ObserverToken observer_ {};
};
