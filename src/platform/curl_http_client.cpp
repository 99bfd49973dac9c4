/*
 * Sends each HTTP request through libcurl on a thread of its own and hands the results back on
 * whichever thread calls Poll(). A request carries its own copy of the address, settings and file,
 * so the mailbox is the only client state its worker shares. The worker fills a result and posts
 * it with its completion; Poll() takes the waiting batch and calls the completions. Shutdown()
 * closes the mailbox, after which finished transfers are dropped and their completions not called.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace ombrel::platform {
namespace {

struct GlobalCurl {
    GlobalCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~GlobalCurl() { curl_global_cleanup(); }
};

// The static is built once, by the first client, even when several threads make clients. It has to
// exist before a worker calls curl_easy_init, which would otherwise do the global set-up itself on
// whichever worker came first.
void EnsureGlobalCurl() {
    static GlobalCurl global;
}

// What finished transfers leave for the main thread; shared with the workers so that a client
// destroyed mid-transfer leaves them something harmless to write into.
struct Mailbox {
    std::mutex mutex;
    std::deque<std::pair<HttpClient::Completion, HttpResult>> done;
    bool closed = false;
};

// The body is not owned: it points into the worker's own HttpResult, which outlives the transfer.
struct Download {
    std::vector<std::uint8_t>* body;
    std::size_t maxBytes;
    bool overflowed = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* download = static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    // The whole chunk is checked before any of it is kept. With 10 bytes allowed and 8 held, a
    // chunk of 2 fits, while a chunk of 3 is refused and the body stays at 8.
    if (download->body->size() + bytes > download->maxBytes) {
        download->overflowed = true;
        return 0;  // stops the transfer
    }
    download->body->insert(download->body->end(), data, data + bytes);
    return bytes;
}

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpSettings settings)
        : settings_(settings), mailbox_(std::make_shared<Mailbox>()) {
        EnsureGlobalCurl();
    }
    ~CurlHttpClient() override {
        Shutdown();
        // Transfers still running are waited for, since destroying a joinable std::thread would
        // end the program.
        for (auto& worker : workers_)
            worker.join();
    }

    void PostMultipart(std::string url, MultipartFile file, Completion done) override {
        Start(
            [url = std::move(url), file = std::move(file), settings = settings_](CURL* curl,
                                                                                 HttpResult& result) {
                curl_mime* form = curl_mime_init(curl);
                curl_mimepart* part = curl_mime_addpart(form);
                curl_mime_name(part, file.fieldName.c_str());
                curl_mime_filename(part, file.fileName.c_str());
                curl_mime_type(part, file.contentType.c_str());
                curl_mime_data(part, reinterpret_cast<const char*>(file.content.data()), file.content.size());
                // The handle only points to the form, so the form is freed after Perform() has
                // returned.
                curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
                // The reply to an upload may hold at most 1 << 20 = 1,048,576 bytes.
                Download sink{&result.body, 1 << 20};
                Perform(curl, url, settings, sink, result);
                curl_mime_free(form);
            },
            std::move(done));
    }

    void Get(std::string url, std::size_t maxBytes, Completion done) override {
        Start(
            [url = std::move(url), maxBytes, settings = settings_](CURL* curl, HttpResult& result) {
                curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
                Download sink{&result.body, maxBytes};
                Perform(curl, url, settings, sink, result);
            },
            std::move(done));
    }

    void Poll() override {
        // The batch is swapped out under the lock and run without it, so a completion may itself
        // call Poll() or Shutdown() without locking the same mutex twice.
        std::deque<std::pair<Completion, HttpResult>> ready;
        {
            std::lock_guard lock(mailbox_->mutex);
            ready.swap(mailbox_->done);
        }
        for (auto& [done, result] : ready) {
            if (done) done(std::move(result));
        }
    }

    void Shutdown() override {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->closed = true;
        mailbox_->done.clear();
    }

private:
    template <class Body>
    void Start(Body body, Completion done) {
        workers_.emplace_back([mailbox = mailbox_, body = std::move(body), done = std::move(done)]() mutable {
            HttpResult result;
            if (CURL* curl = curl_easy_init()) {
                body(curl, result);
                curl_easy_cleanup(curl);
            } else {
                result.networkError = true;
                result.errorText = "the HTTP client could not start";
            }
            // Locked only after the transfer, so a slow server does not hold up Poll(). Checking
            // `closed` under the lock Shutdown() uses means a result is either queued before the
            // clearing or dropped.
            std::lock_guard lock(mailbox->mutex);
            if (!mailbox->closed) mailbox->done.emplace_back(std::move(done), std::move(result));
        });
    }

    static void Perform(CURL* curl, const std::string& url, const HttpSettings& settings, Download& sink,
                        HttpResult& result) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed; its own 3xx status becomes the result.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.transferTimeoutSeconds);
        // Without this curl may use signals to time out name lookups, which does not work with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        // Tested before the curl code, because a refused chunk also makes curl report a write
        // error, whose generic text would hide the real cause.
        if (sink.overflowed) {
            result.networkError = true;
            result.errorText = "the file is larger than allowed";
        } else if (code != CURLE_OK) {
            result.networkError = true;
            // curl's own text can quote the address; the code's generic text cannot.
            result.errorText = curl_easy_strerror(code);
        } else if (!result.Succeeded()) {
            result.errorText = "HTTP status " + std::to_string(result.status);
        }
    }

    HttpSettings settings_;
    std::shared_ptr<Mailbox> mailbox_;
    std::vector<std::thread> workers_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(HttpSettings settings) {
    return std::make_unique<CurlHttpClient>(settings);
}

}  // namespace ombrel::platform
