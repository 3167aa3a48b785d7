/*
 * Wraps text, renders it with SDL_ttf and shows it as one texture. Setters only mark the content
 * dirty; refreshContent then breaks the lines, renders face, outline and shadow, and merges them
 * into a single picture that draw places inside the text area. Fonts are cached by path and whole
 * point size and shared by all labels, so style set on a font for one label has to be set or put
 * back for the next. The cache owns the fonts: a font pointer must not be used after
 * closeAllFonts.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/DrawList.h"
#include "engine/EngineInternal.h"
#include "engine/Files.h"
#include "engine/Texture.h"

namespace engine {
namespace {

// The map itself is not destroyed at exit; closeAllFonts closes what it holds.
std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
    static auto& cache = *new std::map<std::pair<std::string, int>, TTF_Font*>;
    return cache;
}

// Straight-alpha "over": draws `top` onto `base` at (x, y).
void drawOver(SDL_Surface* base, SDL_Surface* top, int x, int y) {
    // Both surfaces must have four bytes a pixel with alpha last. Pixels that fall outside the
    // base are skipped.
    for (int row = 0; row < top->h; ++row) {
        int by = y + row;
        if (by < 0 || by >= base->h) continue;
        const uint8_t* src = static_cast<const uint8_t*>(top->pixels) + row * top->pitch;
        uint8_t* dst = static_cast<uint8_t*>(base->pixels) + by * base->pitch;
        for (int col = 0; col < top->w; ++col) {
            int bx = x + col;
            if (bx < 0 || bx >= base->w) continue;
            const uint8_t* s = src + col * 4;
            uint8_t* d = dst + bx * 4;
            float sa = float(s[3]) / 255.0f, da = float(d[3]) / 255.0f;
            // Colours are weighted by their alpha and divided by the resulting one. White at alpha
            // 128 over opaque black gives an alpha of 1 and a channel of 128.
            float outA = sa + da * (1.0f - sa);
            // Both pixels are fully transparent, and the division below would be by zero.
            if (outA <= 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t(std::lround((float(s[c]) * sa + float(d[c]) * da * (1.0f - sa)) / outA));
            d[3] = uint8_t(std::lround(outA * 255.0f));
        }
    }
}

// The code point at text[at] and its length in bytes; a byte that starts no valid character stands
// for itself.
std::pair<uint32_t, size_t> nextCodePoint(const std::string& text, size_t at) {
    // Plain char may be signed, which would spoil the shifts and comparisons on bytes from 0x80
    // up.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // Also covers a character cut off by the end of the text. Advancing one byte lets the caller
    // go on.
    if (length <= 1 || at + length > text.size()) return {lead, 1};
    // Keeps the payload bits of the lead byte. For EA B0 80 the length is 3 and the mask 0x0F:
    // 0xA, then 0x2B0, then 0xAC00.
    uint32_t point = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {lead, 1};
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    return {point, length};
}

}  // namespace

// Greedy wrapping by the sum of glyph advances. A line breaks at its last space, or inside a word
// that has none before it. With advances of 10 and a width of 50, "aaa bbb cc" becomes three
// lines: the second b would reach 60, so the space before it turns into the break. Without a width
// or a font the text comes back unchanged.
std::string wrapText(const std::string& text, const std::string& fontPath, float size, int width) {
    TTF_Font* font = width > 0 ? openFont(fontPath, size) : nullptr;
    if (!font) return text;
    // Remembered for this call, so a repeated character is measured once.
    std::map<uint32_t, int> advances;
    auto advanceOf = [&](uint32_t point) {
        auto known = advances.find(point);
        if (known != advances.end()) return known->second;
        int advance = 0;
        if (TTF_GlyphMetrics32(font, point, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
        return advances[point] = advance;
    };
    std::string wrapped;
    wrapped.reserve(text.size() + text.size() / 16);
    int lineWidth = 0;
    size_t space = std::string::npos;  // in `wrapped`, the last space of the line
    int afterSpace = 0;                // the width of the line after that space
    bool broken = false;               // the line so far is only a break of ours
    for (size_t at = 0; at < text.size();) {
        const auto [point, length] = nextCodePoint(text, at);
        at += length;
        if (point == '\n') {
            wrapped += '\n';
            lineWidth = 0;
            space = std::string::npos;
            broken = false;
            continue;
        }
        // Spaces at a break would only push the next line in.
        if (point == ' ' && broken) continue;
        const int advance = advanceOf(point);
        // The test for a line that already holds something lets a glyph wider than the whole width
        // stand on its own line instead of breaking before it again.
        if (lineWidth > 0 && lineWidth + advance > width) {
            broken = true;
            // The overflowing space itself becomes the break, and the flag stays set so that
            // spaces following it are dropped.
            if (point == ' ') {
                wrapped += '\n';
                lineWidth = 0;
                space = std::string::npos;
                continue;
            }
            if (space != std::string::npos) {
                // The word after the space moves down whole, so the new line starts with that
                // word's width.
                wrapped[space] = '\n';
                lineWidth = afterSpace;
                space = std::string::npos;
            }
            // There was no space, or the moved word still leaves no room: break right before this
            // character.
            if (lineWidth > 0 && lineWidth + advance > width) {
                wrapped += '\n';
                lineWidth = 0;
            }
        }
        wrapped.append(text, at - length, length);
        broken = false;
        lineWidth += advance;
        if (point == ' ') {
            space = wrapped.size() - 1;
            afterSpace = 0;
        } else {
            afterSpace += advance;
        }
    }
    return wrapped;
}

// Sizes are rounded to whole points, at least 1, so 18.4 and 18.6 open as 18 and 19. The cache
// keeps ownership, so callers must not close the result. A failure is not remembered and the next
// call tries again.
_TTF_Font* openFont(const std::string& fontPath, float size) {
    int points = std::max(1, int(std::lround(size)));
    auto key = std::make_pair(fontPath, points);
    auto& cache = fonts();
    if (auto at = cache.find(key); at != cache.end()) return at->second;
    std::string path = fullPathFor(fontPath);
    if (path.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (font) cache[key] = font;
    return font;
}

void closeAllFonts() {
    // Fonts have to be closed before SDL_ttf shuts down. With the map emptied, a later openFont
    // starts the library again.
    for (auto& [key, font] : fonts()) TTF_CloseFont(font);
    fonts().clear();
    if (TTF_WasInit()) TTF_Quit();
}

Label* Label::create(const std::string& text, const std::string& fontPath, float size) {
    return makeAutoreleased<Label>(text, fontPath, size);
}

// A width or height of 0 leaves that side to the size of the rendered text.
Label* Label::create(const std::string& text, const std::string& fontPath, float size, Size area,
                     HAlign horizontal, VAlign vertical) {
    Label* label = create(text, fontPath, size);
    if (label) {
        label->setTextArea(area);
        label->setAlignment(horizontal, vertical);
    }
    return label;
}

bool Label::init(const std::string& text, const std::string& fontPath, float size) {
    if (!setFont(fontPath, size)) return false;
    text_ = text;
    restyle();
    return true;
}

Label::~Label() {
    if (rendered_) rendered_->release();
}

void Label::restyle() {
    markContentDirty();
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    restyle();
}

bool Label::setFont(const std::string& fontPath, float size) {
    // Opened before anything is stored, so on failure the label keeps its old font and size.
    if (!openFont(fontPath, size)) return false;
    fontPath_ = fontPath;
    fontSize_ = size;
    restyle();
    return true;
}

void Label::setTextColor(Color color) {
    if (color == textColor_) return;
    textColor_ = color;
    restyle();
}

void Label::enableOutline(Color color, int width) {
    outlineColor_ = color;
    // A negative width counts as no outline.
    outlineWidth_ = std::max(width, 0);
    restyle();
}

void Label::disableOutline() {
    if (outlineWidth_ == 0) return;
    outlineWidth_ = 0;
    restyle();
}

void Label::enableShadow(Color color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadow_ = true;
    restyle();
}

void Label::disableShadow() {
    if (!shadow_) return;
    shadow_ = false;
    restyle();
}

void Label::setTextArea(Size area) {
    if (area == area_) return;
    area_ = area;
    restyle();
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
    if (horizontal == horizontal_ && vertical == vertical_) return;
    horizontal_ = horizontal;
    vertical_ = vertical;
    restyle();
}

// Rebuilds the texture from the current settings and derives the content size from it. Empty text
// or a font that cannot be opened leaves no picture to render.
void Label::refreshContent() {
    if (rendered_) rendered_->release();
    rendered_ = nullptr;
    ++renderCount_;
    TTF_Font* font = text_.empty() ? nullptr : openFont(fontPath_, fontSize_);
    SDL_Surface* picture = nullptr;
    if (font) {
        // The alignment is kept in the shared font, so it is set before each rendering, as another
        // label may have changed it.
        TTF_SetFontWrappedAlign(font, horizontal_ == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : horizontal_ == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
        // Broken into lines here, so the renderer only splits at line breaks.
        const std::string lines =
            wrapText(text_, fontPath_, fontSize_, area_.width > 0 ? int(area_.width) : 0);
        auto render = [&](Color color, int outline) {
            TTF_SetFontOutline(font, outline);
            SDL_Surface* s = toRgbaSurface(
                TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), {color.r, color.g, color.b, color.a}, 0));
            // Put back to 0, since other labels and the measuring in wrapText use the same font.
            TTF_SetFontOutline(font, 0);
            return s;
        };
        int rim = outlineWidth_;
        picture = render(textColor_, 0);
        if (picture && (rim > 0 || shadow_)) {
            SDL_Surface* outline = rim > 0 ? render(outlineColor_, rim) : nullptr;
            // Rendered with the same rim as the outline, so the shadow has the shape of the
            // outlined text.
            SDL_Surface* shade = shadow_ ? render(shadowColor_, rim) : nullptr;
            int glyphW = outline ? outline->w : picture->w, glyphH = outline ? outline->h : picture->h;
            // The shadow offset is y up; pictures run y down.
            int sx = int(std::lround(shadow_ ? shadowOffset_.x : 0));
            int sy = int(std::lround(shadow_ ? -shadowOffset_.y : 0));
            // Room on the left or top for a shadow that falls there. An offset of (-3, 2) gives sx
            // -3 and sy -2, so the text moves to (3, 2) and the shadow lies at (0, 0).
            int ox = sx < 0 ? -sx : 0, oy = sy < 0 ? -sy : 0;
            SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(
                0, glyphW + std::abs(sx), glyphH + std::abs(sy), 32, SDL_PIXELFORMAT_RGBA32);
            if (canvas) {
                std::memset(canvas->pixels, 0, size_t(canvas->pitch) * size_t(canvas->h));
                // Back to front: shadow, outline, face. The outlined picture is larger by the rim
                // on each side, hence the face's shift.
                if (shade) drawOver(canvas, shade, ox + sx, oy + sy);
                if (outline) drawOver(canvas, outline, ox, oy);
                drawOver(canvas, picture, ox + (outline ? rim : 0), oy + (outline ? rim : 0));
            }
            SDL_FreeSurface(picture);
            if (outline) SDL_FreeSurface(outline);
            if (shade) SDL_FreeSurface(shade);
            // If the canvas could not be made, the label has no picture; the layers are freed
            // either way.
            picture = canvas;
        }
    }
    rendered_ = Texture::adoptSurface(picture);
    // This reference is given up at the next refresh or in the destructor.
    if (rendered_) rendered_->retain();
    Size shown = rendered_ ? rendered_->size() : Size{};
    setContentSize(
        {area_.width > 0 ? area_.width : shown.width, area_.height > 0 ? area_.height : shown.height});
}

void Label::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    const Size& content = contentSize();
    if (!rendered_) return;
    float w = float(rendered_->width()), h = float(rendered_->height());
    // A 60 wide picture centred in a 100 wide area starts at 20. One wider than the area gets a
    // negative x and reaches past it on both sides.
    float x = horizontal_ == HAlign::Left    ? 0
              : horizontal_ == HAlign::Right ? content.width - w
                                             : (content.width - w) / 2;
    float y = vertical_ == VAlign::Bottom ? 0
              : vertical_ == VAlign::Top  ? content.height - h
                                          : (content.height - h) / 2;
    // The text's own colours are already in the picture, so the tint starts from white and brings
    // in only the node's colour and opacity.
    list.addQuad(rendered_, world.mapCorners({x, y, w, h}), {0, 0, w, h}, tinted(kWhite, color(), opacity));
}

}  // namespace engine
