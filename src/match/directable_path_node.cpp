/*
 * Runs a lane junction on the board: it shows where the lane leads and lets its owner switch it by
 * tapping. The node sleeps after waking until EnablePathNode turns it on. A tap passes through
 * OnUpdate, Tapped and OnPathCliked, which only hands a request to the interaction manager. The
 * arrow itself turns in PathnodeChanged, when the battle reports the change, so the view follows
 * the battle and not the finger.
 */
#include "match/directable_path_node.h"

#include <limits>

#include "battleview/fx/path_marker_trail.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/session_persistent_data.h"
#include "engine/render/camera_view.h"
#include "engine/render/collider_view.h"
#include "engine/render/graphics.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/interface.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/game_mode_rules.h"
#include "match/game_play_interaction_manager.h"
#include "sim/events/frame_events.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;

// A press and release closer than this is a tap rather than a drag.
constexpr float kTapSlopPixels = 24.0f;

// The own side's colour on every device.
constexpr const char* kOwnTeamColour = "#2F9BFF";

bool HordeLocked() {
    return Session().GAME_MODE == E_GameMode::HORDE && HordePathLocked();
}

}  // namespace

void DirectablePathNode::Configure(const engine::Fields& fields) {
    PathNode::Configure(fields);
    const std::string type = fields.RequireText("nodeID");
    const auto parsed = EnumFromName<E_PathNodeType>(type);
    if (!parsed || *parsed == E_PathNodeType::NONE) fields.Fail("nodeID names no junction: " + type);
    nodeID_ = *parsed;
    playerID_ = fields.Int("PlayerID", 0);
    directableNodeID_ = fields.Int("DirectableNodeID", 0);
    // The type and owner are also encoded in the lane id, which is what requests and battle events
    // go by. A mismatch would make this junction show one lane and switch another, so loading
    // fails instead.
    if (JunctionType(directableNodeID_) != nodeID_ || JunctionOwner(directableNodeID_) != playerID_) {
        fields.Fail("the junction " + type + " does not pair with lane id " +
                    std::to_string(directableNodeID_) + " of player " + std::to_string(playerID_));
    }
    chatBlocked_ = fields.Bool("chatBlocked", false);
    switchOnStartHordeMode_ = fields.Bool("switchOnStartHordeMode", false);
    hackedParticlesName_ = fields.Text("HackedParticles");
    tapLayer_ = fields.Int("tapLayer", tapLayer_);
}

void DirectablePathNode::OnWake() {
    PathNode::OnWake();
    currentPathIndex_ = 0;
    const char* names[3] = {"DirectableArrow1", "DirectableArrow2", "DirectableArrow3"};
    for (int i = 0; i < 3; ++i)
        arrows_[i] = Object().FindDescendant(names[i]);
    platform_ = Object().FindDescendant("ARROW_PLATAFORM");
    // The platform may be inactive at this point, so hidden objects are searched too.
    if (platform_) collider_ = platform_->GetInChildren<render::ColliderView>(engine::Include::Hidden);
    if (!hackedParticlesName_.empty()) hackedParticles_ = Object().FindDescendant(hackedParticlesName_);
    if (GetWorld().Find("LocalPathTrail", engine::Include::Hidden) == nullptr) {
        log::Warning("Unable to find object LocalPathTrail in the Scene.");
    }
    // Both stay off until EnablePathNode, so the junction takes no taps before then.
    if (collider_) collider_->SetEnabled(false);
    SetEnabled(false);
}

const std::vector<engine::Handle<engine::SceneObject>>& DirectablePathNode::ArrowList() const {
    // A choice needs at least two targets: with one local target and two rival ones, the rival
    // list is used.
    return nextLocal_.size() > 1 ? nextLocal_ : nextRival_;
}

void DirectablePathNode::LookAtSelected() {
    const auto& list = ArrowList();
    if (list.empty()) return log::Warning("Directable Pathnode has no nested Pathnodes");
    const engine::SceneObject* target = list[static_cast<std::size_t>(currentPathIndex_) % list.size()].Get();
    if (target == nullptr) return;
    glm::vec3 at = target->Position();
    // Levelling the target to the junction's own height makes it turn about the vertical axis
    // alone, without tilting.
    at.y = Object().Position().y;
    Object().LookAt(at, glm::vec3(0, 1, 0));
}

void DirectablePathNode::InitPathNode() {
    const data::SessionPersistentData& session = Session();
    if (session.GAME_MODE == E_GameMode::REPLAY) {
        if (platform_) platform_->SetActive(false);
    } else {
        const bool own = BattleRunner::Instance().LocalPlayer() == playerID_;
        // Hiding the platform also makes the junction untappable, since TappedThisFrame requires
        // it to be active. That covers the rival's junctions, replays and a locked horde path.
        if (platform_) platform_->SetActive(own && !HordeLocked());
        // Only the own side's junctions can be switched, and the own side is blue on every device:
        // the guest's junctions are authored in the rival's red.
        if (auto* look = platform_ != nullptr && own ? platform_->Get<render::ModelView>() : nullptr) {
            look->SetTeam(*render::Color::FromHex(kOwnTeamColour));
        }
        if (hackedParticles_)
            hackedParticles_->SetActive(session.GAME_SUBMODE == protocol::E_GameSubMode::RANDOM_NODES);
    }
    LookAtSelected();
}

void DirectablePathNode::EnablePathNode() {
    if (collider_) collider_->SetEnabled(true);
    SetEnabled(true);
    // Must be set before the call below, because OnPathCliked returns at once while inited_ is
    // false. That forced call goes around Tapped, which would refuse it on a locked horde path,
    // and plays no sound.
    inited_ = true;
    if (switchOnStartHordeMode_ && HordeLocked()) OnPathCliked(true, false);
}

void DirectablePathNode::OnEnable() {
    sim::EventPlayerNodeChanged::OnRaised().Add(
        Life(), [this](const sim::EventPlayerNodeChanged& e) { PathnodeChanged(e); });
}

void DirectablePathNode::OnDisable() {
    sim::EventPlayerNodeChanged::OnRaised().Remove(Life());
}

bool DirectablePathNode::TappedThisFrame() const {
    const engine::input::Input& input = GetWorld().Input();
    if (!input.PointerReleased() || platform_ == nullptr || !platform_->ActiveInHierarchy()) return false;
    // A touch from (100, 100) to (110, 115) moved about 18 pixels and is a tap; one ending at
    // (130, 100) moved 30 and is a drag. Cancelled touches never count.
    for (const engine::input::Touch& touch : input.Touches()) {
        if (touch.ended && !touch.cancelled && glm::length(touch.position - touch.start) <= kTapSlopPixels)
            return true;
    }
    return false;
}

void DirectablePathNode::OnUpdate() {
    if (!TappedThisFrame()) return;
    render::Graphics* graphics = BattleServices::Current().graphics;
    engine::SceneObject* cameraObject = GetWorld().Find("Main Camera");
    const render::CameraView* camera =
        cameraObject != nullptr ? cameraObject->Get<render::CameraView>() : nullptr;
    if (graphics == nullptr || camera == nullptr) return;
    const engine::input::Input& input = GetWorld().Input();
    // A tap that the interface took (a card, a message) is not a tap on the board behind it.
    if (ui::Interface::Instance().Events().HitTest(input.PointerPosition()) != nullptr) return;
    const render::Ray ray = camera->ScreenRay(input.PointerPosition(), input.ScreenSize());
    const auto hit = graphics->Raycast(ray, std::numeric_limits<float>::max(), render::LayerMask(tapLayer_));
    // The ray reports one hit, so something else on the tap layer in front of the platform
    // swallows the tap. Dereferencing platform_ relies on TappedThisFrame having found it
    // non-null.
    if (hit && hit->object != nullptr &&
        (hit->object == platform_.Get() || hit->object->IsDescendantOf(*platform_)))
        Tapped();
}

void DirectablePathNode::Tapped() {
    if (!inited_ || blocked_) return;
    if (Session().GAME_SUBMODE == protocol::E_GameSubMode::RANDOM_NODES || HordeLocked()) return;
    const BattleHud* hud = BattleServices::Current().hud;
    // An open chat blocks only the junctions configured with chatBlocked.
    if (chatBlocked_ && hud != nullptr && hud->IsChatOpen()) return;
    OnPathCliked(false, true);
}

void DirectablePathNode::OnPathCliked(bool force, bool withSound) {
    if (!inited_) return;
    // Flipped before the checks below, so it does not tell whether a request went out. With force
    // set, the running, ownership and replay checks are skipped.
    isSwitched = !isSwitched;
    if (!force) {
        const BattleRunner& runner = BattleRunner::Instance();
        if (!runner.Running() || runner.LocalPlayer() != playerID_ ||
            Session().GAME_MODE == E_GameMode::REPLAY)
            return;
    }
    if (MatchShell* shell = BattleServices::Current().shell; shell != nullptr && withSound) {
        shell->PlayGenericSound(protocol::E_GenericSFX::NODE_CHANGE, 3.0f);
    }
    GamePlayInteractionManager::Instance(GetWorld()).PathNodeAction(nodeID_, directableNodeID_);
}

void DirectablePathNode::PathnodeChanged(const sim::EventPlayerNodeChanged& e) {
    // The event's id is fixed point with 16 fraction bits, so lane 5 arrives as 327680. The cast
    // comes before the multiplication to keep the product from overflowing 32 bits.
    if (e.DirectableNodeId().Raw() != static_cast<std::int64_t>(directableNodeID_) * 65536) return;
    // The arrows light up one after another, from the junction outwards, whoever switched it.
    for (int i = 0; i < 3; ++i) {
        auto* glow = arrows_[i] ? arrows_[i]->Get<battleview::GlowArrow>() : nullptr;
        if (glow != nullptr) glow->StartGlowSequence(kAnimArrowGlowDelay * static_cast<float>(i + 1));
    }
    const auto& list = ArrowList();
    if (list.empty()) return;
    // The new direction is not read from the event: each one moves the index a single step and
    // wraps, so two targets go 0, 1, 0. A missed or doubled event would leave the arrow pointing
    // the wrong way.
    currentPathIndex_ = (currentPathIndex_ + 1) % static_cast<std::int32_t>(list.size());
    LookAtSelected();
}

}  // namespace ombrel::match
