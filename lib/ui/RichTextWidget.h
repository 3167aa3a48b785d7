#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Widget.h"

namespace TavoLib::Ui {

// One piece of a rich text: a run of text, a picture, or a line break.
struct RichElement {
    enum class Kind { Text, Image, NewLine };
    Kind kind = Kind::Text;
    engine::Color color = engine::kBlack;
    uint8_t opacity = 255;
    std::string text;      // Text
    std::string fontName;  // Text
    float fontSize = 0;    // Text
    std::string file;      // Image

    static RichElement makeText(engine::Color color, uint8_t opacity, std::string text, std::string fontName,
                                float fontSize);
    static RichElement makeImage(engine::Color color, uint8_t opacity, std::string file);
    static RichElement makeNewLine(engine::Color color);
};

// The rich-text widget the 2D layer lacks: elements laid out left to right, a new row at every
// line break (the empty segment after the last break is not a row), rows bottom-aligned.
// Ignoring content adaptation, the widget's size follows its content; otherwise the rows hang
// from the top of the given content size and may run past its bottom (there is no wrapping).
class RichTextWidget : public engine::Widget {
public:
    static RichTextWidget* create();

    void pushBackElement(RichElement element);
    // An index past the end does nothing.
    void removeElement(size_t index);
    const std::vector<RichElement>& elements() const { return elements_; }
    // Removes every element and every rendered node.
    void removeAllElements();

    void ignoreContentAdaptWithSize(bool ignore) {
        ignoreSize_ = ignore;
        changed_ = true;
    }
    bool isIgnoringContentAdaptWithSize() const { return ignoreSize_; }

    // Renders the elements into nodes and places them.
    void formatText();
    // formatText, unless nothing changed since the last layout.
    void formatTextIfChanged();
    // The nodes of the last layout, in element order; positions are their bottom-left corners.
    const std::vector<engine::Node*>& renderedNodes() const { return rendered_; }

protected:
    void onContentSizeChanged() override { changed_ = true; }

private:
    void removeRenderedNodes();
    std::vector<RichElement> elements_;
    std::vector<engine::Node*> rendered_;
    bool ignoreSize_ = false;
    bool changed_ = true;
};

}  // namespace TavoLib::Ui
