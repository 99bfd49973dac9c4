/*
 * Hands events to the frame here, since the header only forward-declares Frame.
 */
#include "sim/events/frame_events.h"

#include "sim/frame.h"

namespace ombrel::sim {

void FrameEvents::Link(lockstep::Event* event) {
    frame_->AddEvent(event);
}

}  // namespace ombrel::sim
