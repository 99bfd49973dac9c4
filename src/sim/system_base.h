#pragma once
// A system is one part of the battle's behaviour, stepped once per tick in list order. Whether it
// runs is battle state (a bit of the globals' system set), so enabling and disabling roll back
// with everything else; the system object itself holds no battle state.

#include <string_view>

namespace ombrel::sim {

class Frame;

class SystemBase {
public:
    virtual ~SystemBase() = default;
    SystemBase() = default;
    SystemBase(const SystemBase&) = delete;
    SystemBase& operator=(const SystemBase&) = delete;

    int RuntimeIndex() const { return runtimeIndex_; }
    virtual bool StartEnabled() const { return true; }
    virtual std::string_view Name() const = 0;

    // Runs once at the start of the simulation for every system, enabled or not.
    virtual void OnInit(Frame& frame) { static_cast<void>(frame); }
    virtual void OnEnabled(Frame& frame) { static_cast<void>(frame); }
    virtual void OnDisabled(Frame& frame) { static_cast<void>(frame); }
    virtual void Update(Frame& frame) = 0;

private:
    friend class SystemList;
    int runtimeIndex_ = -1;
};

}  // namespace ombrel::sim
