// The frame's byte form, checksum and dump.
//
// The byte form is three blocks, each written by its own bit stream and joined by the block
// packer: the per-player data, the globals, the entities (every slot, free ones too, then the
// pool headers, so free lists and versions come back exactly). Reading a snapshot checks every
// length and every link before anything of the frame is replaced.

#include <cstddef>
#include <cstring>
#include <memory>

#include "lockstep/block_packer.h"
#include "lockstep/crc64.h"
#include "sim/frame.h"
#include "sim/record_dump.h"
#include "sim/record_stream.h"

namespace ombrel::sim {

namespace {

using lockstep::BitStream;

// A live slot's components, after its header.
void SerializeSlot(BitStream& s, Unit& u) {
    record::Serialize(s, u.transform);
    record::Serialize(s, u.body);
    record::Serialize(s, u.dynamic);
    record::Serialize(s, u.view);
    record::Serialize(s, u.fields);
}
void SerializeSlot(BitStream& s, Turret& t) {
    record::Serialize(s, t.transform);
    record::Serialize(s, t.dynamic);
    record::Serialize(s, t.view);
    record::Serialize(s, t.fields);
}
void SerializeSlot(BitStream& s, Projectile& p) {
    record::Serialize(s, p.transform);
    record::Serialize(s, p.fields);
}
void SerializeSlot(BitStream& s, UnitSkill& k) {
    record::Serialize(s, k.view);
    record::Serialize(s, k.transform);
    record::Serialize(s, k.fields);
}

// Every slot travels whole, free ones too, so that a snapshot is the frame as it stands.
template <class T>
void SerializePool(BitStream& s, std::array<T, T::kMaxCount>& pool) {
    for (T& slot : pool) {
        record::Serialize(s, slot.header);
        SerializeSlot(s, slot);
    }
}

// Creation starts from a free slot's components as they are, so a free slot must hold nothing but
// its header; a snapshot that says otherwise would breed units out of stale data.
template <class T>
bool FreeSlotIsBlank(const T& slot) {
    T blank{};
    blank.header = slot.header;
    return std::memcmp(&blank, &slot, sizeof(T)) == 0;
}

void SerializeEntityBlock(BitStream& s, EntityBlock& block) {
    SerializePool(s, block.Units);
    SerializePool(s, block.Turrets);
    SerializePool(s, block.Projectiles);
    SerializePool(s, block.UnitSkills);
    for (EntityCollectionHeader& header : block.Headers)
        record::Serialize(s, header);
}

// The memory image of a pool, in slot order, as far as it was ever used: a free slot's components
// are zero, so its header says all, and the untouched slots beyond the pool's count are fixed by
// that count, which the pool header carries.
template <class T>
std::uint64_t PoolChecksum(const std::array<T, T::kMaxCount>& pool, const EntityCollectionHeader& header,
                           std::uint64_t crc) {
    for (std::int32_t i = 0; i < header.Count; ++i) {
        const T& slot = pool[static_cast<std::size_t>(i)];
        crc = slot.header._flags == EntityFlags::None ? lockstep::Crc64OfObject(slot.header, crc)
                                                      : lockstep::Crc64OfObject(slot, crc);
    }
    return crc;
}

std::string Where(const char* pool, std::size_t slot) {
    return std::string(pool) + " slot " + std::to_string(slot);
}

// A snapshot from outside must hold together: handles in their slots, links inside their pool,
// both lists free of cycles and every slot on exactly the list its flags say.
template <class T>
lockstep::Result<lockstep::Done> CheckPool(const std::array<T, T::kMaxCount>& pool,
                                           const EntityCollectionHeader& h, const char* name) {
    constexpr std::int32_t cap = T::kMaxCount;
    auto inRange = [&](std::int32_t link) { return link >= -1 && link < cap; };
    if (h.Count < 0 || h.Count > cap || !inRange(h.FreePtr) || !inRange(h.UsedPtr)) {
        return lockstep::Result<lockstep::Done>::Failure(std::string(name) + " pool header is out of range");
    }
    constexpr auto known = static_cast<std::int32_t>(EntityFlags::Active | EntityFlags::DestroyPending |
                                                     EntityFlags::Culled | EntityFlags::NotCullable);
    int live = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Entity& e = pool[i].header;
        if (e._ref._index != static_cast<std::int32_t>(i) || e._ref._type != T::kKind || !inRange(e._prev) ||
            !inRange(e._next) || (static_cast<std::int32_t>(e._flags) & ~known) != 0) {
            return lockstep::Result<lockstep::Done>::Failure(Where(name, i) + " is malformed");
        }
        if (static_cast<std::int32_t>(i) >= h.Count &&
            (e._flags != EntityFlags::None || e._ref._version != 1 || e._prev != -1 || e._next != -1)) {
            return lockstep::Result<lockstep::Done>::Failure(Where(name, i) +
                                                             " is touched beyond the pool's count");
        }
        if (e._flags != EntityFlags::None) {
            ++live;
        } else if (!FreeSlotIsBlank(pool[i])) {
            return lockstep::Result<lockstep::Done>::Failure(Where(name, i) + " is free but holds data");
        }
    }
    int walked = 0;
    std::int32_t prev = -1;
    for (std::int32_t at = h.UsedPtr; at != -1; at = pool[static_cast<std::size_t>(at)].header._next) {
        const Entity& e = pool[static_cast<std::size_t>(at)].header;
        if (++walked > live || e._flags == EntityFlags::None || e._prev != prev) {
            return lockstep::Result<lockstep::Done>::Failure(std::string(name) + " used list is broken");
        }
        prev = at;
    }
    if (walked != live)
        return lockstep::Result<lockstep::Done>::Failure(std::string(name) + " used list misses slots");
    int free = 0;
    for (std::int32_t at = h.FreePtr; at != -1; at = pool[static_cast<std::size_t>(at)].header._next) {
        const Entity& e = pool[static_cast<std::size_t>(at)].header;
        if (++free > h.Count - live || e._flags != EntityFlags::None || at >= h.Count) {
            return lockstep::Result<lockstep::Done>::Failure(std::string(name) + " free list is broken");
        }
    }
    if (free != h.Count - live)
        return lockstep::Result<lockstep::Done>::Failure(std::string(name) + " free list misses slots");
    return lockstep::Success();
}

lockstep::Result<lockstep::Done> CheckEntities(const EntityBlock& b) {
    if (auto r = CheckPool(b.Units, b.Headers[0], "unit"); !r) return r;
    if (auto r = CheckPool(b.Turrets, b.Headers[1], "turret"); !r) return r;
    if (auto r = CheckPool(b.Projectiles, b.Headers[2], "projectile"); !r) return r;
    return CheckPool(b.UnitSkills, b.Headers[3], "unit skill");
}

lockstep::Result<lockstep::Done> Finished(BitStream& s, const char* block) {
    if (!s.Ok()) return lockstep::Result<lockstep::Done>::Failure(std::string(block) + ": " + s.Error());
    if (!s.AtEnd())
        return lockstep::Result<lockstep::Done>::Failure(std::string(block) + ": bytes left over");
    return lockstep::Success();
}

// The globals' memory image, except that a delayed hit that is not pending counts as its flag
// alone: its other fields are dead until the slot is taken again, which writes every one of them.
std::uint64_t GlobalsChecksum(const Globals& g) {
    static_assert(std::is_standard_layout_v<Globals>);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&g);
    const std::size_t hitsAt = offsetof(Globals, DamageDelayStructs);
    const std::size_t hitsEnd = hitsAt + sizeof(g.DamageDelayStructs);
    std::uint64_t crc = lockstep::Crc64(std::span(bytes, hitsAt));
    for (const DamageDelayStruct& hit : g.DamageDelayStructs) {
        crc = hit.IsActive ? lockstep::Crc64OfObject(hit, crc) : lockstep::Crc64OfObject(hit.IsActive, crc);
    }
    return lockstep::Crc64(std::span(bytes + hitsEnd, sizeof(Globals) - hitsEnd), crc);
}

}  // namespace

std::vector<std::uint8_t> Frame::SerializeRuntimePlayers() const {
    BitStream s = BitStream::Writer(10240);
    auto count = static_cast<std::int32_t>(players_->size());
    s.Serialize(count);
    for (const auto& [index, entry] : *players_) {
        std::int32_t player = index;
        std::int32_t actor = entry.ActorId;
        std::vector<std::uint8_t> data = entry.Data;
        s.Serialize(player);
        s.Serialize(actor);
        s.Serialize(data);
    }
    return s.TakeBytes();
}

std::vector<std::uint8_t> Frame::SerializeGlobals() const {
    BitStream s = BitStream::Writer(2 * sizeof(Globals));
    record::Serialize(s, *globals_);
    return s.TakeBytes();
}

std::vector<std::uint8_t> Frame::SerializeEntities() const {
    BitStream s = BitStream::Writer(2 * sizeof(EntityBlock));
    SerializeEntityBlock(s, *entities_);
    return s.TakeBytes();
}

std::vector<std::uint8_t> Frame::Serialize() const {
    const std::vector<std::uint8_t> players = SerializeRuntimePlayers();
    const std::vector<std::uint8_t> globals = SerializeGlobals();
    const std::vector<std::uint8_t> entities = SerializeEntities();
    const std::span<const std::uint8_t> blocks[] = {players, globals, entities};
    return lockstep::PackBlocks(blocks);
}

lockstep::Result<lockstep::Done> Frame::Deserialize(std::span<const std::uint8_t> bytes) {
    auto unpacked = lockstep::UnpackBlocks(bytes);
    if (!unpacked) return lockstep::Result<lockstep::Done>::Failure("frame: " + unpacked.Error());
    if (unpacked->size() != 3)
        return lockstep::Result<lockstep::Done>::Failure("frame: expected three blocks");

    auto players = std::make_shared<PlayerDataMap>();
    BitStream ps = BitStream::Reader((*unpacked)[0]);
    std::int32_t count = 0;
    ps.Serialize(count);
    if (count < 0 || count > kMaxPlayers)
        return lockstep::Result<lockstep::Done>::Failure("frame: bad player count");
    for (std::int32_t i = 0; i < count && ps.Ok(); ++i) {
        std::int32_t player = 0;
        PlayerData entry;
        ps.Serialize(player);
        ps.Serialize(entry.ActorId);
        ps.Serialize(entry.Data);
        entry.Player = RuntimePlayer{};
        if (player < 0 || player >= kMaxPlayers)
            return lockstep::Result<lockstep::Done>::Failure("frame: bad player index");
        (*players)[player] = std::move(entry);
    }
    if (auto r = Finished(ps, "players"); !r) return r;

    auto globals = std::make_unique<Globals>();
    BitStream gs = BitStream::Reader((*unpacked)[1]);
    record::Serialize(gs, *globals);
    if (auto r = Finished(gs, "globals"); !r) return r;

    auto entities = std::make_unique<EntityBlock>();
    BitStream es = BitStream::Reader((*unpacked)[2]);
    SerializeEntityBlock(es, *entities);
    if (auto r = Finished(es, "entities"); !r) return r;
    if (auto r = CheckEntities(*entities); !r)
        return lockstep::Result<lockstep::Done>::Failure("frame: " + r.Error());

    players_ = std::move(players);
    globals_ = std::move(globals);
    entities_ = std::move(entities);
    return lockstep::Success();
}

std::uint64_t Frame::CalculateChecksum() const {
    if (HasContext() && context_->Settings().CrossPlatformChecksum) return lockstep::Crc64(Serialize());
    const std::uint64_t g = GlobalsChecksum(*globals_);
    std::uint64_t e = PoolChecksum(entities_->Units, entities_->Headers[0], 0);
    e = PoolChecksum(entities_->Turrets, entities_->Headers[1], e);
    e = PoolChecksum(entities_->Projectiles, entities_->Headers[2], e);
    e = PoolChecksum(entities_->UnitSkills, entities_->Headers[3], e);
    e = lockstep::Crc64OfObject(entities_->Headers, e);
    return e + 31u * g + 16337u;
}

std::string Frame::DumpFrame() const {
    std::string out = "RuntimeConfig\n";
    if (HasContext()) out += Config().Dump();
    out += '\n';
    for (const auto& [index, entry] : *players_) {
        out += "RuntimePlayer " + std::to_string(index) + "\n";
        out += entry.Player ? entry.Player->Dump() : std::string("NULL");
        out += '\n';
    }
    out += "Globals\n";
    record::Dump(out, "Globals", *globals_);
    out += "Entities\n";
    auto slots = [&](const auto& pool, const char* name) {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            record::Dump(out, std::string(name) + "[" + std::to_string(i) + "]", pool[i]);
        }
    };
    slots(entities_->Units, "Units");
    slots(entities_->Turrets, "Turrets");
    slots(entities_->Projectiles, "Projectiles");
    slots(entities_->UnitSkills, "UnitSkills");
    record::Dump(out, "Headers", entities_->Headers);
    return out;
}

}  // namespace ombrel::sim
