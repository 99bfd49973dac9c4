// Replay files: asking for transfer addresses, posting and fetching the compressed file, and
// recording the stored file's id against the match it belongs to. Addresses may carry access
// grants, so they never reach the log.
#include "backend/backend_manager.h"

#include "core/clock.h"
#include "core/io/gzip.h"
#include "core/log.h"
#include "data/session_persistent_data.h"

#include <algorithm>
#include <utility>

namespace ombrel::backend {

// Asks the server first and sends the replay when it is not stored there yet. The failure branch
// is empty, so a failed check uploads nothing.
void BackendManager::UploadReplayWithCheck(std::vector<std::uint8_t> replay, std::string matchID) {
    protocol::EventRequest request("CHECK_REPLAY_UPLOAD");
    request.Set("MATCH_ID", matchID);
    Request("UploadReplayWithCheck", std::move(request),
            [this, replay = std::move(replay), matchID](const io::JsonIn& data) -> std::function<void()> {
                const bool uploaded = data.Get("ReplayUploadCheck").Get("ReplayUploaded").Bool();
                // Returns a function that does nothing, rather than an empty std::function, which
                // would throw if called.
                if (uploaded) return [] {};
                // The bytes are copied here, because the captures of a non-mutable lambda are
                // const and cannot be moved out.
                return [this, replay, matchID] { UploadReplay(replay, matchID); };
            },
            {});
}

void BackendManager::UploadReplayWithCheck(std::vector<std::uint8_t> replay, std::string matchID,
                                           std::chrono::nanoseconds after) {
    // Nothing is sent yet; the check is queued with its due time. The monotonic clock keeps the
    // delay unaffected by changes to the wall clock: queued at 100 s with a delay of 5 s, it is
    // due at 105 s.
    delayedReplayChecks_.push_back(
        {Clock::Current().Monotonic() + after, std::move(replay), std::move(matchID)});
}

void BackendManager::UploadReplay(std::vector<std::uint8_t> replay, std::string matchID) {
    if (!Admit("UploadReplay")) return;
    // Checked before an address is requested, so a replay that cannot be sent costs no call. A
    // replay of exactly kMaxReplayBytes is still accepted.
    if (replay.empty() || replay.size() > kMaxReplayBytes) {
        SendEmailError("UploadReplay", "the replay is empty or larger than allowed", false);
        return;
    }
    Dispatch("UploadReplay", platform::UploadAddressCall{matchID}, false,
             [this, replay = std::move(replay), matchID](const io::JsonIn& data) -> std::function<void()> {
                 std::string address = data.Get("uploadUrl").String();
                 return [this, replay, matchID, address = std::move(address)] {
                     StartUpload(replay, matchID, address);
                 };
             },
             {});
}

void BackendManager::StartUpload(std::vector<std::uint8_t> replay, std::string matchID, std::string address) {
    // Registered before the post starts, so a completion message can find the match however early
    // it comes. Appending keeps the oldest upload first, which OnUploadComplete relies on.
    uploadingMatches_.push_back(matchID);
    platform::MultipartFile file{"file", "Replay-File", "multipart/form-data", std::move(replay)};
    http_.PostMultipart(std::move(address), std::move(file),
                        Tie(lifetime_, [this, matchID](platform::HttpResult result) {
                            // On success the entry stays in the list until OnUploadComplete takes
                            // it out. On failure it is removed below, or it could later be
                            // mistaken for the oldest upload still waiting.
                            if (result.Succeeded()) return;
                            log::Error("The replay of " + matchID + " was not uploaded: " + result.errorText);
                            std::erase(uploadingMatches_, matchID);
                        }));
}

void BackendManager::OnUploadComplete(const std::string& uploadId, const std::string& matchId) {
    log::Debug("REPLAY UPLOAD COMPLETED " + uploadId);
    // The id belongs to the upload's own match, whatever match is current now. The server names
    // it; one that does not is answered for the oldest upload still waiting.
    auto upload = matchId.empty() ? uploadingMatches_.begin() : std::ranges::find(uploadingMatches_, matchId);
    // With A and B waiting, an empty id picks A and "B" picks B. An unknown id ends here, and so
    // does an empty id when nothing is waiting, since begin() then equals end().
    if (upload == uploadingMatches_.end()) {
        log::Warning("An upload was completed that this game did not start");
        return;
    }
    // The id is moved out before the erase, which destroys the element and invalidates the
    // iterator.
    std::string matchID = std::move(*upload);
    uploadingMatches_.erase(upload);
    SendUploadId(std::move(matchID), uploadId, {});
}

void BackendManager::DownloadReplay(std::string uploadID,
                                    ReplyCallback<bool, std::optional<std::string>> onDone) {
    if (!Admit("DownloadReplay")) return;
    // Serves as the failure branch of the address request. StartDownload reports its own failures,
    // as it runs after that request has succeeded.
    auto failed = [this, onDone] {
        if (listeners_.shell) listeners_.shell->ShowUnavailableReplay();
        onDone(false, std::nullopt);
    };
    Dispatch(
        "DownloadReplay", platform::DownloadAddressCall{std::move(uploadID)}, false,
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            std::string address = data.Get("url").String();
            return [this, onDone, address = std::move(address)] { StartDownload(address, onDone); };
        },
        failed);
}

void BackendManager::StartDownload(std::string address,
                                   ReplyCallback<bool, std::optional<std::string>> onDone) {
    // The limit here applies to the compressed body as it is fetched; the inflated size has its
    // own limit below.
    http_.Get(std::move(address), kMaxReplayBytes,
              Tie(lifetime_, [this, onDone](platform::HttpResult result) {
                  if (!result.Succeeded()) {
                      log::Error("The replay could not be fetched: " + result.errorText);
                      if (listeners_.shell) listeners_.shell->ShowUnavailableReplay();
                      onDone(false, std::nullopt);
                      return;
                  }
                  try {
                      // A small compressed file can inflate to a very large one, so the output
                      // needs a separate bound. Damaged data throws and reaches the caller as a
                      // failure with no text.
                      const auto inflated = io::GzipDecompress(result.body, kMaxInflatedReplayBytes);
                      onDone(true, std::string(inflated.begin(), inflated.end()));
                  } catch (const std::exception& error) {
                      log::Error(std::string("The fetched replay is damaged: ") + error.what());
                      onDone(false, std::nullopt);
                  }
              }));
}

}  // namespace ombrel::backend
