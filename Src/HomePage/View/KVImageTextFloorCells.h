#pragma once

#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

#include <array>
#include <memory>

// The picture-only floor cells and the two text-heavy four-element cells.

// "singleimage_m": one picture across the row, the background of `mybutton`; a tap reports (0, e0).
class KVSingleIImageTableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVSingleIImageTableViewCell()
        : KVHomeFloorBaseTableViewCell("singleimage_m")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;

private:
    std::shared_ptr<EGOImageView> background_;
};

// "l1r1limgrimg_d": two pictures with corner marks; buttons tagged 1000 and 1001.
class KVTwoImageTableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVTwoImageTableViewCell()
        : KVHomeFloorBaseTableViewCell("l1r1limgrimg_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;
};

// "threeimage_d": three pictures, the backgrounds of buttons tagged 1000-1002; no corner marks.
class KVThreeImageFloorTableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVThreeImageFloorTableViewCell()
        : KVHomeFloorBaseTableViewCell("threeimage_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;

private:
    std::array<std::shared_ptr<EGOImageView>, 3> backgrounds_;
};

// "l1r1ltextrtext_d": two text areas of two elements each (title with pill, then two lines with a
// mark); the left reports (1, e0), the right (2, e2).
class KVLTextRTextTableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVLTextRTextTableViewCell()
        : KVHomeFloorBaseTableViewCell("l1r1ltextrtext_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;
};

// "l1r2ltextrimg_d": a left text area of two elements and two stacked right areas with texts and a
// picture; (1, e0), (2, e2), (3, e3).
class KVLTextRTwoImageTableViewCell : public KVHomeFloorBaseTableViewCell {
public:
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> make();

protected:
    KVLTextRTwoImageTableViewCell()
        : KVHomeFloorBaseTableViewCell("l1r2ltextrimg_d")
    {
    }
    void awakeFromNib() override;
    void fill() override;
    void layoutCell(platform::gfx::Size size) override;
};
