#pragma once
// A player's action as it travels between devices: a small record with one routine that writes or
// reads its fields through a bit stream, in a fixed order that every peer and every replay shares.

#include "lockstep/bit_stream.h"

namespace ombrel::lockstep {

class Command {
public:
    virtual ~Command() = default;
    // Writes or reads the fields, according to the stream's mode.
    virtual void Serialize(BitStream& stream) = 0;

protected:
    Command() = default;
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;
};

}  // namespace ombrel::lockstep
