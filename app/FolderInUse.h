#pragma once
#include <string>

#include "engine/Stage.h"

namespace App {

// What a second game on a data folder in use shows: the folder is taken, and a tap or closing the
// window ends the run. Nothing of the game is started, so nothing of the other game's is touched.
class FolderInUse : public engine::Application {
public:
    explicit FolderInUse(std::string folder) : folder_(std::move(folder)) {}
    bool onLaunch() override;

private:
    std::string folder_;
};

}  // namespace App
