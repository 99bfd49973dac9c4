/*
 * Returns the id stored in the profile folder, or makes and saves a new one when the file cannot
 * be read or its text fails the format check.
 */
#include "shell/device_id.h"

#include "core/file_text.h"
#include "core/log.h"
#include "engine/settings/atomic_file.h"

#include <algorithm>
#include <random>

namespace ombrel::shell {
namespace {

constexpr std::size_t kLength = 32;
constexpr std::string_view kFile = "device_id";

std::string NewId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    for (std::size_t i = 0; i < kLength; ++i)
        id += kHex[source() % 16];
    return id;
}

}  // namespace

// Upper-case digits are refused, since NewId writes only lower-case ones.
bool IsDeviceId(std::string_view text) {
    return text.size() == kLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& profileFolder) {
    const auto file = profileFolder / kFile;
    if (auto text = ReadWholeFile(file)) {
        std::string id = *text;
        // The saved file ends in a newline, which would make 33 characters and fail the length
        // check.
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
            id.pop_back();
        if (IsDeviceId(id)) return id;
        log::Warning("The device id file was damaged; this device starts afresh");
    }
    std::string id = NewId();
    // A failed save is only logged: this run keeps its new id, but the next start will make
    // another.
    if (auto error = engine::WriteFileAtomically(file, id + "\n"))
        log::Error("The device id could not be saved: " + *error);
    return id;
}

}  // namespace ombrel::shell
