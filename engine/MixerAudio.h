#pragma once
#include <memory>

#include "engine/AudioPlayer.h"

namespace engine {

// The SDL_mixer player: effects are preloaded chunks played on any free channel, music is one
// stream. Paths go through the search paths. Null when no audio device opens (the silent player
// then stays).
std::unique_ptr<AudioPlayer> openMixerAudioPlayer();

}  // namespace engine
