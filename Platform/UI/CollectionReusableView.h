#pragma once

#include "Platform/UI/CollectionViewLayoutAttributes.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {

// A view a collection view places and reuses: supplementary views (headers, footers) are these,
// cells build on it. prepareForReuse runs when it is taken out of the reuse pool.
class CollectionReusableView : public View {
public:
    static std::shared_ptr<CollectionReusableView> create(const gfx::Rect& frame = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    virtual void prepareForReuse() { }
    // Takes the frame (and alpha, hidden) the layout decided on.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);

protected:
    explicit CollectionReusableView(const gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::string reuseIdentifier_;
};

} // namespace platform::ui
