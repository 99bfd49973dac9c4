#pragma once
// Events: how the battle tells the client what happened, without ever calling client code.
//
// A system raises an event during a tick by taking an object of the event's class from the class's
// pool, filling every field and linking it at the head of the frame's list, so one tick's events
// run newest first and raising never allocates once the pools are warm. After the tick the runner
// delivers the list (see EventDispatcher) and later releases the objects back to their pools: a
// subscriber copies what it needs during its callback and keeps no reference.
//
// Every event class, abstract bases too, has two process-wide callback lists: `OnRaised` (the
// event) and `OnRaisedFromGame` (the event and the runner that simulated it). Delivering an event
// calls the lists of the root first, then those of each base class, then the class's own, so a
// subscriber to a base hears every class derived from it.
//
// A concrete class is declared as
//     class EventUnitDamaged final : public EventOf<EventUnitDamaged, EventUnitEvent> { ... };
// and overrides Id, Synced and Hash (and Delivery, for classes delivered from verified ticks
// although their catalogue flag says otherwise).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/callback_list.h"

namespace ombrel::lockstep {

class Runner;

// When the runner hands a raised event to the client.
enum class EventDelivery : std::uint8_t {
    // The first time any simulation of the tick, predicted or verified, raises an event with the
    // same tick, id and hash; never again for that key, and never withdrawn.
    OncePerKey,
    // Only from the verified simulation of the tick.
    Synced,
    // Only from the verified simulation as well: for outcomes a guess must never show (the end of
    // the match, overtime, a lost turret), whose class is not a synced one.
    VerifiedOnly,
};

class Event {
public:
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    virtual std::int32_t Id() const = 0;
    // The class's synced flag as the event catalogue gives it.
    virtual bool Synced() const = 0;
    virtual EventDelivery Delivery() const {
        return Synced() ? EventDelivery::Synced : EventDelivery::OncePerKey;
    }
    // Identifies the same event in a re-simulated tick: the class seed folded with every field.
    virtual std::int32_t Hash() const = 0;
    // Calls the callback lists, root first.
    virtual void Raise(Runner* game);
    // Returns the object to its class's pool.
    virtual void Release() = 0;

    // The tick in which the event was delivered.
    std::int32_t Tick() const { return tick_; }
    // The next older event of the same frame.
    const Event* NextOlder() const { return next_; }

    // Hears every event of every class.
    static CallbackList<const Event&>& OnAnyRaised();
    static CallbackList<const Event&, Runner*>& OnAnyRaisedFromGame();

protected:
    Event() = default;

private:
    friend class EventList;
    friend class EventDispatcher;
    Event* next_ = nullptr;
    std::int32_t tick_ = 0;
};

template <class Self, class Base = Event>
class EventOf : public Base {
public:
    static CallbackList<const Self&>& OnRaised() {
        static CallbackList<const Self&> list;
        return list;
    }
    static CallbackList<const Self&, Runner*>& OnRaisedFromGame() {
        static CallbackList<const Self&, Runner*> list;
        return list;
    }

    void Raise(Runner* game) override {
        Base::Raise(game);
        OnRaised().Invoke(static_cast<const Self&>(*this));
        OnRaisedFromGame().Invoke(static_cast<const Self&>(*this), game);
    }

    // An object from the pool (a new one when it is empty); the raiser sets every field.
    static Self* Take() {
        auto& pool = Pool();
        if (pool.empty()) return new Self();
        Self* event = pool.back().release();
        pool.pop_back();
        return event;
    }
    void Release() override { Pool().emplace_back(static_cast<Self*>(this)); }
    // Objects waiting in the pool.
    static std::size_t Pooled() { return Pool().size(); }

private:
    static std::vector<std::unique_ptr<Self>>& Pool() {
        static std::vector<std::unique_ptr<Self>> pool;
        return pool;
    }
};

// The events raised into one frame, newest first.
class EventList {
public:
    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;
    ~EventList() { Reset(); }

    void Add(Event* event) {
        event->next_ = head_;
        head_ = event;
    }
    const Event* Head() const { return head_; }
    bool Empty() const { return head_ == nullptr; }
    // Returns every event to its pool, newest first, and empties the list.
    void Reset();

private:
    friend class EventDispatcher;
    Event* head_ = nullptr;
};

}  // namespace ombrel::lockstep
