/*
 * Builds a player's input for one tick by running its command bytes through the codec, so that a
 * refusal becomes a flag and a log line instead of an error for the caller.
 */
#include "lockstep/input_history.h"

#include "core/log.h"

namespace ombrel::lockstep {

PlayerInput MakePlayerInput(const CommandCodec& codec, std::vector<std::uint8_t> bytes, InputFlags flags) {
    PlayerInput input;
    input.Flags = flags;
    if (!bytes.empty()) {
        Result<std::unique_ptr<Command>> decoded = codec.Decode(bytes);
        if (decoded) {
            input.Decoded = std::move(*decoded);
        } else {
            log::Warning("A command was refused: " + decoded.Error());
            input.Flags = input.Flags | InputFlags::CommandRejected;
        }
    }
    // Moved only now, because Decode above still reads the bytes.
    input.CommandBytes = std::move(bytes);
    return input;
}

}  // namespace ombrel::lockstep
