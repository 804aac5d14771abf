/*
 * Shows the questions as a table with one section per question: row 0 is the question, and row 1
 * exists only while selectIndexPath_ names that section. initQuestionContent fills two parallel
 * lists, which the table callbacks read by section number. A tap goes to selectSection, which
 * changes the open section and reloads the table. Row heights and label frames come from the same
 * two measuring methods, so a font size or width must be changed in both places together.
 */
#include "Src/Fund/Controller/FundQuestionViewController.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

namespace {

// A question row: the question and the arrow that says whether its answer is open.
class FundQuestionCell : public ui::TableViewCell {
public:
    static std::shared_ptr<FundQuestionCell> create()
    {
        // Building after construction means a shared_ptr already owns the cell while its subviews
        // are added, which a constructor could not offer.
        auto cell = std::shared_ptr<FundQuestionCell>(new FundQuestionCell());
        cell->install();
        cell->build();
        return cell;
    }
    std::shared_ptr<ui::Label> questionLabel;
    std::shared_ptr<ui::ImageView> cellRightView;

protected:
    FundQuestionCell()
        : TableViewCell(ui::TableViewCellStyle::Default, "Cell")
    {
    }
    void build()
    {
        questionLabel = ui::Label::create({});
        questionLabel->setFont(gfx::Font::systemFontOfSize(14));
        questionLabel->setNumberOfLines(0);
        questionLabel->setBackgroundColor(gfx::Color::clearColor());
        addSubview(questionLabel);
        cellRightView = ui::ImageView::create(gfx::Rect {});
        cellRightView->setImage(gfx::Image::imageNamed("Help_Bottom.png"));
        cellRightView->setBackgroundColor(gfx::Color::clearColor());
        contentView()->addSubview(cellRightView);
    }
    void layoutSubviews() override
    {
        TableViewCell::layoutSubviews();
        // Centres the 9-point arrow: in a row 64 high it sits at y = 27.5. The question's text
        // ends at x = 270, so the arrow at 275 stays clear of it.
        cellRightView->setFrame({ { 275, (bounds().size.height - 9) / 2 }, { 15, 9 } });
    }
};

} // namespace

std::shared_ptr<FundQuestionViewController> FundQuestionViewController::create()
{
    return std::shared_ptr<FundQuestionViewController>(new FundQuestionViewController());
}

void FundQuestionViewController::registerClass()
{
    KVPageClassRegistry::registerType<FundQuestionViewController>(kClassName, "", [] { return create(); });
}

FundQuestionViewController::FundQuestionViewController()
{
    setTitle("常见问题");
}

void FundQuestionViewController::initQuestionContent()
{
    // Clearing first makes a repeated call replace the content rather than append to it. If the
    // list can't be read, both stay empty and the table has no sections.
    questionsList_.clear();
    answerList_.clear();
    const std::string path = Bundle::main().pathForResource("CommonFAQ", "plist");
    auto bytes = path.empty() ? std::nullopt : FileManager::contentsAtPath(path);
    auto list = bytes ? PropertyList::read(*bytes) : std::nullopt;
    if (!list || !(*list)["Question"].isArray())
        return;
    const Value& questions = (*list)["Question"];
    const Value& answers = (*list)["Answer"];
    for (std::size_t i = 0; i < questions.size(); ++i) {
        questionsList_.push_back(questions[i].isString() ? questions[i].string() : std::string());
        // A missing or non-text answer becomes an empty text, so both lists keep the same length:
        // three questions with two answers give a third, empty answer. heightForRowAtIndexPath
        // relies on this, as it checks the section against the questions only.
        const bool hasAnswer = answers.isArray() && i < answers.size() && answers[i].isString();
        answerList_.push_back(hasAnswer ? answers[i].string() : std::string());
    }
}

double FundQuestionViewController::getStringHeight(const std::string& text, int fontSize)
{
    // 250 is the width of the question label in cellForRowAtIndexPath; measured at another width,
    // the text would wrap differently and be cut or leave a gap.
    return heightWithFont(text, gfx::Font::systemFontOfSize(fontSize), 250, gfx::LineBreakMode::WordWrap)
        .height;
}

double FundQuestionViewController::getAnswerStringHeight(const std::string& text, int fontSize)
{
    // 270 is the answer label's width, wider than the question's because no arrow stands beside
    // it.
    return heightWithFont(text, gfx::Font::systemFontOfSize(fontSize), 270, gfx::LineBreakMode::WordWrap)
        .height;
}

void FundQuestionViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initQuestionContent();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto& table = tpTableView();
    // The table starts at y = 79; in a view 480 high it is 346 high and ends at 425.
    table->setFrame({ { 10, 64 + 15 }, { width - 20, view()->bounds().size.height - 64 - 70 } });
    auto footer = ui::View::create({ { 0, 0 }, { 0, 0 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    table->setTableFooterView(footer);
    selectIndexPath_.reset();
    view()->addSubview(table);
}

long FundQuestionViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<long>(questionsList_.size());
}

long FundQuestionViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    // An empty optional equals no section, so with nothing open each section has one row. With
    // section 3 open, that one has two.
    return selectIndexPath_ == section ? 2 : 1;
}

std::optional<double> FundQuestionViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= questionsList_.size())
        return 44;
    // The answer label starts at the top of its row, so the 10 extra points lie below the text.
    if (indexPath.row == 1)
        return getAnswerStringHeight(answerList_[section], 14) + 10;
    // The question label starts at y = 10, so the 20 extra points make 10 above and 10 below. The
    // size 16 is the one the cell is drawn with.
    return getStringHeight(questionsList_[section], 16) + 20;
}

std::optional<double> FundQuestionViewController::heightForFooterInSection(ui::TableView&, long)
{
    return 1;
}

std::shared_ptr<ui::View> FundQuestionViewController::viewForFooterInSection(ui::TableView&, long)
{
    auto line = ui::ImageView::create({ { 0, 0 }, { 320, 1 } });
    line->setImage(gfx::Image::imageNamed("home_line"));
    line->setBackgroundColor(gfx::Color::fromHex(0xE5E5E5));
    return line;
}

std::shared_ptr<ui::TableViewCell> FundQuestionViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const auto section = static_cast<std::size_t>(indexPath.section);
    // The two kinds of row use separate identifiers, so a question cell is not handed back for an
    // answer.
    if (indexPath.row == 1) {
        auto cell = tableView.dequeueReusableCellWithIdentifier("secondIdentifier");
        if (!cell) {
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, "secondIdentifier");
            auto background = ui::ImageView::create(gfx::Rect {});
            background->setImage(gfx::Image::imageNamed("acc_content.png"));
            background->setBackgroundColor(gfx::Color::fromHex(0xF5F5F5));
            cell->setBackgroundView(background);
        }
        // A reused cell still carries the label of its last answer; without this the two texts
        // would lie over each other.
        removeAllSubviews(*cell->contentView());
        const std::string answer = section < answerList_.size() ? answerList_[section] : std::string();
        auto label = ui::Label::create({ { 20, 0 }, { 270, getAnswerStringHeight(answer, 14) } });
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setNumberOfLines(0);
        label->setLineBreakMode(gfx::LineBreakMode::WordWrap);
        label->setTextColor(gfx::Color(66 / 255.0, 66 / 255.0, 66 / 255.0, 1));
        label->setFont(gfx::Font::boldSystemFontOfSize(14));
        label->setText(answer);
        cell->contentView()->addSubview(label);
        return cell;
    }
    // The cast gives null both when nothing is waiting for reuse and when the cell is of another
    // type; either way a new one is made.
    auto cell
        = std::dynamic_pointer_cast<FundQuestionCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell)
        cell = FundQuestionCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->textLabel()->setFont(gfx::Font::boldSystemFontOfSize(16));
    const std::string question = section < questionsList_.size() ? questionsList_[section] : std::string();
    // Measured at 16, the size set on the next line, and not at the 14 the cell was built with.
    cell->questionLabel->setFrame({ { 20, 10 }, { 250, getStringHeight(question, 16) } });
    cell->questionLabel->setFont(gfx::Font::systemFontOfSize(16));
    cell->questionLabel->setTextColor(gfx::Color(39 / 255.0, 39 / 255.0, 39 / 255.0, 1));
    cell->questionLabel->setText(question);
    // Chosen anew each time, because a reused cell may still show the arrow of another question.
    cell->cellRightView->setImage(
        gfx::Image::imageNamed(selectIndexPath_ == indexPath.section ? "Help_Top.png" : "Help_Bottom.png"));
    return cell;
}

void FundQuestionViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    selectSection(indexPath.section);
}

void FundQuestionViewController::selectSection(long section)
{
    // Keeps a section outside the list from being stored, since the scroll below would then aim at
    // a row that doesn't exist.
    if (section < 0 || section >= static_cast<long>(questionsList_.size()))
        return;
    auto& table = tpTableView();
    // With 2 open, choosing 5 closes 2 and opens 5; choosing 5 again leaves nothing open.
    if (selectIndexPath_ == section) {
        selectIndexPath_.reset();
        table->reloadData();
        return;
    }
    selectIndexPath_ = section;
    table->reloadData();
    // Scrolling comes after the reload, when the table already counts the new answer row.
    table->scrollToRowAtIndexPath({ 0, section }, ui::TableViewScrollPosition::Middle, true);
}
