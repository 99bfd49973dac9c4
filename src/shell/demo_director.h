#pragma once
// A development tool: the unit showcase reel. It shows the models of its turntables one after
// another, each for `delayBetweenUnits` seconds (the first one a second longer, while the scene
// settles), and after the last one's turn shows none. For filming units; nothing in the game uses it.

#include "engine/scene/component.h"

#include <vector>

namespace ombrel::shell {

class DemoRotator;

class DemoDirector : public engine::Component {
public:
    // Until the reel starts, the next switch lies beyond any showing.
    static constexpr double kNotStarted = 999;

    float delayBetweenUnits = 5.0f;

    int CurrentUnit() const { return currentUnit_; }
    int TotalUnits() const { return static_cast<int>(rotators_.size()); }

protected:
    void Configure(const engine::Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<DemoRotator*> rotators_;
    double nextSwitch_ = kNotStarted;
    int currentUnit_ = 0;
};

}  // namespace ombrel::shell
