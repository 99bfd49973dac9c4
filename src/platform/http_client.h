#pragma once
// Replay files travel over plain HTTP(S) beside the game's connection. A transfer runs off the
// main thread; its result waits until Poll() hands it over on the main thread, never inside the
// call that started it. Transfers have a time-out and check certificates, and a download stops at
// a size cap so that a hostile address cannot fill memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::platform {

struct HttpResult {
    bool networkError = false;
    long status = 0;
    std::string errorText;  // never holds the address, which may carry an access grant
    std::vector<std::uint8_t> body;

    bool Succeeded() const { return !networkError && status >= 200 && status < 300; }
};

struct MultipartFile {
    std::string fieldName;
    std::string fileName;
    std::string contentType;
    std::vector<std::uint8_t> content;
};

class HttpClient {
public:
    using Completion = std::function<void(HttpResult)>;

    virtual ~HttpClient() = default;
    virtual void PostMultipart(std::string url, MultipartFile file, Completion done) = 0;
    virtual void Get(std::string url, std::size_t maxBytes, Completion done) = 0;
    virtual void Poll() = 0;
    // Forgets every completion uncalled; transfers still running finish into nothing.
    virtual void Shutdown() = 0;
};

struct HttpSettings {
    long connectTimeoutSeconds = 10;
    long transferTimeoutSeconds = 60;
};

// The libcurl client: one worker thread per transfer.
std::unique_ptr<HttpClient> MakeCurlHttpClient(HttpSettings settings = {});

}  // namespace ombrel::platform
