#pragma once
#include <string>

#include "engine/Widget.h"

namespace TavoLib::Ui {

// A button that can show its pictures grey. Besides the normal picture it may have its own
// pressed and disabled pictures; without them it presses darker and disables grey.
class TavoButton : public engine::Button {
public:
    // A button with no picture yet (setNormalPicture gives it one).
    static TavoButton* create();
    // Null when the normal picture cannot be loaded; empty pressed or disabled names are skipped,
    // and so are pictures that cannot be loaded.
    static TavoButton* create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled);
    // The pictures come through the zip loader (and its sprite-frame cache).
    static TavoButton* createWithZipFile(const std::string& normal, const std::string& pressed,
                                         const std::string& disabled);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void setGray(bool gray);
    bool isGray() const { return isGrey(); }
    std::string getDescription() const { return "TavoButton"; }

protected:
    void draw(engine::DrawList& list, const engine::Affine& world, uint8_t opacity) override;

private:
    engine::Retained<engine::Texture> pressed_;
    engine::Retained<engine::Texture> disabled_;
};

}  // namespace TavoLib::Ui
