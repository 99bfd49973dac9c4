/*
 * Writes the text to a temporary file, flushes it, renames it over the target and then flushes the
 * folder. A failed step up to the rename removes the temporary file and returns the reason.
 */
#include "engine/settings/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace ombrel::engine {
namespace {

// Reads errno, so it must be called before another system call can change it.
std::string Reason(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int descriptor, std::string_view contents) {
    // One write may take only part of the text: if 60 of 100 bytes go out, the next round sends
    // the other 40.
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::error_code error;
    // A failure here is not checked; it shows up when the open below fails.
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".writing";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return Reason("cannot create", temporary);
    const bool written = WriteAll(descriptor, contents) && ::fsync(descriptor) == 0;
    // Built before the close, which could overwrite errno.
    const std::string failure = written ? std::string() : Reason("cannot write", temporary);
    ::close(descriptor);
    if (!written) {
        std::filesystem::remove(temporary, error);
        return failure;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = Reason("cannot replace", file);
        std::filesystem::remove(temporary, error);
        return reason;
    }
    // The rename itself lives in the folder; flushing it makes the new name survive a power cut.
    const int folder =
        ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    // Failure here goes unreported, because the new file is already in place.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

}  // namespace ombrel::engine
