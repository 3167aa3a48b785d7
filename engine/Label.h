#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// The text with a line break wherever a line in this font would pass `width` pixels: at the last
// space of the line (which the break replaces), or inside a word longer than a line. Breaks already
// there stay. Each character is looked at once, so any length wraps in linear time. The text as it
// is when the font cannot be opened or width is not positive.
std::string wrapText(const std::string& text, const std::string& fontPath, float size, int width);

// Text in a TTF font, with an optional outline and shadow, "\n" line breaks, and an optional
// text area (wrapped at its width, aligned inside it; text that overflows the height is drawn
// whole). The rendered picture is kept until the text or the style changes. The content size is
// the text area, or the rendered size without one.
class Label : public Node {
public:
    // Null when the font cannot be opened.
    static Label* create(const std::string& text, const std::string& fontPath, float size);
    static Label* create(const std::string& text, const std::string& fontPath, float size, Size area,
                         HAlign horizontal, VAlign vertical);
    bool init(const std::string& text, const std::string& fontPath, float size);
    ~Label() override;

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // False (nothing changes) when the font cannot be opened.
    bool setFont(const std::string& fontPath, float size);
    const std::string& fontPath() const { return fontPath_; }
    float fontSize() const { return fontSize_; }
    void setTextColor(Color color);
    Color textColor() const { return textColor_; }
    void enableOutline(Color color, int width);
    void disableOutline();
    void enableShadow(Color color, Vec2 offset);
    void disableShadow();
    // (0, 0) removes the area.
    void setTextArea(Size area);
    Size textArea() const { return area_; }
    void setAlignment(HAlign horizontal, VAlign vertical);

    // How many times the text has been rendered (a re-render happens only after a change).
    int renderCount() const { return renderCount_; }

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;
    void refreshContent() override;

private:
    void restyle();
    std::string text_;
    std::string fontPath_;
    float fontSize_ = 0;
    Color textColor_ = kWhite;
    Color outlineColor_ = kBlack;
    int outlineWidth_ = 0;
    Color shadowColor_ = kBlack;
    Vec2 shadowOffset_;
    bool shadow_ = false;
    Size area_;
    HAlign horizontal_ = HAlign::Center;
    VAlign vertical_ = VAlign::Center;
    Texture* rendered_ = nullptr;
    int renderCount_ = 0;
};

}  // namespace engine
