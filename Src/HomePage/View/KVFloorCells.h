#pragma once

#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

#include <memory>

// The two- and three-area floor cells with texts and pictures. Outlets, tags and constraint constants
// keep the names of their kinds; screen-dependent sizes are set once when the cell is built.

// "left1right2_d": a large left area (title, pill, picture) and two stacked right areas (title,
// subtitle, picture), each with a corner mark. Tags 1001-1003 report (1, e0), (2, e1), (3, e2).
class KVFloor1TableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVFloor1TableViewCell()
        : KVHomeFloorBaseTableViewCell("left1right2_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;
};

// "l1r1ltextrimg_d": two areas of three text lines beside a picture.
class KVFloor2TableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVFloor2TableViewCell()
        : KVHomeFloorBaseTableViewCell("l1r1ltextrimg_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;
};

// "l1r1toptext_d": two areas of a title and a pill over a picture.
class KVFloor3TableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVFloor3TableViewCell()
        : KVHomeFloorBaseTableViewCell("l1r1toptext_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;
};

// "l1r1topimage_d": two areas on background pictures (the tap targets) with a picture as high as the
// screen allows and five text lines. The two flags hide a side's texts and picture.
class KVFloor4TableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();
    bool isShowOnlyImagOfLeftArea() const { return onlyImageLeft_; }
    void setIsShowOnlyImagOfLeftArea(bool only);
    bool isShowOnlyImagOfRightArea() const { return onlyImageRight_; }
    void setIsShowOnlyImagOfRightArea(bool only);

protected:
    KVFloor4TableViewCell()
        : KVHomeFloorBaseTableViewCell("l1r1topimage_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;

private:
    void showOnlyImage(const char* side, bool only);
    bool onlyImageLeft_ = false;
    bool onlyImageRight_ = false;
};

// "l1r1allimage_d": two pictures side by side, each a tap target with a corner mark.
class KVFloor5TableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVFloor5TableViewCell()
        : KVHomeFloorBaseTableViewCell("l1r1allimage_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;
};
