#pragma once
// A junction the owner can switch. A tap on its platform, once the match has started, flips this
// device's view of the switch and passes the switch to the battle input; the battle's node-change
// event, on every device and from either side, turns the junction's arrows. The arrows follow the
// battle, while `isSwitched` follows only this device's own taps: it is what the lane trail reads.

#include <cstdint>
#include <string>

#include "match/path_node.h"

namespace ombrel::render {
class ColliderView;
}
namespace ombrel::sim {
class EventPlayerNodeChanged;
}

namespace ombrel::match {

class DirectablePathNode final : public PathNode {
public:
    // The layer of the junctions' tap colliders, unless the scene says otherwise.
    static constexpr int kTapLayer = 10;
    static constexpr float kAnimArrowGlowDelay = 0.1f;

    void Configure(const engine::Fields& fields) override;

    E_PathNodeType NodeType() const { return nodeID_; }
    std::int32_t OwnerIndex() const { return playerID_; }
    std::int32_t DirectableNodeID() const { return directableNodeID_; }
    std::int32_t CurrentPathIndex() const { return currentPathIndex_; }
    bool Inited() const { return inited_; }
    bool Blocked() const { return blocked_; }
    engine::SceneObject* Platform() const { return platform_.Get(); }

    void InitPathNode();
    void EnablePathNode();
    void OnPathCliked(bool force, bool withSound);
    void BlockNode(bool block) { blocked_ = block; }
    void PathnodeChanged(const sim::EventPlayerNodeChanged& e);
    // A tap that reached this junction's platform.
    void Tapped();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    const std::vector<engine::Handle<engine::SceneObject>>& ArrowList() const;
    void LookAtSelected();
    bool TappedThisFrame() const;

    E_PathNodeType nodeID_ = E_PathNodeType::NONE;
    std::int32_t playerID_ = 0;
    std::int32_t directableNodeID_ = 0;
    bool chatBlocked_ = false;
    bool switchOnStartHordeMode_ = false;
    std::string hackedParticlesName_;
    int tapLayer_ = kTapLayer;
    engine::Handle<engine::SceneObject> hackedParticles_;
    engine::Handle<engine::SceneObject> platform_;
    engine::Handle<engine::SceneObject> arrows_[3];
    engine::Handle<render::ColliderView> collider_;
    std::int32_t currentPathIndex_ = 0;
    bool inited_ = false;
    bool blocked_ = false;
};

}  // namespace ombrel::match
