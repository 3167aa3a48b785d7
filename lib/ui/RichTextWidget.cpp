/*
 * Turns a list of text, picture and line-break elements into child nodes. Adding or removing a
 * single element changes only the list and marks the layout as out of date. formatText() drops the
 * old nodes, builds new ones row by row, measures the rows and then places them from the top down.
 */
#include "lib/ui/RichTextWidget.h"

#include <algorithm>
#include <utility>

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace TavoLib::Ui {
namespace {

// The height of one line of a font: what an empty text run occupies in its row.
float lineHeight(const std::string& fontName, float fontSize) {
    engine::Label* probe = engine::Label::create(" ", fontName, fontSize);
    return probe ? probe->contentSize().height : 0;
}

struct Row {
    std::vector<engine::Node*> nodes;
    float width = 0;
    float height = 0;
};

}  // namespace

RichElement RichElement::makeText(engine::Color color, uint8_t opacity, std::string text,
                                  std::string fontName, float fontSize) {
    RichElement element;
    element.kind = Kind::Text;
    element.color = color;
    element.opacity = opacity;
    element.text = std::move(text);
    element.fontName = std::move(fontName);
    element.fontSize = fontSize;
    return element;
}

RichElement RichElement::makeImage(engine::Color color, uint8_t opacity, std::string file) {
    RichElement element;
    element.kind = Kind::Image;
    element.color = color;
    element.opacity = opacity;
    element.file = std::move(file);
    return element;
}

RichElement RichElement::makeNewLine(engine::Color color) {
    RichElement element;
    element.kind = Kind::NewLine;
    element.color = color;
    return element;
}

RichTextWidget* RichTextWidget::create() {
    return engine::makeAutoreleased<RichTextWidget>();
}

void RichTextWidget::pushBackElement(RichElement element) {
    elements_.push_back(std::move(element));
    changed_ = true;
}

void RichTextWidget::removeElement(size_t index) {
    if (index >= elements_.size()) return;
    elements_.erase(elements_.begin() + long(index));
    changed_ = true;
}

void RichTextWidget::removeAllElements() {
    elements_.clear();
    removeRenderedNodes();
    changed_ = true;
}

void RichTextWidget::formatTextIfChanged() {
    if (changed_) formatText();
}

void RichTextWidget::removeRenderedNodes() {
    // The list holds plain pointers, so it is cleared together with the children it names. Other
    // children of the widget stay.
    for (engine::Node* node : rendered_) removeChild(node, true);
    rendered_.clear();
}

void RichTextWidget::formatText() {
    removeRenderedNodes();
    std::vector<Row> rows(1);
    bool rowOpen = false;  // whether the last row holds anything since the last break
    for (const RichElement& element : elements_) {
        // The reference is good for this element only: a new row may move the vector's storage,
        // which is why a break goes straight on to the next element.
        Row& row = rows.back();
        engine::Node* node = nullptr;
        switch (element.kind) {
            case RichElement::Kind::NewLine:
                rows.emplace_back();
                rowOpen = false;
                continue;
            case RichElement::Kind::Text:
                if (element.text.empty()) {
                    // There is no node, but the row still gets the height of its font, so an empty
                    // run works as a blank line.
                    row.height = std::max(row.height, lineHeight(element.fontName, element.fontSize));
                } else if (engine::Label* label =
                               engine::Label::create(element.text, element.fontName, element.fontSize)) {
                    // Full alpha here, as the element's opacity is set on the node below.
                    label->setTextColor({element.color.r, element.color.g, element.color.b, 255});
                    node = label;
                }
                break;
            case RichElement::Kind::Image:
                if (engine::Sprite* sprite = engine::Sprite::create(element.file)) {
                    sprite->setColor(element.color);
                    node = sprite;
                }
                break;
        }
        // Set even when a picture failed to load, so its row still counts.
        rowOpen = true;
        if (!node) continue;
        node->setOpacity(element.opacity);
        node->setAnchor({0, 0});
        const engine::Size& size = node->contentSize();
        row.nodes.push_back(node);
        row.width += size.width;
        row.height = std::max(row.height, size.height);
    }
    // Text and then a break make two rows, of which the empty second is dropped; without elements
    // no row is left.
    if (!rowOpen) rows.pop_back();

    float width = 0;
    float height = 0;
    for (const Row& row : rows) {
        width = std::max(width, row.width);
        height += row.height;
    }
    if (ignoreSize_) setContentSize({width, height});
    // For rows 20 and 30 high, a size that follows the content is 50 and puts them at 30 and 0; a
    // given height of 40 puts them at 20 and -10.
    float top = ignoreSize_ ? height : contentSize().height;
    for (const Row& row : rows) {
        top -= row.height;
        float x = 0;
        for (engine::Node* node : row.nodes) {
            node->setPosition(x, top);
            x += node->contentSize().width;
            addChild(node, 0);
            rendered_.push_back(node);
        }
    }
    // Cleared last, because setContentSize() above can set the flag again through
    // onContentSizeChanged().
    changed_ = false;
}

}  // namespace TavoLib::Ui
