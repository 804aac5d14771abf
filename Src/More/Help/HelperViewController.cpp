/*
 * Loads one FAQ list into two parallel vectors and shows it as a one-section table where a tap
 * opens or closes an answer. The list is read and its folded height totalled before the table gets
 * its delegate and data source, because the table callbacks index the vectors and use that total.
 * selectIndexPath_ alone says which row is open: a tap changes it and reloads the table, and the
 * height and cell callbacks work everything out again from it. The footer fills the screen left
 * below the rows, so its height moves with the open answer.
 */
#include "Src/More/Help/HelperViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/Help/HelperCell.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The row pictures stretch from their middle column (the left cap is half the page's width, no wider
// than half the picture).
std::shared_ptr<gfx::Image> stretched(const char* name, double pageWidth, long topCap)
{
    auto image = gfx::Image::imageNamed(name);
    if (!image)
        return nullptr;
    // On a 320-point page a picture 100 wide gets a left cap of 50, and one 400 wide gets 160.
    const long left = static_cast<long>(std::min(pageWidth / 2, image->size().width / 2));
    return image->stretchableImageWithLeftCapWidth(left, topCap);
}

// Word-wrapped height of a text in the system font. Row heights and the page total both go through
// it, so they share one wrapping rule and differ only in the sizes and limits passed in.
double measured(const std::string& text, double size, double width, double maxHeight)
{
    gfx::TextLayout layout(text, gfx::Font::systemFontOfSize(size));
    layout.setMaxWidth(width);
    layout.setMaxHeight(maxHeight);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    return layout.size().height;
}

gfx::Size screenSize()
{
    return ui::Screen::mainScreen().bounds().size;
}

} // namespace

void HelperViewController::registerClass()
{
    KVPageClassRegistry::registerType<HelperViewController>(
        kClassName, "", [] { return std::shared_ptr<HelperViewController>(new HelperViewController()); });
}

std::shared_ptr<HelperViewController> HelperViewController::create()
{
    // The constructor is protected, so make_shared cannot reach it and the object is made with
    // new, as in the factory given to registerClass.
    return std::shared_ptr<HelperViewController>(new HelperViewController());
}

HelperViewController::HelperViewController()
{
    setTitle(Bundle::main().localizedString("Help", "帮助"));
}

std::string HelperViewController::documentFileName(long documentType)
{
    // The document type is the index, so the order of the names is fixed by the numbers openers
    // pass. A further name also needs the upper bound below raised.
    static const char* const files[]
        = { "CommonFAQ", "AccountFAQ", "ChengYuanFAQ", "LifeAPPFAQ", "ScreenInsuranceFAQ", "PaymentCodeFAQ" };
    if (documentType < 0 || documentType > 5)
        return {};
    return files[documentType];
}

// May be called again, since both vectors are emptied first. An unknown type, an unreadable file
// or a missing array leaves them empty and the total at 30.
void HelperViewController::initDocumentContent()
{
    questionsList_.clear();
    answerList_.clear();
    const std::string file = documentFileName(documentType_);
    const std::string path = file.empty() ? std::string() : Bundle::main().pathForResource(file, "plist");
    auto bytes = path.empty() ? std::nullopt : FileManager::contentsAtPath(path);
    auto list = bytes ? PropertyList::read(*bytes) : std::nullopt;
    if (list && (*list)["Question"].isArray() && (*list)["Answer"].isArray()) {
        const Value& questions = (*list)["Question"];
        const Value& answers = (*list)["Answer"];
        // An answer for every question, or the list is not shown.
        if (answers.size() >= questions.size())
            for (std::size_t i = 0; i < questions.size(); ++i) {
                // An entry that is not text becomes an empty string instead of being skipped, so
                // question i keeps answer i.
                questionsList_.push_back(questions[i].isString() ? questions[i].string() : std::string());
                answerList_.push_back(answers[i].isString() ? answers[i].string() : std::string());
            }
    }
    // Total of the folded rows: 30 to begin with, then each question's height plus 30, floored at
    // each step. Two questions of 17.5 points give 30, 77, 124.
    const double w = screenSize().width;
    double sum = 30;
    for (const auto& question : questionsList_)
        sum = std::floor(sum + measured(question, 14, w * 7 / 8, 0) + 30);
    countCellHeight_ = static_cast<long>(sum);
}

// The row must come from numberOfRowsInSection, as the vector is indexed without a check. 280 is
// also the width of the question label in cellForRowAtIndexPath.
double HelperViewController::questionHeight(long row) const
{
    return measured(questionsList_[static_cast<std::size_t>(row)], 14, 280, 200);
}

// 290 is the width the answer label has on a 320-point screen (320 * 29 / 32).
double HelperViewController::answerHeight(long row) const
{
    return measured(answerList_[static_cast<std::size_t>(row)], 12, 290, 200);
}

// The extra goes into the row height and into the frames of the answer and the card, so these must
// keep using it together or the answer would not fit its row.
double HelperViewController::extraAnswerHeight(long row) const
{
    // The third answer of the fund list carries a table that the text measure does not see.
    return documentType_ == 2 && row == 2 ? 70 : 0;
}

void HelperViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initDocumentContent();
    selectIndexPath_.reset();
    const auto screen = screenSize();
    const double width = screen.width * 31 / 32;
    auto table = groupTableView();
    // A view can have only one parent, so the header and the footer each get a strip of their own.
    auto strip = [&] {
        auto v = ui::View::create({ { 0, 0 }, { width, 15 } });
        v->setBackgroundColor(gfx::Color::fromHex(0xF3F3F3));
        return v;
    };
    table->setTableHeaderView(strip());
    table->setTableFooterView(strip());
    // 64 is the top inset given to the table below. A 568-point screen with a total of 300 leaves
    // a footer of 204, and a list longer than the screen leaves 0.
    const double rest = std::floor(screen.height - 64 - countCellHeight_);
    footView_ = ui::View::create({ { 0, 0 }, { width, rest > 0 ? rest : 0 } });
    footView_->setBackgroundColor(gfx::Color::clearColor());
    footbgImageView_ = ui::ImageView::create(gfx::Rect { { double(xpoint_), 0 }, footView_->frame().size });
    footbgImageView_->setImage(stretched("setDownCell.png", screen.width, 2));
    footView_->addSubview(footbgImageView_);
    table->setFrame({ { 5, 0 }, { width, screen.height } });
    table->setContentInset({ 64, 0, 0, 0 });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    auto self = std::static_pointer_cast<HelperViewController>(sharedController());
    table->setDelegate(self);
    table->setDataSource(self);
    // Index 4 is the fifth row, and the size check keeps a shorter list from opening a row it does
    // not have. This is set before reloadData, so the first pass already draws the row open.
    if (isFromFundPurchase_ && questionsList_.size() > 4)
        selectIndexPath_ = 4;
    view()->addSubview(table);
    table->reloadData();
}

// Resizes the footer and its background picture together, because the picture has its own frame.
// Before viewDidLoad has made the footer this does nothing.
void HelperViewController::setFooterHeight(double height)
{
    if (!footView_)
        return;
    auto frame = footView_->frame();
    frame.size.height = height;
    footView_->setFrame(frame);
    footbgImageView_->setFrame({ { double(xpoint_), 0 }, frame.size });
}

long HelperViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(questionsList_.size());
}

std::optional<double> HelperViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const long row = indexPath.row;
    const double q = questionHeight(row);
    // An empty optional differs from every row number, so with nothing open each row takes this
    // folded height.
    if (selectIndexPath_ != row)
        return std::floor(q + 30);
    const double a = answerHeight(row);
    const double rest = std::floor(screenSize().height - 64 - countCellHeight_ - a);
    // Measuring the open row also resizes the footer, and heightForFooterInSection reports
    // whatever was set last. With a 568-point screen, a total of 300 and an answer of 60 the
    // footer gets 144; when no space is left it gets 15.
    setFooterHeight(rest > 0 ? rest : 15);
    return std::floor(a + q + 30 + extraAnswerHeight(row));
}

std::optional<double> HelperViewController::heightForFooterInSection(ui::TableView&, long)
{
    return footView_ ? footView_->frame().size.height : 0;
}

std::shared_ptr<ui::View> HelperViewController::viewForFooterInSection(ui::TableView&, long)
{
    return footView_;
}

std::shared_ptr<ui::TableViewCell> HelperViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<HelperCell>(
        tableView.dequeueReusableCellWithIdentifier(HelperCell::kReuseIdentifier));
    if (!cell)
        cell = HelperCell::create();
    const long row = indexPath.row;
    const double w = screenSize().width;
    const double q = questionHeight(row);
    // Only row 0 uses the top picture, even in a list of one question, since the bottom picture
    // belongs to the footer view.
    cell->cellBackgroundImageView()->setImage(
        stretched(row == 0 ? "setUpCell.png" : "setMiddleCell.png", w, row == 0 ? 5 : 20));
    cell->questionTextLabel()->setFrame({ { 10, 10 }, { 280, q + 5 } });
    cell->questionTextLabel()->setText(questionsList_[static_cast<std::size_t>(row)]);
    const bool open = selectIndexPath_ == row;
    cell->setUnfolded(open);
    // A reused cell still carries the state of its last row, so visibility is set for folded and
    // open rows alike. A folded row then returns with the old answer text merely hidden.
    cell->answerImageView()->setHidden(!open);
    cell->answerextLabel()->setHidden(!open);
    if (!open) {
        cell->cellBackgroundImageView()->setFrame({ { 0, 0 }, { w * 31 / 32, q + 30 } });
        return cell;
    }
    const double a = answerHeight(row);
    const double extra = extraAnswerHeight(row);
    // The question label starts at 10 and is q + 5 high, with a gap of 5 after it: a question of
    // 17 points puts the answer at 37.
    const double top = 10 + q + 5 + 5;
    cell->answerImageView()->setFrame({ { 0, top }, { w * 31 / 32, a + 20 + extra } });
    cell->answerextLabel()->setFrame({ { 10, top }, { w * 29 / 32, a + 10 + extra } });
    cell->answerextLabel()->setText(answerList_[static_cast<std::size_t>(row)]);
    cell->cellBackgroundImageView()->setFrame({ { 0, 0 }, { w * 31 / 32, q + a + 30 + extra } });
    return cell;
}

void HelperViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (selectIndexPath_ == indexPath.row) {
        selectIndexPath_.reset();
        // Gives the closed answer's space back to the footer. It has to happen here, because the
        // height callback leaves the footer alone when no row is open.
        const double rest = screenSize().height - 64 - countCellHeight_;
        setFooterHeight(rest > 0 ? rest : 15);
        tableView.reloadData();
        return;
    }
    // Only one index is kept, so opening a row closes the one before it. The reload comes before
    // the scroll, so that the scroll aims at the row's new height.
    selectIndexPath_ = indexPath.row;
    tableView.reloadData();
    tableView.scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Middle, true);
}
