/*
 * Starts delivery with the two catch-all lists, created on first use, and hands a frame's events
 * back to their pools.
 */
#include "lockstep/event.h"

namespace ombrel::lockstep {

void Event::Raise(Runner* game) {
    OnAnyRaised().Invoke(*this);
    OnAnyRaisedFromGame().Invoke(*this, game);
}

CallbackList<const Event&>& Event::OnAnyRaised() {
    static CallbackList<const Event&> list;
    return list;
}

CallbackList<const Event&, Runner*>& Event::OnAnyRaisedFromGame() {
    static CallbackList<const Event&, Runner*> list;
    return list;
}

void EventList::Reset() {
    Event* event = head_;
    head_ = nullptr;
    while (event != nullptr) {
        // Read before Release, after which the pool may hand the object out again.
        Event* older = event->next_;
        event->next_ = nullptr;
        event->Release();
        event = older;
    }
}

}  // namespace ombrel::lockstep
