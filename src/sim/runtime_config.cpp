/*
 * Converts the start configuration to and from bytes and prints a short summary of it. Both
 * directions run through the one Serialize routine, so they cannot disagree on field order.
 */
#include "sim/runtime_config.h"

#include <boost/describe.hpp>

namespace ombrel::sim {

// ONLINE_EVENT_BOT is left out, although IsEventMode accepts it.
bool RuntimeConfig::IsTwoHumanMode() const {
    return IsGameMode("ONLINE") || IsGameMode("FRIENDLY") || IsGameMode("ONLINE_EVENT");
}

std::vector<std::uint8_t> RuntimeConfig::ToByteArray() const {
    lockstep::BitStream stream = lockstep::BitStream::Writer(1024);
    // Serialize also reads and so is not const; writing from a copy keeps this method const.
    RuntimeConfig copy = *this;
    copy.Serialize(stream);
    return stream.TakeBytes();
}

lockstep::Result<RuntimeConfig> RuntimeConfig::FromByteArray(std::span<const std::uint8_t> bytes) {
    lockstep::BitStream stream = lockstep::BitStream::Reader(bytes);
    RuntimeConfig config;
    config.Serialize(stream);
    if (!stream.Ok())
        return lockstep::Result<RuntimeConfig>::Failure("start configuration: " + stream.Error());
    if (!stream.AtEnd())
        return lockstep::Result<RuntimeConfig>::Failure("start configuration: bytes left over");
    return config;
}

std::string RuntimeConfig::Dump() const {
    // A value that matches no enumerator, such as 4, prints as "Unknown".
    const char* flags = boost::describe::enum_to_string(RecordingFlags, "Unknown");
    return "\nSeed: " + std::to_string(Seed) + "\nMap.Guid: " + Map.value_or("") +
           "\nSimulationConfig.Guid: " + SimulationConfig.value_or("") + "\nRecordingFlags: " + flags;
}

}  // namespace ombrel::sim
