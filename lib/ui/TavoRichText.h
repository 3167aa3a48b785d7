#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Types.h"
#include "lib/ui/RichTextWidget.h"

namespace TavoLib::Ui {

// Tag codes of the rich-text markup; the caller advances past a tag by its length.
enum TAG_RICHTEXT : int {
    TAG_RICHTEXT_NONE = 0,        // ordinary text
    TAG_RICHTEXT_BR = 1,          // "<br>", 4
    TAG_RICHTEXT_TAB = 2,         // "<tab>", 5: five spaces of text
    TAG_RICHTEXT_COLOR = 3,       // "<#RRGGBB>", 9
    TAG_RICHTEXT_COLOR_END = 4,   // "</#>", 4
    TAG_RICHTEXT_CENTER = 5,      // "<center>", 8: dropped
    TAG_RICHTEXT_CENTER_END = 6,  // "</center>", 9: dropped
    TAG_RICHTEXT_IMAGE = 7,       // "<:XX>", 5
};

// The code of the tag that starts at `text` (0 if none). Reads up to the first '>' and never
// writes: the text belongs to the caller.
int CheckTag(const char* text);
// The same over wide characters, where any text starting with "<u:" is also a picture tag.
int CheckTag(const wchar_t* text);
// The byte of the two hexadecimal digits at p; a character that is not a digit counts as 0.
uint8_t MakeBYTE(const char* p);

// Text with the inline markup: colour spans, line breaks, tab stops and pictures. Every addText
// ends its own line. Set the maximum size before adding text: content taller than it is trimmed.
class TavoRichText : public RichTextWidget {
public:
    static TavoRichText* create();

    void setFont(const std::string& fontName, float fontSize, engine::Color color);
    void setFontColor(engine::Color color);
    void setImagePath(const std::string& path) { imagePath_ = path; }
    void setMaxSize(engine::Size size) { maxSize_ = size; }

    // Far more than any popup can show; the rest of a longer text is cut (before a character), so
    // no text takes long to lay out.
    static constexpr size_t kMaxTextBytes = 4096;
    // A null or empty text adds nothing.
    void addText(const char* text);
    // The size the laid-out content needs.
    engine::Size getTotalSize();
    void clear() { removeAllElements(); }

    const std::string& imagePath() const { return imagePath_; }
    const std::string& fontName() const { return fontName_; }
    float fontSize() const { return fontSize_; }
    engine::Color fontColor() const { return baseColor_; }
    engine::Size maxSize() const { return maxSize_; }

private:
    void trimToMaxHeight();
    std::string imagePath_;
    std::string fontName_;
    float fontSize_ = 0;
    engine::Color baseColor_ = engine::kBlack;
    engine::Size maxSize_;
};

}  // namespace TavoLib::Ui
