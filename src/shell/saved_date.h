#pragma once
// Dates the device keeps in its saved settings ("InstallDate", "NextRate"), written the same way
// whatever the system's language or region: "2026-12-29T03:14:15Z". A text that does not read as
// such a date reads as nothing, and the caller decides (a prompt is then due; an install date is
// taken as now).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::shell {

std::string FormatSavedDate(std::int64_t utcMilliseconds);
std::optional<std::int64_t> ParseSavedDate(std::string_view text);

}  // namespace ombrel::shell
