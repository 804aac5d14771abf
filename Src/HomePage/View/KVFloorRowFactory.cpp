/*
 * Picks a row by comparing the module's code with two fixed names and then with the floor
 * families; a code that matches none gets an empty row. A row with content first asks the table
 * for a used cell and builds one only when there is none. The module's content is then set again,
 * because a used cell still holds its previous row. The single-text row takes its text from
 * createAttributedTextByTitle, and no result there means a blank label.
 */
#include "Src/HomePage/View/KVFloorRowFactory.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/Model/KVIconFontModel.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

namespace {

// The markers are compared whole and by case, so "Null" or "null value" counts as real text.
bool floorRowTextIsEmpty(const std::optional<std::string>& text)
{
    return !text || text->empty() || *text == "null" || *text == "(null)" || *text == "<null>";
}

} // namespace

std::optional<platform::gfx::AttributedString> KVFloorRowFactory::createAttributedTextByTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
    platform::gfx::Color titleColour)
{
    using namespace platform;
    using platform::Text;
    const bool hasTitle = !floorRowTextIsEmpty(title);
    const bool hasSubTitle = !floorRowTextIsEmpty(subTitle);
    if (!hasTitle && !hasSubTitle)
        return std::nullopt;
    gfx::TextAttributes subAttributes;
    subAttributes.font = gfx::Font::systemFontOfSize(14);
    subAttributes.foregroundColor = gfx::Color::fromHex(0x353D44);
    // The earlier return has ruled out that both are empty, so the subtitle holds a value here.
    if (!hasTitle)
        return gfx::AttributedString(*subTitle, subAttributes);

    const double size = hasSubTitle ? 14 : 15;
    gfx::TextAttributes titleAttributes;
    titleAttributes.foregroundColor = titleColour;
    std::string titleText = *title;
    // An icon code "\uXXXX" in the first six characters; a shorter title stays plain text.
    if (titleText.find("\\u") != std::string::npos && Text::length(titleText) >= 6) {
        titleText = KVIconFontModel::getIconFontStr(Text::substringTo(titleText, 6))
            + Text::substringFrom(titleText, 6);
        titleAttributes.font = KVIconFontModel::iconFont(size);
    } else {
        titleAttributes.font = gfx::Font::systemFontOfSize(size);
    }
    gfx::AttributedString text(titleText, titleAttributes);
    if (hasSubTitle)
        text.append(" " + *subTitle, subAttributes);
    return text;
}

std::shared_ptr<platform::ui::TableViewCell> KVFloorRowFactory::cellForModule(
    platform::ui::TableView& tableView, const std::shared_ptr<KVHomeModuleDTO>& module, bool lastRowOfFloor,
    platform::gfx::Color titleColour, ElementAction action)
{
    using namespace platform;
    // A missing module gives an empty code, so the two named kinds below, which read the module,
    // are entered only with one.
    const std::string code = module ? module->modelFullCode : std::string();
    if (code == "toptitledetail") {
        auto cell = std::dynamic_pointer_cast<KVFloorHeaderTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(KVFloorHeaderTableViewCell::kIdentifier));
        // The cast gives null both for an empty reuse queue and for a cell of another class, so
        // one check covers both.
        if (!cell)
            cell = KVFloorHeaderTableViewCell::create();
        cell->updateCellWithDTO(module);
        return cell;
    }
    if (code == "singletextdetail") {
        auto cell = tableView.dequeueReusableCellWithIdentifier(kSingleTextCellIdentifier);
        if (!cell)
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kSingleTextCellIdentifier);
        auto line = cell->contentView()->viewWithTag(kSingleTextLineTag);
        // A reused cell already has its hairline; finding it by tag keeps a second one from being
        // added.
        if (!line) {
            line = ui::View::create();
            line->setTag(kSingleTextLineTag);
            line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
            cell->contentView()->addSubview(line);
        }
        // The line ends at 39.5 + 0.5 = 40 points. In a 320-point table it runs from 14 to 320, or
        // from 0 on the floor's last row.
        const double width = tableView.bounds().size.width;
        const double left = lastRowOfFloor ? 0 : 14;
        line->setFrame({ { left, 39.5 }, { width - left, 0.5 } });
        // The conditional makes a temporary shared_ptr, which the const reference keeps alive to
        // the end of the block. An empty list and a null first entry are handled alike from here
        // on.
        const auto& element = module->elementInfoArr.empty() ? nullptr : module->elementInfoArr.front();
        auto text = element ? createAttributedTextByTitle(element->title, element->subTitle, titleColour)
                            : std::nullopt;
        cell->textLabel()->setAttributedText(text);
        if (!text)
            cell->textLabel()->setText("");
        // Set on every pass, so a reused cell does not keep the highlight of a row that had a
        // link.
        cell->setSelectionStyle(!element || element->linkType == KVElementDTO::kLinkTypeNone
                ? ui::TableViewCellSelectionStyle::None
                : ui::TableViewCellSelectionStyle::Gray);
        return cell;
    }
    if (!KVHomeFloorBaseTableViewCell::familyForCode(code)) {
        // An unknown kind: an empty row of height 0.
        return ui::TableViewCell::create(ui::TableViewCellStyle::Default, "KVHomeEmptyCellIdentifier");
    }
    auto cell
        = std::dynamic_pointer_cast<KVHomeFloorBaseTableViewCell>(tableView.dequeueReusableCellWithIdentifier(
            KVHomeFloorBaseTableViewCell::reuseIdentifierForCode(code)));
    if (!cell)
        cell = KVHomeFloorBaseTableViewCell::create(code);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The callback holds its own copy of the action, as the cell outlives this call. The area's
    // number is dropped, and an empty action is skipped because calling an empty std::function
    // throws.
    cell->updateCellWithDTO(module, [action](long, const std::shared_ptr<KVElementDTO>& element) {
        if (action)
            action(element);
    });
    return cell;
}
