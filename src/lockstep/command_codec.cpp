/*
 * Maps command types to numbers through their place in one table, and uses the number to rebuild
 * the right type when reading. Encode and Decode wrap Write and Read with a stream of their own;
 * Read does not ask for the stream to end, so commands can follow each other in one stream.
 * Failures in coding come back as results, while mistakes in registration throw.
 */
#include "lockstep/command_codec.h"

#include <stdexcept>

namespace ombrel::lockstep {

CommandCodec::Kind CommandCodec::RegisterKind(const std::type_info& type, Factory factory) {
    if (KindOfType(type) != 0)
        throw std::logic_error(std::string("command type registered twice: ") + type.name());
    // Kinds run from 1 to 0xFFFF, as 0 means unregistered; one more entry would wrap the 16-bit
    // number to 0.
    if (kinds_.size() == 0xFFFF) throw std::logic_error("too many command kinds");
    kinds_.push_back(Entry{std::type_index(type), std::move(factory)});
    return static_cast<Kind>(kinds_.size());
}

CommandCodec::Kind CommandCodec::KindOfType(const std::type_info& type) const {
    const std::type_index wanted(type);
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        if (kinds_[i].Type == wanted) return static_cast<Kind>(i + 1);
    }
    return 0;
}

CommandCodec::Kind CommandCodec::KindOf(const Command& command) const {
    // Command is polymorphic, so typeid gives the type of the object itself, not of the reference.
    return KindOfType(typeid(command));
}

Result<Done> CommandCodec::Write(Command& command, BitStream& stream) const {
    const Kind kind = KindOf(command);
    if (kind == 0)
        return Result<Done>::Failure(std::string("command type not registered: ") + typeid(command).name());
    stream.WriteBits(kind, kKindBits);
    command.Serialize(stream);
    if (!stream.Ok())
        return Result<Done>::Failure("command of kind " + std::to_string(kind) + ": " + stream.Error());
    return Success();
}

Result<std::unique_ptr<Command>> CommandCodec::Read(BitStream& stream) const {
    using R = Result<std::unique_ptr<Command>>;
    const std::uint32_t kind = stream.ReadBits(kKindBits);
    if (!stream.Ok()) return R::Failure("command: " + stream.Error());
    // Zero is refused before `kind - 1` could wrap. With three kinds registered, 1 to 3 pass and 4
    // fails.
    if (kind == 0 || kind > kinds_.size()) {
        return R::Failure("unknown command kind " + std::to_string(kind) + " (known: 1 to " +
                          std::to_string(kinds_.size()) + ")");
    }
    std::unique_ptr<Command> command = kinds_[kind - 1].Make();
    // The factory's object holds only its defaults until Serialize fills it; if the stream then
    // reports an error, the partly read object is destroyed on return.
    command->Serialize(stream);
    if (!stream.Ok()) return R::Failure("command of kind " + std::to_string(kind) + ": " + stream.Error());
    return command;
}

Result<std::vector<std::uint8_t>> CommandCodec::Encode(Command& command) const {
    BitStream stream = BitStream::Writer();
    if (Result<Done> written = Write(command, stream); !written) {
        return Result<std::vector<std::uint8_t>>::Failure(written.Error());
    }
    return stream.TakeBytes();
}

Result<std::unique_ptr<Command>> CommandCodec::Decode(std::span<const std::uint8_t> bytes) const {
    BitStream stream = BitStream::Reader(bytes);
    Result<std::unique_ptr<Command>> command = Read(stream);
    if (command && !stream.AtEnd()) {
        return Result<std::unique_ptr<Command>>::Failure(
            "command of kind " + std::to_string(KindOf(**command)) + " is followed by " +
            std::to_string(stream.BitsLeft()) + " unread bits");
    }
    return command;
}

}  // namespace ombrel::lockstep
