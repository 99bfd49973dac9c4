/*
 * Holds the state of a running match in two flat blocks, globals and entity pools, so one frame
 * can be overwritten with another by copying bytes. Entities live in fixed pools threaded by index
 * links: Create takes a slot, the destroy calls merely mark and queue it, and PostSimulateCleanup
 * releases it once the tick's systems are done. PreSimulatePrepare belongs before the tick, since
 * it empties that queue. Handles pair an index with a version, which lets Get refuse a handle
 * whose slot has since been released or reused. Creation, destruction and player data changes are
 * announced through signals_ while the affected data is readable.
 */
#include "sim/frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "core/log.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/assets/unit_data_asset.h"

namespace ombrel::sim {

// With no indeterminate padding, equal states have equal bytes, so comparing or hashing the raw
// block gives a meaningful answer.
static_assert(std::has_unique_object_representations_v<Globals>,
              "every byte of the globals must be a field or padding we own");
static_assert(std::has_unique_object_representations_v<EntityBlock>,
              "every byte of the entities must be a field or padding we own");
// CopyFrom uses memcpy on both blocks, which the language allows just for trivially copyable
// types. A std::string or smart pointer member would break it.
static_assert(std::is_trivially_copyable_v<Globals> && std::is_trivially_copyable_v<EntityBlock>);

namespace {

constexpr std::size_t kDestroyQueueCapacity = 1024;

// Headers has no entry for EntityTypes::None, so kinds shift down by one: the kind with value 1
// uses header 0.
template <class T>
constexpr int KindIndex() {
    return static_cast<int>(T::kKind) - 1;
}

}  // namespace

// Skips InitPools and sets no context, so the slots have no index or kind until CopyFrom brings
// them in. CopyFrom does not supply a context either.
Frame::Frame()
    : globals_(new Globals()),
      entities_(new EntityBlock()),
      players_(std::make_shared<PlayerDataMap>()),
      signals_(*this, nullptr),
      events_(*this) {}

// signals_ is built from context_, so context_ has to be declared before it in the class, because
// members initialize in declaration order.
Frame::Frame(std::shared_ptr<MatchContext> context)
    : context_(std::move(context)),
      globals_(new Globals()),
      entities_(new EntityBlock()),
      players_(std::make_shared<PlayerDataMap>()),
      signals_(*this, &context_->Systems()),
      events_(*this) {
    // Room taken up front keeps RequestDestroy from allocating during a tick until more than 1024
    // requests are waiting.
    destroyQueue_.reserve(kDestroyQueueCapacity);
    InitPools();
    Globals& g = *globals_;
    // Id 0 stands for a match without a map.
    g.Map = lockstep::AssetRef<MapNodesAsset>{context_->Map() == nullptr ? 0 : context_->Map()->Id()};
    g.RngSession = lockstep::RngSession::FromSeed(Config().Seed);
    g.DeltaTime = context_->TickDuration();
    g.PhysicsSettings = context_->Settings().Physics;
    const SystemList& systems = context_->Systems();
    for (int i = 0; i < systems.Size(); ++i) {
        // Sets the bit directly, so OnEnabled is not called for systems that start enabled;
        // SetSystemEnabled calls it for later switches.
        if (systems.At(i).StartEnabled()) g.Systems.Set(static_cast<std::size_t>(i));
    }
}

Frame::~Frame() = default;

// Gives each slot its permanent index and kind. Both lists start empty (-1) and Count starts at 0,
// so Create first hands out slots 0, 1, 2 in order.
void Frame::InitPools() {
    auto init = [](auto pool, EntityCollectionHeader& header) {
        header = EntityCollectionHeader{0, -1, -1};
        for (std::size_t i = 0; i < pool.size(); ++i) {
            Entity& e = pool[i].header;
            e._flags = EntityFlags::None;
            // Versions start at 1 and go up on both Create and FreeSlot: the first entity in a
            // slot has version 2, the freed slot 3, the next entity 4. Live versions are therefore
            // even and free ones odd, until the counter runs out.
            e._ref =
                EntityRef{static_cast<std::int32_t>(i), 1, std::remove_reference_t<decltype(pool[i])>::kKind};
            e._prev = -1;
            e._next = -1;
        }
    };
    init(Pool<Unit>(), Header<Unit>());
    init(Pool<Turret>(), Header<Turret>());
    init(Pool<Projectile>(), Header<Projectile>());
    init(Pool<UnitSkill>(), Header<UnitSkill>());
}

// Maps a type to its array at compile time. A new entity kind needs a branch here and in the
// signal helpers, InitPools, GetEntity, GetAllEntitiesUnsafe and PostSimulateCleanup.
template <class T>
std::span<T> Frame::Pool() {
    if constexpr (std::is_same_v<T, Unit>) return entities_->Units;
    if constexpr (std::is_same_v<T, Turret>) return entities_->Turrets;
    if constexpr (std::is_same_v<T, Projectile>) return entities_->Projectiles;
    if constexpr (std::is_same_v<T, UnitSkill>) return entities_->UnitSkills;
}

template <class T>
EntityCollectionHeader& Frame::Header() {
    return entities_->Headers[static_cast<std::size_t>(KindIndex<T>())];
}

// Returns null when the pool is full. The new entity becomes the head of the used list, so after
// creating slots 0, 1 and 2 the list reads 2, 1, 0.
template <class T>
T* Frame::Create() {
    EntityCollectionHeader& header = Header<T>();
    std::span<T> pool = Pool<T>();
    std::int32_t index;
    if (header.FreePtr != -1) {
        // Released slots are reused before untouched ones.
        index = header.FreePtr;
        // The free list shares _next with the used list, so the head must be popped before _next
        // is overwritten below.
        header.FreePtr = pool[static_cast<std::size_t>(index)].header._next;
    } else if (header.Count < T::kMaxCount) {
        // Count is the number of slots ever touched, not the number alive; FreeSlot does not lower
        // it.
        index = header.Count++;
    } else {
        return nullptr;
    }
    T& slot = pool[static_cast<std::size_t>(index)];
    slot.header._prev = -1;
    slot.header._next = header.UsedPtr;
    if (header.UsedPtr != -1) pool[static_cast<std::size_t>(header.UsedPtr)].header._prev = index;
    header.UsedPtr = index;
    slot.header._flags = EntityFlags::Active;
    slot.header._ref._version += 1;
    // Handlers run with the slot already linked and active, but before the caller has filled in
    // its fields.
    RaiseCreated(slot);
    return &slot;
}

template <class T>
T* Frame::Get(std::int32_t index, std::int32_t version) {
    // A handle outside its pool names nothing; it can only come from a corrupted record.
    if (index < 0 || index >= T::kMaxCount) return nullptr;
    T& slot = Pool<T>()[static_cast<std::size_t>(index)];
    // A handle taken at version 2 fails here once the slot is freed (3) or reused (4), so holders
    // of old handles get null instead of a stranger.
    if (!slot.header.IsActive() || slot.header._ref._version != version) return nullptr;
    return &slot;
}

// The walk starts at the used list's head. The mask tells the range which flags to examine, with
// Culled added just on request.
template <class T>
EntityRange<T> Frame::All(bool excludeCulled) {
    const EntityFlags mask = excludeCulled
                                 ? (EntityFlags::Active | EntityFlags::DestroyPending | EntityFlags::Culled)
                                 : (EntityFlags::Active | EntityFlags::DestroyPending);
    return EntityRange<T>(Pool<T>().data(), Header<T>().UsedPtr, mask);
}

template <class T>
void Frame::RaiseCreated(T& slot) {
    signals_.OnEntityCreated(&slot.header);
    if constexpr (std::is_same_v<T, Unit>) signals_.OnUnitCreated(&slot);
    if constexpr (std::is_same_v<T, Turret>) signals_.OnTurretCreated(&slot);
    if constexpr (std::is_same_v<T, Projectile>) signals_.OnProjectileCreated(&slot);
    if constexpr (std::is_same_v<T, UnitSkill>) signals_.OnUnitSkillCreated(&slot);
}

// Mirrors RaiseCreated in reverse: the typed signal comes first and the general one last.
template <class T>
void Frame::RaiseDestroyed(T& slot) {
    if constexpr (std::is_same_v<T, Unit>) signals_.OnUnitDestroy(&slot);
    if constexpr (std::is_same_v<T, Turret>) signals_.OnTurretDestroy(&slot);
    if constexpr (std::is_same_v<T, Projectile>) signals_.OnProjectileDestroy(&slot);
    if constexpr (std::is_same_v<T, UnitSkill>) signals_.OnUnitSkillDestroy(&slot);
    signals_.OnEntityDestroy(&slot.header);
}

// The template bodies are in this source file, so other sources can link just against the types
// instantiated here.
template Unit* Frame::Create<Unit>();
template Turret* Frame::Create<Turret>();
template Projectile* Frame::Create<Projectile>();
template UnitSkill* Frame::Create<UnitSkill>();
template Unit* Frame::Get<Unit>(std::int32_t, std::int32_t);
template Turret* Frame::Get<Turret>(std::int32_t, std::int32_t);
template Projectile* Frame::Get<Projectile>(std::int32_t, std::int32_t);
template UnitSkill* Frame::Get<UnitSkill>(std::int32_t, std::int32_t);
template EntityRange<Unit> Frame::All<Unit>(bool);
template EntityRange<Turret> Frame::All<Turret>(bool);
template EntityRange<Projectile> Frame::All<Projectile>(bool);
template EntityRange<UnitSkill> Frame::All<UnitSkill>(bool);

void Frame::DestroyUnit(Unit* unit) {
    if (unit != nullptr) RequestDestroy(unit->header);
}

void Frame::DestroyUnitSkill(UnitSkill* skill) {
    if (skill != nullptr) RequestDestroy(skill->header);
}

void Frame::DestroyEntity(Entity* entity) {
    if (entity == nullptr) {
        log::Error("can't destroy null pointer");
        return;
    }
    RequestDestroy(*entity);
}

// A free slot or one already pending is ignored, so an entity is queued once however often its
// destruction is requested. The slot stays linked and readable until PostSimulateCleanup.
void Frame::RequestDestroy(Entity& header) {
    if (header._flags == EntityFlags::None || Has(header._flags, EntityFlags::DestroyPending)) return;
    header._flags = header._flags | EntityFlags::DestroyPending;
    destroyQueue_.push_back(header._ref);
}

// Get needs a static type, so the kind stored in the handle picks the pool; the index and version
// checks happen in Get.
Entity* Frame::GetEntity(EntityRef ref) {
    switch (ref._type) {
        case EntityTypes::Unit:
            return Entity::Of(Get<Unit>(ref._index, ref._version));
        case EntityTypes::Turret:
            return Entity::Of(Get<Turret>(ref._index, ref._version));
        case EntityTypes::Projectile:
            return Entity::Of(Get<Projectile>(ref._index, ref._version));
        case EntityTypes::UnitSkill:
            return Entity::Of(Get<UnitSkill>(ref._index, ref._version));
        case EntityTypes::None:
            break;
    }
    return nullptr;
}

// Includes free slots, so callers must check flags before using an entry. The order is fixed:
// units, turrets, projectiles, unit skills.
std::array<Entity*, EntityBlock::kTotalSlots> Frame::GetAllEntitiesUnsafe() {
    std::array<Entity*, EntityBlock::kTotalSlots> all{};
    std::size_t at = 0;
    for (Unit& s : entities_->Units)
        all[at++] = &s.header;
    for (Turret& s : entities_->Turrets)
        all[at++] = &s.header;
    for (Projectile& s : entities_->Projectiles)
        all[at++] = &s.header;
    for (UnitSkill& s : entities_->UnitSkills)
        all[at++] = &s.header;
    return all;
}

// Unlinks the slot from the used list and pushes it on the free list. With the list 2, 1, 0,
// freeing 1 joins 2 to 0 and makes 1 the next slot Create returns.
template <class T>
void Frame::FreeSlot(T& slot) {
    RaiseDestroyed(slot);
    // Copied after the signals, because a handler that creates the same kind may have changed this
    // slot's _prev. The copy carries the identity and links across the reset of the payload.
    const Entity kept = slot.header;
    slot = T{};
    slot.header = kept;
    Entity& e = slot.header;
    e._flags = EntityFlags::None;
    e._ref._version += 1;
    EntityCollectionHeader& header = Header<T>();
    std::span<T> pool = Pool<T>();
    const std::int32_t index = e._ref._index;
    if (header.UsedPtr == index) header.UsedPtr = e._next;
    if (e._next != -1) pool[static_cast<std::size_t>(e._next)].header._prev = e._prev;
    if (e._prev != -1) pool[static_cast<std::size_t>(e._prev)].header._next = e._next;
    e._prev = -1;
    e._next = header.FreePtr;
    header.FreePtr = index;
}

void Frame::PostSimulateCleanup() {
    // Destroy handlers may request more destruction; those join the queue and go in this pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Taken by value, since a handler's request can grow the queue and move its elements while
        // this one is in use.
        const EntityRef ref = destroyQueue_[i];
        const auto index = static_cast<std::size_t>(ref._index);
        switch (ref._type) {
            case EntityTypes::Unit:
                // A slot that is already free must not be released twice, or it would be linked
                // into the free list again.
                if (entities_->Units[index].header._flags != EntityFlags::None)
                    FreeSlot(entities_->Units[index]);
                break;
            case EntityTypes::Turret:
                if (entities_->Turrets[index].header._flags != EntityFlags::None)
                    FreeSlot(entities_->Turrets[index]);
                break;
            case EntityTypes::Projectile:
                if (entities_->Projectiles[index].header._flags != EntityFlags::None) {
                    FreeSlot(entities_->Projectiles[index]);
                }
                break;
            case EntityTypes::UnitSkill:
                if (entities_->UnitSkills[index].header._flags != EntityFlags::None) {
                    FreeSlot(entities_->UnitSkills[index]);
                }
                break;
            case EntityTypes::None:
                break;
        }
    }
    destroyQueue_.clear();
}

void Frame::PreSimulatePrepare(bool verified) {
    // CopyFrom leaves the queue alone, so requests left from before a copy are dropped here rather
    // than applied to the new state.
    destroyQueue_.clear();
    static_cast<void>(
        verified);  // prediction-area culling is off in matches: every device sees the whole board
}

void Frame::SetSystemEnabled(int index, bool enabled) {
    // Asking for the current state does nothing, so handlers run on real changes only.
    if (index < 0 || IsSystemEnabled(index) == enabled) return;
    SystemBase& system = context_->Systems().At(index);
    if (enabled) {
        globals_->Systems.Set(static_cast<std::size_t>(index));
    } else {
        globals_->Systems.Clear(static_cast<std::size_t>(index));
    }
    // The bit is switched before the handler runs, so the handler sees the new state. An exception
    // is logged and the bit keeps its new value.
    try {
        if (enabled) {
            system.OnEnabled(*this);
        } else {
            system.OnDisabled(*this);
        }
    } catch (const std::exception& error) {
        log::Error(std::string("system ") + std::string(system.Name()) +
                   " failed to switch: " + error.what());
    }
}

const lockstep::Command* Frame::GetPlayerCommand(int player) const {
    if (player < 0 || player >= kMaxPlayers) return nullptr;
    return commands_[static_cast<std::size_t>(player)];
}

// Stores just the pointer, so the command must outlive its use through this frame. A bad index
// throws here, while GetPlayerCommand answers it with null.
void Frame::SetPlayerCommand(int player, const lockstep::Command* command) {
    if (player < 0 || player >= kMaxPlayers) throw std::out_of_range("player");
    commands_[static_cast<std::size_t>(player)] = command;
}

void Frame::SetPlayerInput(int player, const Input&) {
    if (player < 0 || player >= Input::kMaxCount) throw std::out_of_range("player");
}

// The last four bytes hold the actor id, lowest byte first: 02 01 00 00 gives 2 + 256 = 258.
// Shorter data or an unknown player is ignored.
void Frame::UpdatePlayerData(int player, std::span<const std::uint8_t> data) {
    if (player < 0 || player >= PlayerCount() || data.size() < 4) return;
    PlayerData entry;
    const std::size_t n = data.size();
    entry.ActorId =
        static_cast<std::int32_t>(std::uint32_t{data[n - 4]} | std::uint32_t{data[n - 3]} << 8 |
                                  std::uint32_t{data[n - 2]} << 16 | std::uint32_t{data[n - 1]} << 24);
    entry.Player = RuntimePlayer::FromByteArray(data);
    entry.Data.assign(data.begin(), data.end());
    // Copies of a frame share the map, so a change makes a new one.
    auto next = std::make_shared<PlayerDataMap>(*players_);
    (*next)[player] = std::move(entry);
    players_ = std::move(next);
    // Raised after the new map is in place, so handlers read the updated entry.
    signals_.OnPlayerDataSet(lockstep::PlayerRef::FromIndex(player));
}

// The player map is shared by pointer, while globals and entities are duplicated. Context,
// commands and the destroy queue stay those of this frame.
void Frame::CopyFrom(const Frame& other) {
    players_ = other.players_;
    std::memcpy(static_cast<void*>(globals_.get()), other.globals_.get(), sizeof(Globals));
    std::memcpy(static_cast<void*>(entities_.get()), other.entities_.get(), sizeof(EntityBlock));
}

// Overtime multiplies the base rather than replacing it: a base of 1.5 and an overtime factor of 2
// give 3.
FP Frame::MovementSpeedMultiplier() const {
    const RuntimeConfig& c = Config();
    return globals_->OvertimePlayed ? c.MovementSpeedMultiplier * c.OvertimeMovementSpeedMultiplier
                                    : c.MovementSpeedMultiplier;
}

FP Frame::AttackSpeedMultiplier() const {
    const RuntimeConfig& c = Config();
    return globals_->OvertimePlayed ? c.AttackSpeedMultiplier * c.OvertimeAttackSpeedMultiplier
                                    : c.AttackSpeedMultiplier;
}

const UnitDataAsset* Frame::FindUnitData(std::string_view unitId) const {
    // Commands and skills look units up inside the tick, which must not allocate: ids of ordinary
    // length are joined in place.
    constexpr std::string_view suffix = UnitDataAsset::kGuidSuffix;
    std::array<char, 96> buffer{};
    // An exact fit of 96 characters is allowed, because the view carries its length and needs no
    // terminator.
    if (unitId.size() + suffix.size() <= buffer.size()) {
        std::copy(unitId.begin(), unitId.end(), buffer.begin());
        std::copy(suffix.begin(), suffix.end(), buffer.begin() + static_cast<std::ptrdiff_t>(unitId.size()));
        return Assets().GetByGuid<UnitDataAsset>(
            std::string_view(buffer.data(), unitId.size() + suffix.size()));
    }
    // Longer ids take this path, which may allocate.
    std::string guid(unitId);
    guid += suffix;
    return Assets().GetByGuid<UnitDataAsset>(guid);
}

const UnitDataAsset* Frame::FindUnitDataByCode(std::int32_t code) const {
    return context_->UnitDataByCode(code);
}

}  // namespace ombrel::sim
