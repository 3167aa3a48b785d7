#include "lib/ui/TavoRichText.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace TavoLib::Ui {
namespace {

template <class Char>
bool isHexDigit(Char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

template <class Char>
bool allHex(const Char* from, int count) {
    for (int i = 0; i < count; ++i)
        if (!isHexDigit(from[i])) return false;
    return true;
}

// Whether `text` starts with the ASCII tag `tag`.
template <class Char>
bool startsWith(const Char* text, const char* tag) {
    // A text shorter than the tag fails at its terminator, which matches no tag character, so
    // nothing past the end is read.
    for (; *tag; ++text, ++tag)
        if (*text != Char(*tag)) return false;
    return true;
}

// "</center>" is the longest tag: a '>' further on closes none, and looking no further keeps a
// text of many '<' linear.
constexpr long kLongestTag = 9;

// Index of the first '>' among the first kLongestTag characters of text, or -1.
template <class Char>
long closingIndex(const Char* text) {
    for (long i = 0; i < kLongestTag && text[i]; ++i)
        if (text[i] == Char('>')) return i;
    return -1;
}

template <class Char>
int checkTag(const Char* text, bool userPictures) {
    if (!text || text[0] != Char('<')) return TAG_RICHTEXT_NONE;
    // Tested before the search for '>', so this form counts even when it is never closed.
    if (userPictures && text[1] == Char('u') && text[2] == Char(':')) return TAG_RICHTEXT_IMAGE;
    long close = closingIndex(text);
    // Rejects a missing '>' (-1) and the bare "<>" (1).
    if (close < 2) return TAG_RICHTEXT_NONE;
    switch (text[1]) {
        case Char('#'):
            // The closing index is checked first, so allHex reads only characters known to exist:
            // "<#FF8000>" closes at 8, with its digits at 2 to 7.
            return close == 8 && allHex(text + 2, 6) ? TAG_RICHTEXT_COLOR : TAG_RICHTEXT_NONE;
        case Char('/'):
            if (startsWith(text, "</#>")) return TAG_RICHTEXT_COLOR_END;
            if (startsWith(text, "</center>")) return TAG_RICHTEXT_CENTER_END;
            return TAG_RICHTEXT_NONE;
        case Char(':'):
            return close == 4 && allHex(text + 2, 2) ? TAG_RICHTEXT_IMAGE : TAG_RICHTEXT_NONE;
        case Char('b'):
            return startsWith(text, "<br>") ? TAG_RICHTEXT_BR : TAG_RICHTEXT_NONE;
        case Char('c'):
            return startsWith(text, "<center>") ? TAG_RICHTEXT_CENTER : TAG_RICHTEXT_NONE;
        case Char('t'):
            return startsWith(text, "<tab>") ? TAG_RICHTEXT_TAB : TAG_RICHTEXT_NONE;
        default:
            return TAG_RICHTEXT_NONE;
    }
}

}  // namespace

int CheckTag(const char* text) {
    return checkTag(text, false);
}

int CheckTag(const wchar_t* text) {
    return checkTag(text, true);
}

uint8_t MakeBYTE(const char* p) {
    // The first digit is the high half: "1A" gives 1 * 16 + 10 = 26.
    return uint8_t(hexValue(p[0]) * 16 + hexValue(p[1]));
}

TavoRichText* TavoRichText::create() {
    return engine::makeAutoreleased<TavoRichText>();
}

void TavoRichText::setFont(const std::string& fontName, float fontSize, engine::Color color) {
    fontName_ = fontName;
    fontSize_ = fontSize;
    setFontColor(color);
}

void TavoRichText::setFontColor(engine::Color color) {
    // The alpha passed in is replaced by 255. Elements already made keep the colour they were
    // built with.
    baseColor_ = {color.r, color.g, color.b, 255};
}

void TavoRichText::addText(const char* fullText) {
    if (!fullText || !*fullText) return;
    size_t length = strnlen(fullText, kMaxTextBytes + 1);
    if (length > kMaxTextBytes) {
        length = kMaxTextBytes;
        while (length > 0 && (static_cast<unsigned char>(fullText[length]) & 0xC0) == 0x80) --length;
    }
    const std::string kept(fullText, length);
    const char* text = kept.c_str();
    engine::Color current = baseColor_;
    std::string run;
    auto closeRun = [&] {
        pushBackElement(RichElement::makeText(current, 255, run, fontName_, fontSize_));
        run.clear();
    };
    const char* p = text;
    while (*p) {
        switch (CheckTag(p)) {
            case TAG_RICHTEXT_NONE:
                run += *p;
                p += 1;
                break;
            case TAG_RICHTEXT_TAB:
                run += "     ";
                p += 5;
                break;
            case TAG_RICHTEXT_BR:
                closeRun();
                pushBackElement(RichElement::makeNewLine(baseColor_));
                p += 4;
                break;
            case TAG_RICHTEXT_COLOR:
                closeRun();
                current = {MakeBYTE(p + 2), MakeBYTE(p + 4), MakeBYTE(p + 6), 255};
                p += 9;
                break;
            case TAG_RICHTEXT_COLOR_END:
                closeRun();
                current = baseColor_;
                p += 4;
                break;
            case TAG_RICHTEXT_CENTER:
                p += 8;
                break;
            case TAG_RICHTEXT_CENTER_END:
                p += 9;
                break;
            case TAG_RICHTEXT_IMAGE:
                closeRun();
                pushBackElement(
                    RichElement::makeImage(current, 255, imagePath_ + "/" + p[2] + p[3] + ".png"));
                p += 5;
                break;
        }
    }
    closeRun();
    pushBackElement(RichElement::makeNewLine(baseColor_));
    formatText();
    trimToMaxHeight();
}

void TavoRichText::trimToMaxHeight() {
    // Negative when the content is too tall: a maximum of 100 and a total of 130 give -30. Leading
    // nodes at y -30 or higher are then counted, up to the first one below that.
    float excess = maxSize_.height - getTotalSize().height;
    if (excess >= 0) return;
    // One leading element goes for every leading node that still stands inside the excess.
    size_t drop = 0;
    for (engine::Node* node : renderedNodes()) {
        if (node->position().y < excess) break;
        ++drop;
    }
    for (size_t i = 0; i < drop && !elements().empty(); ++i) removeElement(0);
    formatText();
}

engine::Size TavoRichText::getTotalSize() {
    formatTextIfChanged();
    const engine::Size& size = contentSize();
    if (isIgnoringContentAdaptWithSize()) return size;
    // Starting at the box height makes an empty layout 0 high. Nodes below the box have a negative
    // y: a box of 100 with its lowest node at -30 needs 130.
    float lowest = size.height;
    for (engine::Node* node : renderedNodes()) lowest = std::min(lowest, node->position().y);
    return {size.width, size.height - lowest};
}

}  // namespace TavoLib::Ui
