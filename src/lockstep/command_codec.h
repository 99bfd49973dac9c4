#pragma once
// Turns commands into bytes and back.
//
// Command kinds are registered once per game, and a kind's number is its position in
// registration order plus one: reordering the registrations changes every number and breaks
// compatibility with peers and stored replays. On the wire a command is its kind as 16 bits,
// then its fields. Decoding refuses an unknown kind, a cut or malformed field, and bytes left over
// after the fields, so a peer's garbage never becomes a command.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "lockstep/bit_stream.h"
#include "lockstep/command.h"
#include "lockstep/result.h"

namespace ombrel::lockstep {

class CommandCodec {
public:
    using Kind = std::uint16_t;
    static constexpr int kKindBits = 16;

    // Registers T as the next kind; returns its number. T needs a constructor without arguments.
    template <class T>
    requires std::derived_from<T, Command> && std::default_initializable<T> Kind Register() {
        return RegisterKind(typeid(T), [] { return std::unique_ptr<Command>(std::make_unique<T>()); });
    }

    std::size_t KindCount() const { return kinds_.size(); }
    // The kind of a registered command type, or 0 when it is not registered.
    Kind KindOf(const Command& command) const;
    template <class T>
    Kind KindOf() const {
        return KindOfType(typeid(T));
    }

    // Appends the kind and the fields; fails for an unregistered type or an unwritable field.
    Result<Done> Write(Command& command, BitStream& stream) const;
    // Reads one command from the stream's current position.
    Result<std::unique_ptr<Command>> Read(BitStream& stream) const;

    // One command as a byte string of its own, and back (refusing trailing bytes).
    Result<std::vector<std::uint8_t>> Encode(Command& command) const;
    Result<std::unique_ptr<Command>> Decode(std::span<const std::uint8_t> bytes) const;

private:
    using Factory = std::function<std::unique_ptr<Command>()>;
    Kind RegisterKind(const std::type_info& type, Factory factory);
    Kind KindOfType(const std::type_info& type) const;

    struct Entry {
        std::type_index Type;
        Factory Make;
    };
    std::vector<Entry> kinds_;
};

}  // namespace ombrel::lockstep
