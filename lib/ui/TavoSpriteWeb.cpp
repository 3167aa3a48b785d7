/*
 * Downloads a picture over HTTP and shows it as a child sprite stretched to the widget's content
 * size. Both forms of load end in fetchPicture, the one with a user number after a POST whose
 * answer body is taken as the picture's URL. showPicture then decodes the bytes and swaps the
 * sprite. The request callbacks hold a reference to the widget, so it may leave its parent while a
 * transfer runs.
 */
#include "lib/ui/TavoSpriteWeb.h"

#include "engine/Http.h"

namespace TavoLib::Ui {
namespace {

// The URL answer of the POST is at most this long.
constexpr size_t kMaxUrlAnswer = 255;

bool answered(const engine::HttpResponse& response) {
    return response.succeeded && response.status == 200;
}

// The picture's URL from the answer body, without the whitespace around it.
std::string urlAnswer(const std::string& body) {
    // The cut comes before the trimming, so leading blanks count toward the 255 bytes and a longer
    // URL is shortened, not rejected.
    std::string url = body.substr(0, kMaxUrlAnswer);
    const char* blanks = " \t\r\n";
    size_t first = url.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // For " ab\r\n" the first non-blank is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2.
    return url.substr(first, url.find_last_not_of(blanks) - first + 1);
}

engine::Sprite* spriteOfSize(engine::Texture* texture, engine::Size size) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // A texture with a zero side is returned unscaled, because the scale divides by both sides.
    // The axes scale separately: 200x100 shown at 100x100 gets 0.5 and 1, so proportions are not
    // kept.
    if (!sprite || texture->width() == 0 || texture->height() == 0) return sprite;
    sprite->setScale(size.width / float(texture->width()), size.height / float(texture->height()));
    return sprite;
}

}  // namespace

TavoSpriteWeb* TavoSpriteWeb::create(engine::Size size) {
    return engine::makeAutoreleased<TavoSpriteWeb>(size);
}

bool TavoSpriteWeb::init(engine::Size size) {
    setContentSize(size);
    setAnchor({0.5f, 0.5f});
    return true;
}

void TavoSpriteWeb::load(const std::string& url) {
    fetchPicture(url);
}

void TavoSpriteWeb::load(const std::string& url, int64_t userNo) {
    userNo_ = userNo;
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = url;
    request.body = "user_no=" + std::to_string(userNo);
    // The hold ends with the callback, answered or dropped at shutdown.
    engine::Retained<TavoSpriteWeb> hold(this);
    engine::httpSend(request, [hold](const engine::HttpResponse& response) {
        if (!answered(response)) return;
        std::string url = urlAnswer(response.body);
        if (!url.empty()) hold->fetchPicture(url);
    });
}

void TavoSpriteWeb::fetchPicture(const std::string& url) {
    // Set when the request starts, so the URL is known even if the transfer fails; after a POST it
    // is the answered URL, not the posted one.
    url_ = url;
    engine::HttpRequest request;
    request.url = url;
    engine::Retained<TavoSpriteWeb> hold(this);
    engine::httpSend(request, [hold](const engine::HttpResponse& response) {
        if (answered(response)) hold->showPicture(response.body);
    });
}

void TavoSpriteWeb::showPicture(const std::string& bytes) {
    engine::Texture* texture = engine::Texture::createFromBytes(bytes.data(), bytes.size());
    if (!texture) return;
    engine::Sprite* sprite = spriteOfSize(texture, contentSize());
    if (!sprite) return;
    // The old sprite goes only once its successor exists, so bytes that cannot be decoded leave
    // the current picture in place.
    if (sprite_) removeChild(sprite_.get(), true);
    sprite->setAnchor({0, 0});
    sprite->setPosition(0, 0);
    addChild(sprite);
    sprite_ = sprite;
    completed_ = true;
}

engine::Texture* TavoSpriteWeb::getTexture() const {
    return sprite_ ? sprite_->texture() : nullptr;
}

engine::Sprite* TavoSpriteWeb::cloneSprite() const {
    engine::Texture* texture = getTexture();
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

engine::Sprite* TavoSpriteWeb::cloneSpriteWithSize(engine::Size size) const {
    engine::Texture* texture = getTexture();
    return texture ? spriteOfSize(texture, size) : nullptr;
}

}  // namespace TavoLib::Ui
