#pragma once
// A lane waypoint of the board. The battle follows its own lane graph; these scene objects carry
// the same graph so that the lane trail knows where to walk next and the junctions know which way
// their arrows point. They never decide where a unit goes.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "match/match_enums.h"

namespace ombrel::match {

class PathNode : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;

    // The next waypoint for a side's units: none for an empty list, else GetChild.
    engine::SceneObject* GetNextNode(E_Owner owner) const;
    // One entry gives that entry; more give entry 0 or 1 as the switch says.
    virtual engine::SceneObject* GetChild(E_Owner owner) const;

    bool isSwitched = false;

    const std::vector<engine::Handle<engine::SceneObject>>& NextLocal() const { return nextLocal_; }
    const std::vector<engine::Handle<engine::SceneObject>>& NextRival() const { return nextRival_; }

protected:
    void OnWake() override;
    const std::vector<engine::Handle<engine::SceneObject>>& ListFor(E_Owner owner) const {
        return owner == E_Owner::LOCAL ? nextLocal_ : nextRival_;
    }

    std::vector<engine::Handle<engine::SceneObject>> nextLocal_;
    std::vector<engine::Handle<engine::SceneObject>> nextRival_;

private:
    std::vector<std::string> localNames_;
    std::vector<std::string> rivalNames_;
};

}  // namespace ombrel::match
