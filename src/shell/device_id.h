#pragma once
// The device's own id, which logs the player in by device: 32 random hexadecimal characters made
// at the first start and kept in the profile folder. A damaged file is replaced by a new id (the
// player then starts as a new device, which is all a lost id can mean).

#include <filesystem>
#include <string>

namespace ombrel::shell {

std::string LoadOrCreateDeviceId(const std::filesystem::path& profileFolder);
bool IsDeviceId(std::string_view text);

}  // namespace ombrel::shell
