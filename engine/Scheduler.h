#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

// Calls made by the frame loop, after input and before actions. Registrations run in the order
// they were made; one made (or resumed) during a frame first runs in the next frame. A call may
// unschedule itself or others; the rest of the running call still runs.
//
// Nodes use Node::schedule (bound to the node: paused off stage, dropped at cleanup). Other
// objects register under any stable address as the target and pause or resume it themselves;
// `paused` pauses the target as it registers.
void scheduleFor(const void* target, const std::string& key, UpdateFn call, float interval = 0,
                 bool paused = false);
void scheduleOnceFor(const void* target, const std::string& key, float delay, UpdateFn call);
void unscheduleFor(const void* target, const std::string& key);
void unscheduleAllFor(const void* target);
bool isScheduledFor(const void* target, const std::string& key);
void pauseTarget(const void* target);
void resumeTarget(const void* target);
bool isTargetPaused(const void* target);
// Drops every registration, of nodes and plain targets alike, and every pause: the scheduler of a
// fresh run, for tests that must not inherit the calls an earlier test left waiting.
void resetScheduler();

}  // namespace engine
