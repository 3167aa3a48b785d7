#pragma once
#include <cstdint>
#include <string>

#include "engine/Sprite.h"
#include "engine/Widget.h"

namespace TavoLib::Ui {

// A picture downloaded over HTTP, stretched over the widget. Either GET the picture's URL, or
// first POST "user_no=N" to a URL whose answer is the picture's URL. The widget stays alive until
// the answer arrives; a failed transfer or a status other than 200 leaves it empty.
class TavoSpriteWeb : public engine::Panel {
public:
    static TavoSpriteWeb* create(engine::Size size);
    bool init(engine::Size size);

    void load(const std::string& url);
    void load(const std::string& url, int64_t userNo);

    void setUserNo(int64_t userNo) { userNo_ = userNo; }
    int64_t getUserNo() const { return userNo_; }
    bool isCompleted() const { return completed_; }
    const std::string& getSpriteURL() const { return url_; }
    // Null before completion.
    engine::Texture* getTexture() const;
    engine::Sprite* cloneSprite() const;
    engine::Sprite* cloneSpriteWithSize(engine::Size size) const;

private:
    void fetchPicture(const std::string& url);
    void showPicture(const std::string& bytes);
    std::string url_;
    int64_t userNo_ = 0;
    bool completed_ = false;
    engine::Retained<engine::Sprite> sprite_;
};

}  // namespace TavoLib::Ui
