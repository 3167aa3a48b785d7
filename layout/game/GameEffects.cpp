/*
 * Runs the table's effects as action sequences on nodes. A GameEffects method stops the tick
 * through begin, builds its pictures with pictureNode, gives each a sequence that ends in its
 * removal, and adds them to the screen. Where several pictures run together, the one with the
 * longest sequence carries resumeAndRemove, so the tick returns only after the others are gone.
 * CardContactEffects works the other way: it restarts nodes it was given, hides them at the end
 * and never touches the tick.
 */
#include "layout/game/GameEffects.h"

#include <stdlib.h>

#include <cstdio>

#include "engine/Action.h"
#include "engine/GridNode.h"
#include "functions/Functions.h"
#include "popup/CardSheet.h"

namespace Layout::Game {
namespace {

using engine::Action;
using engine::Node;
using engine::Vec2;
namespace act = engine::act;

// A picture that cannot be loaded still runs its motions on an empty node, so that its effect
// ends and gives the tick back.
Node* pictureNode(const std::string& path) {
    Node* node = engine::Sprite::create(path);
    return node ? node : Node::create();
}

// The change happens when the sequence reaches this step, so the path is captured by value. The
// cast skips the empty node that stands in for a picture that failed to load.
Action* switchPicture(Node* node, const std::string& path) {
    return act::call([node, path] {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setTexture(path);
    });
}

// The standard slide: in from the right with a back-in ease, a hold, out to the left.
std::vector<Action*> slideSteps(float y) {
    // The steps add up to 1 second: 0.1 wait, 0.2 in, 0.5 hold, 0.2 out. missionAllClear relies on
    // this when it spaces its slides.
    return {act::delay(0.1f), act::backIn(act::moveTo(0.2f, {360, y})), act::delay(0.5f),
            act::easeOut(act::moveTo(0.2f, {-360, y}), 0.1f)};
}

}  // namespace

// The screen and the card sheet are kept as plain pointers and must outlive the effects. A
// default-constructed object has no screen, so it has to be replaced before an effect is started.
GameEffects::GameEffects(Node* screen, engine::Texture* cardSheet, std::function<void(bool)> setSchedule)
    : screen_(screen), cardSheet_(cardSheet), setSchedule_(std::move(setSchedule)) {}

std::string GameEffects::randomSound() {
    char path[32];
    // lrand48 is never negative, so the remainder is 0, 1 or 2, and the 19-character path fits the
    // buffer.
    std::snprintf(path, sizeof path, "snd/game_ani_%02ld.mp3", lrand48() % 3);
    return path;
}

// An empty sound only stops the tick; callers that go on to slide pass "" because slide plays the
// sound itself.
void GameEffects::begin(const std::string& sound) {
    if (setSchedule_) setSchedule_(false);
    if (!sound.empty()) Functions::Sound::playEffect(sound);
}

Action* GameEffects::resumeAndRemove(Node* node) {
    // The callback is copied into the action, so the end of the effect does not reach back into
    // this object. An unset callback is skipped here as in begin.
    return act::call([node, schedule = setSchedule_] {
        node->removeFromParent();
        if (schedule) schedule(true);
    });
}

void GameEffects::addCardRow(Node* picture, const std::vector<unsigned char>& cards) {
    if (!cardSheet_ || cards.empty()) return;
    // The row hangs under the picture: centred on its width, its centre line half a card height
    // below the picture's bottom edge.
    constexpr float kScale = 0.8f;
    const float step = 1.1f * Popup::kCardWidth * kScale;
    // The first card sits half the row's span left of the centre: with 3 cards the offsets from
    // the centre are -step, 0 and +step. The factor 1.1 in step leaves a gap of a tenth of a
    // card's width.
    const float first = picture->contentSize().width / 2 - step * float(cards.size() - 1) / 2;
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Sprite* card = Popup::cardSprite(cardSheet_, cards[i]);
        // Positions come from i, so a card without a sprite leaves its place empty and the others
        // do not shift.
        if (!card) continue;
        card->setScale(kScale);
        card->setPosition(first + step * float(i), -Popup::kCardHeight / 2);
        picture->addChild(card);
    }
}

// Does not stop the tick; the caller must have called begin. With resumes false the picture only
// removes itself and the tick stays stopped.
void GameEffects::slide(const std::string& path, float y, float startDelay, const std::string& sound,
                        bool resumes, const std::vector<unsigned char>& cards) {
    Node* node = pictureNode(path);
    node->setPosition(1080, y);
    // The cards become children of the picture, so they travel with it and are removed with it.
    addCardRow(node, cards);
    std::vector<Action*> steps;
    // With a start delay the sound is queued as a step after the wait, so that it is heard when
    // its own picture comes in; without one it plays at once.
    if (startDelay > 0) {
        steps.push_back(act::delay(startDelay));
        if (!sound.empty()) steps.push_back(act::call([sound] { Functions::Sound::playEffect(sound); }));
    } else if (!sound.empty()) {
        Functions::Sound::playEffect(sound);
    }
    for (Action* step : slideSteps(y)) steps.push_back(step);
    steps.push_back(resumes ? resumeAndRemove(node) : act::removeSelf());
    node->runAction(act::sequence(steps));
    screen_->addChild(node, kZOrder);
}

void GameEffects::ani(const std::string& path, const std::string& sound) {
    begin("");
    slide(path, 800, 0, sound, true, {});
}

void GameEffects::withCards(const std::string& path, const std::string& sound,
                            const std::vector<unsigned char>& cards) {
    begin("");
    slide(path, 900, 0, sound, true, cards);
}

void GameEffects::missionClear(const std::string& path, const std::string& sound) {
    ani(path, sound);
}

void GameEffects::missionAllClear(const std::string& path, const std::string& sound) {
    // One begin covers all three slides. With delays of 0, 1 and 2 seconds and slides of 1 second,
    // each starts as the one before leaves, and only the last, ending at 3 seconds, may resume the
    // tick.
    begin("");
    slide(path, 800, 0, sound, false, {});
    slide("img/effect/effect_mission_04.png", 800, 1, sound, false, {});
    slide("img/effect/effect_mission_05.png", 800, 2, sound, true, {});
}

void GameEffects::shake(const std::vector<unsigned char>& cards) {
    begin(randomSound());
    engine::GridNode* grid = engine::GridNode::create();
    grid->setPosition(1080, 900);
    // The picture and its row move and wave together inside the grid.
    Node* picture = pictureNode("img/effect/effect_shake_01.png");
    // The row is attached to the picture, not to the grid, because its layout needs the picture's
    // width.
    addCardRow(picture, cards);
    grid->addChild(picture);
    // The motions run on the grid, so the picture keeps its place inside it. The 0.1 delay and the
    // 0.4 wave together equal the 0.5 hold of the standard slide.
    grid->runAction(
        act::sequence({act::delay(0.1f), act::backIn(act::moveTo(0.2f, {360, 900})), act::delay(0.1f),
                       act::waves(0.4f, 16, 12, 7, 20, false, true),
                       act::easeOut(act::moveTo(0.2f, {-360, 900}), 0.1f), resumeAndRemove(grid)}));
    screen_->addChild(grid, kZOrder);
}

void GameEffects::setCompletion(const std::string& set) {
    begin(randomSound());
    // The set name forms the file names: "godori" gives "img/effect/effect_godori_01.png" to
    // "_03.png". A name without pictures runs the same second on an empty node and still resumes
    // the tick.
    const std::string base = "img/effect/effect_" + set + "_0";
    Node* node = pictureNode(base + "1.png");
    node->setPosition(360, 800);
    node->setOpacity(0);
    node->runAction(act::sequence({act::delay(0.1f), act::fadeIn(0.1f), switchPicture(node, base + "2.png"),
                                   act::delay(0.1f), switchPicture(node, base + "3.png"), act::delay(0.5f),
                                   act::fadeOut(0.2f), resumeAndRemove(node)}));
    screen_->addChild(node, kZOrder);
}

void GameEffects::bomb() {
    begin(randomSound());
    // The falling bomb: drops, bounces, bursts through three frames and fades.
    Node* fall = pictureNode("img/effect/effect_bomb_02.png");
    fall->setPosition(360, 900);
    fall->setScale(1.5f);
    fall->setOpacity(0);
    // Drop and bounce take 0.4 seconds, then the three frames follow 0.1 apart and the fade ends
    // at 0.9. That is before the word's end at 1.0, so this picture only removes itself.
    fall->runAction(act::sequence({act::spawn({act::fadeIn(0.1f), act::moveTo(0.2f, {360, 800})}),
                                   act::moveTo(0.1f, {360, 850}), act::moveTo(0.1f, {360, 800}),
                                   switchPicture(fall, "img/effect/effect_bomb_03.png"), act::delay(0.1f),
                                   switchPicture(fall, "img/effect/effect_bomb_04.png"), act::delay(0.1f),
                                   switchPicture(fall, "img/effect/effect_bomb_05.png"), act::delay(0.1f),
                                   act::fadeOut(0.2f), act::removeSelf()}));
    screen_->addChild(fall, kZOrder);
    // The word grows out of the blast from its bottom centre and ends the effect.
    Node* word = pictureNode("img/effect/effect_bomb_01.png");
    word->setAnchor({0.5f, 0});
    word->setPosition(360, 800);
    word->setScale(0.1f);
    // Hidden until show() at 0.5 seconds; at scale 0.1 alone it would already be seen as a small
    // picture over the falling bomb.
    word->setVisible(false);
    word->runAction(act::sequence({act::delay(0.5f), act::show(), act::backIn(act::scaleTo(0.2f, 1)),
                                   act::delay(0.1f), act::fadeOut(0.2f), resumeAndRemove(word)}));
    screen_->addChild(word, kZOrder);
}

void GameEffects::jjok() {
    begin(randomSound());
    Node* node = pictureNode("img/effect/effect_jjok_01.png");
    node->setPosition(360, 800);
    // Scale 0 keeps the picture unseen through the first delay, so no opacity step is needed to
    // bring it in.
    node->setScale(0);
    node->runAction(act::sequence({act::delay(0.1f), act::backIn(act::scaleTo(0.2f, 1)),
                                   act::moveBy(0.5f, {0, 20}), act::fadeOut(0.2f), resumeAndRemove(node)}));
    screen_->addChild(node, kZOrder);
}

void GameEffects::ddadak() {
    begin(randomSound());
    // The halves stand 48 points either side of x = 360. The longer wait makes the second one jump
    // 0.1 later, at 0.4 seconds, and end at 0.9 against 0.8, which is why it is the one that
    // resumes the tick.
    const struct {
        const char* path;
        float x;
        float wait;
    } halves[] = {{"img/effect/effect_ddadak_01.png", 312, 0.2f},
                  {"img/effect/effect_ddadak_02.png", 408, 0.3f}};
    for (const auto& half : halves) {
        // Comparing addresses works because the loop takes the elements by reference; a copy would
        // never match.
        const bool last = &half == &halves[1];
        Node* node = pictureNode(half.path);
        node->setPosition(half.x, 800);
        node->setOpacity(0);
        node->runAction(act::sequence({act::fadeIn(0.1f), act::delay(half.wait),
                                       act::jumpBy(0.1f, {0, 0}, 40, 1), act::delay(0.2f), act::fadeOut(0.2f),
                                       last ? resumeAndRemove(node) : act::removeSelf()}));
        screen_->addChild(node, kZOrder);
    }
}

void GameEffects::ssul() {
    begin(randomSound());
    // The halves part from the centre to points 560 left and right of it. They are gone after 0.6
    // seconds, while the word below lasts 1.0 and so ends the effect.
    const struct {
        const char* path;
        float toX;
    } halves[] = {{"img/effect/effect_ssul_02.png", -200}, {"img/effect/effect_ssul_03.png", 920}};
    for (const auto& half : halves) {
        Node* node = pictureNode(half.path);
        node->setPosition(360, 800);
        node->setOpacity(0);
        node->runAction(
            act::sequence({act::fadeIn(0.1f), act::moveTo(0.5f, {half.toX, 800}), act::removeSelf()}));
        screen_->addChild(node, kZOrder);
    }
    Node* word = pictureNode("img/effect/effect_ssul_01.png");
    word->setPosition(360, 800);
    word->setOpacity(0);
    // Only the width starts at zero, so the word opens sideways at full height. The spawn lasts as
    // long as its longer part, the 0.3 fade, though the width is complete after 0.1.
    word->setScaleX(0);
    word->runAction(
        act::sequence({act::delay(0.2f), act::spawn({act::fadeIn(0.3f), act::scaleTo(0.1f, 1, 1)}),
                       act::delay(0.3f), act::fadeOut(0.2f), resumeAndRemove(word)}));
    screen_->addChild(word, kZOrder);
}

// ---------------------------------------------------------------------------------------------

int CardContactEffects::hit(float x, float y) {
    // The turn passes on at each call, even if the set turns out to be empty, and the returned
    // index is valid for hitSet.
    const int used = nextHit_;
    nextHit_ ^= 1;
    const HitSet& set = hits_[size_t(used)];
    // The flash and the node are optional independently of each other; a set with only one of them
    // shows that one.
    if (set.flash) {
        // The set may still be running from two contacts ago. Without the stop, its old hide()
        // would end the new flash early.
        set.flash->stopAllActions();
        set.flash->setPosition(x, y);
        set.flash->setScale(0.55f);
        set.flash->setOpacity(150);
        set.flash->setVisible(true);
        set.flash->runAction(
            act::sequence({act::spawn({act::scaleTo(0.2f, 1.1f), act::fadeTo(0.1f, 100)}), act::hide()}));
    }
    if (!set.node) return used;
    set.node->stopAllActions();
    set.node->setPosition(x, y);
    set.node->setScale(0.5f);
    set.node->setVisible(true);
    set.node->runAction(act::sequence({act::scaleTo(0.2f, 1), act::moveBy(0.2f, {0, -20}), act::hide()}));
    const std::vector<Node*>& sprites = set.node->children();
    // The children are taken in threes, and one random picture of each three is shown while the
    // other two stay transparent. The k + 2 bound leaves out an incomplete group at the end.
    for (size_t k = 0; k + 2 < sprites.size(); k += 3) {
        for (size_t part = 0; part < 3; ++part) {
            sprites[k + part]->stopAllActions();
            sprites[k + part]->setOpacity(0);
        }
        Node* chosen = sprites[k + size_t(lrand48() % 3)];
        const long a = lrand48(), b = lrand48(), c = lrand48();
        // The remainders give -70..69 across and -109..108 up; times 1.1 that scatters the sprites
        // about 77 and 120 points around the contact.
        chosen->setPosition(float(a % 140 - 70) * 2 * 0.55f, float(b % 218 - 109) * 2 * 0.55f);
        // The scale runs from 0.275 to 0.55, from 50 to 100 percent of 0.55.
        chosen->setScale(float(c % 51 + 50) / 100 * 0.55f);
        chosen->setOpacity(100);
        // The two fades take 0.4 seconds, as long as the node's growth and rise, so the sprites
        // finish when the node hides.
        chosen->runAction(act::sequence({act::fadeTo(0.1f, 255), act::fadeTo(0.3f, 100)}));
    }
    return used;
}

int CardContactEffects::nothing(float x, float y) {
    // This turn is counted apart from that of hit, so hits in between do not change which puff set
    // comes next.
    const int used = nextNothing_;
    nextNothing_ ^= 1;
    Node* node = nothings_[size_t(used)].node;
    if (!node) return used;
    node->stopAllActions();
    node->setPosition(x, y);
    node->setScale(0.7f);
    node->setVisible(true);
    node->runAction(act::sequence({act::scaleTo(0.2f, 1.2f), act::delay(0.1f), act::hide()}));
    for (Node* puff : node->children()) {
        const long a = lrand48(), b = lrand48(), c = lrand48(), d = lrand48();
        puff->stopAllActions();
        // Works as in hit but with a factor of 0.825, so the puffs stay closer: within about 58
        // points across and 90 up or down.
        puff->setPosition(float(a % 140 - 70) * 1.5f * 0.55f, float(b % 218 - 109) * 1.5f * 0.55f);
        puff->setScale(float(c % 31 + 100) / 100 * 0.55f);
        puff->setRotation(float(d % 360));
        puff->setOpacity(100);
        // The fades end at 0.3 seconds, together with the node's growth and short delay.
        puff->runAction(act::sequence({act::fadeTo(0.1f, 150), act::fadeTo(0.2f, 100)}));
    }
    return used;
}

}  // namespace Layout::Game
