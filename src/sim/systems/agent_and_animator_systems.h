#pragma once
// Two framework systems that the battle's system list keeps although no entity kind uses them:
// navigation agents and animators. Their places fix the list's indices, and an index is also a
// system's bit in the frame's enable set, which enters the checksum; a battle recorded by any
// device must see the same bits. Units steer along the lane graph themselves and views animate on
// the client, so both steps have nothing to visit.

#include <string_view>

#include "sim/system_base.h"

namespace ombrel::sim {

class NavigationAgentSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "NavigationAgentSystem"; }
    void Update(Frame&) override {}
};

class AnimatorSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "AnimatorSystem"; }
    void Update(Frame&) override {}
};

}  // namespace ombrel::sim
