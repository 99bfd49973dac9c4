#pragma once
// The frame: the whole battle at one tick, and the object every system reads and changes it by.
//
// All battle state lives in two flat, fixed-size blocks: the match globals and the entity block
// with its four pools. Neither holds a pointer, so a frame is copied by copying two blocks, and
// entities refer to each other only by handle. Everything else a frame reaches (configuration,
// assets, systems, lane graph) is the match's shared, unchanging context.
//
// Pools: creation takes a released slot before an untouched one and links it at the head of the
// pool's used list, so iteration runs newest first. Destruction is deferred: a request marks the
// entity, which from then on no longer resolves by handle and is skipped by iterators, and the
// end of the tick frees it. Versions rise on every creation and destruction, so a live entity
// always has an even version and a stale handle never resolves again.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lockstep/command.h"
#include "lockstep/event.h"
#include "lockstep/result.h"
#include "lockstep/simulation.h"
#include "sim/entity.h"
#include "sim/events/frame_events.h"
#include "sim/globals.h"
#include "sim/match_context.h"
#include "sim/signal_dispatcher.h"

namespace ombrel::sim {

class UnitDataAsset;

struct PlayerData {
    std::int32_t ActorId = 0;
    std::vector<std::uint8_t> Data;
    std::optional<RuntimePlayer> Player;
};
using PlayerDataMap = std::map<std::int32_t, PlayerData>;

// Iterates the live entities of one pool, newest first. The next link is read before an entity
// is yielded, so an entity created meanwhile is not visited and one destroyed meanwhile is skipped.
template <class T>
class EntityRange {
public:
    class Iterator {
    public:
        Iterator(T* pool, std::int32_t at, EntityFlags mask) : pool_(pool), at_(at), mask_(mask) { Settle(); }
        T* operator*() const { return &pool_[at_]; }
        Iterator& operator++() {
            at_ = next_;
            Settle();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Settle() {
            while (at_ != -1) {
                next_ = pool_[at_].header._next;
                if ((pool_[at_].header._flags & mask_) == EntityFlags::Active) return;
                at_ = next_;
            }
        }
        T* pool_;
        std::int32_t at_;
        std::int32_t next_ = -1;
        EntityFlags mask_;
    };

    EntityRange(T* pool, std::int32_t head, EntityFlags mask) : pool_(pool), head_(head), mask_(mask) {}
    Iterator begin() const { return Iterator(pool_, head_, mask_); }
    Iterator end() const { return Iterator(pool_, -1, mask_); }

private:
    T* pool_;
    std::int32_t head_;
    EntityFlags mask_;
};

class Frame final : public lockstep::SimulationFrame {
public:
    static constexpr int kMaxPlayers = 6;

    // A frame of a match: zeroed blocks, initialised pools, the seed, the map, the tick length and
    // every start-enabled system's bit.
    explicit Frame(std::shared_ptr<MatchContext> context);
    // A scratch frame, a copy target: only the two zeroed blocks.
    Frame();
    ~Frame() override;

    // ---- state ----
    Globals& Global() { return *globals_; }
    const Globals& Global() const { return *globals_; }
    EntityBlock& Entities() { return *entities_; }
    const EntityBlock& Entities() const { return *entities_; }
    lockstep::RngSession& RNG() { return globals_->RngSession; }
    FP DeltaTime() const { return globals_->DeltaTime; }

    // ---- the match ----
    bool HasContext() const { return context_ != nullptr; }
    const MatchContext& Context() const { return *context_; }
    const RuntimeConfig& Config() const { return context_->Config(); }
    const lockstep::AssetDatabase& Assets() const { return context_->Assets(); }
    std::int32_t PlayerCount() const { return context_->Settings().PlayerCount; }
    const MapNodesAsset* Map() const { return context_->Map(); }
    const PathNodeAsset* LocalSpawnPoint() const { return context_->LocalSpawnPoint(); }
    const PathNodeAsset* RivalSpawnPoint() const { return context_->RivalSpawnPoint(); }
    template <class T>
    const T* Resolve(lockstep::AssetRef<T> ref) const {
        return ref.Id == 0 ? nullptr : context_->Assets().Get(ref);
    }
    // The unit data of a unit id: the asset under the id followed by "Data".
    const UnitDataAsset* FindUnitData(std::string_view unitId) const;
    // The unit data whose Code is the given one; none for an unknown code.
    const UnitDataAsset* FindUnitDataByCode(std::int32_t code) const;

    // The pace of the match. The configuration never changes; overtime's factors apply from the
    // moment overtime is played, so every re-simulation and every replay sees the same pace.
    FP MovementSpeedMultiplier() const;
    FP AttackSpeedMultiplier() const;

    // ---- systems and signals ----
    SignalDispatcher& Signals() { return signals_; }
    FrameEvents& Events() { return events_; }
    bool IsSystemEnabled(int index) const { return globals_->Systems.IsSet(static_cast<std::size_t>(index)); }
    template <class T>
    std::pair<T*, int> FindSystem() const {
        return context_->Systems().Find<T>();
    }
    template <class T>
    void SystemEnable() {
        SetSystemEnabled(FindSystem<T>().second, true);
    }
    template <class T>
    void SystemDisable() {
        SetSystemEnabled(FindSystem<T>().second, false);
    }
    template <class T>
    bool SystemIsEnabled() const {
        const int index = FindSystem<T>().second;
        return index >= 0 && IsSystemEnabled(index);
    }

    // ---- commands of the tick ----
    // The command a player sent for this tick, or none; valid during the tick only.
    const lockstep::Command* GetPlayerCommand(int player) const;
    template <class T>
    const T* GetPlayerCommandAs(int player) const {
        return dynamic_cast<const T*>(GetPlayerCommand(player));
    }
    void SetPlayerCommand(int player, const lockstep::Command* command);
    void ClearPlayerCommands() { commands_.fill(nullptr); }
    // Per-player input: nothing travels through it, but the player index must be one of six.
    void SetPlayerInput(int player, const Input& input);

    // ---- entities ----
    Unit* CreateUnit() { return Create<Unit>(); }
    Turret* CreateTurret() { return Create<Turret>(); }
    Projectile* CreateProjectile() { return Create<Projectile>(); }
    UnitSkill* CreateUnitSkill() { return Create<UnitSkill>(); }

    Unit* GetUnit(EntityRefUnit ref) { return Get<Unit>(ref._index, ref._version); }
    Turret* GetTurret(EntityRefTurret ref) { return Get<Turret>(ref._index, ref._version); }
    Projectile* GetProjectile(EntityRefProjectile ref) { return Get<Projectile>(ref._index, ref._version); }
    UnitSkill* GetUnitSkill(EntityRefUnitSkill ref) { return Get<UnitSkill>(ref._index, ref._version); }

    EntityRange<Unit> GetAllUnits(bool excludeCulled = false) { return All<Unit>(excludeCulled); }
    EntityRange<Turret> GetAllTurrets(bool excludeCulled = false) { return All<Turret>(excludeCulled); }
    EntityRange<Projectile> GetAllProjectiles(bool excludeCulled = false) {
        return All<Projectile>(excludeCulled);
    }
    EntityRange<UnitSkill> GetAllUnitSkills(bool excludeCulled = false) {
        return All<UnitSkill>(excludeCulled);
    }

    void DestroyUnit(Unit* unit);
    void DestroyUnitSkill(UnitSkill* skill);
    // A null pointer or a stale handle logs "can't destroy null pointer" and changes nothing.
    void DestroyEntity(Entity* entity);
    void DestroyEntity(EntityRef ref) { DestroyEntity(GetEntity(ref)); }
    Entity* GetEntity(EntityRef ref);
    bool EntityExists(EntityRef ref) { return GetEntity(ref) != nullptr; }
    // Every slot of the four pools in order, used or not.
    std::array<Entity*, EntityBlock::kTotalSlots> GetAllEntitiesUnsafe();

    template <class T>
    T* Create();
    template <class T>
    T* Get(std::int32_t index, std::int32_t version);
    template <class T>
    EntityRange<T> All(bool excludeCulled);

    // ---- hooks of the tick ----
    void PreSimulatePrepare(bool verified);
    void PostSimulateCleanup();
    // Stores a player's raw data (ActorId from its last four bytes); a failure keeps the old entry.
    void UpdatePlayerData(int player, std::span<const std::uint8_t> data);
    const PlayerDataMap& PlayerDatas() const { return *players_; }

    // ---- events ----
    // Events() gives the raisers; this is the list they fill, newest first.
    lockstep::EventList& EventList() { return SimulationFrame::Events(); }
    void AddEvent(lockstep::Event* event) { EventList().Add(event); }
    // Returns this frame's events to their pools and empties the list.
    void Reset() { EventList().Reset(); }

    // ---- copy, byte form, checksum, dump ----
    void CopyFrom(const Frame& other);
    void CopyFrom(const lockstep::SimulationFrame& other) override {
        CopyFrom(static_cast<const Frame&>(other));
    }
    std::vector<std::uint8_t> Serialize() const override;
    // Refuses truncated or malformed bytes and pools whose links do not hold together; on failure
    // the frame is unchanged.
    lockstep::Result<lockstep::Done> Deserialize(std::span<const std::uint8_t> bytes) override;
    std::uint64_t Checksum() const override { return CalculateChecksum(); }
    std::string Dump() const override { return DumpFrame(); }
    std::vector<std::uint8_t> SerializeGlobals() const;
    std::vector<std::uint8_t> SerializeEntities() const;
    std::vector<std::uint8_t> SerializeRuntimePlayers() const;
    std::uint64_t CalculateChecksum() const;
    std::string DumpFrame() const;

private:
    void InitPools();
    void SetSystemEnabled(int index, bool enabled);
    void RequestDestroy(Entity& header);
    template <class T>
    void FreeSlot(T& slot);
    template <class T>
    std::span<T> Pool();
    template <class T>
    EntityCollectionHeader& Header();
    template <class T>
    void RaiseCreated(T& slot);
    template <class T>
    void RaiseDestroyed(T& slot);

    std::shared_ptr<MatchContext> context_;
    std::unique_ptr<Globals> globals_;
    std::unique_ptr<EntityBlock> entities_;
    std::vector<EntityRef> destroyQueue_;
    std::shared_ptr<const PlayerDataMap> players_;
    SignalDispatcher signals_;
    FrameEvents events_;
    std::array<const lockstep::Command*, kMaxPlayers> commands_{};
};

}  // namespace ombrel::sim
