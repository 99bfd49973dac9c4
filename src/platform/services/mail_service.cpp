#include "platform/services/mail_service.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace ombrel::platform::services {
namespace {

struct GlobalCurl {
    GlobalCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~GlobalCurl() { curl_global_cleanup(); }
};

void EnsureGlobalCurl() {
    static GlobalCurl global;
}

std::string Base64(const std::string& text) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(text[i]) << 16) |
                           (static_cast<unsigned char>(text[i + 1]) << 8) |
                           static_cast<unsigned char>(text[i + 2]);
        for (int shift : {18, 12, 6, 0})
            out += digits[(v >> shift) & 63];
    }
    if (i + 1 == text.size()) {
        const unsigned v = static_cast<unsigned char>(text[i]) << 16;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == text.size()) {
        const unsigned v =
            (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// The body with every line ending in CR LF; lone CRs and LFs count as line ends. The transfer
// itself doubles a leading dot, so a line of one dot cannot end the mail.
std::string BodyLines(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    if (out.empty() || out.substr(out.size() - 2) != "\r\n") out += "\r\n";
    return out;
}

std::string DateHeader(std::int64_t nowMs) {
    std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return text;
}

struct Upload {
    const std::string* text;
    std::size_t at = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->text->size() - upload->at;
    const std::size_t n = std::min(room, left);
    std::copy_n(upload->text->data() + upload->at, n, buffer);
    upload->at += n;
    return n;
}

}  // namespace

bool IsHeaderSafe(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

bool IsMailAddress(const std::string& text) {
    if (text.size() < 3 || text.size() > 254 || !IsHeaderSafe(text)) return false;
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= text.size() ||
        text.find('@', at + 1) != std::string::npos)
        return false;
    // Nothing that could close the address or open another in the envelope.
    return std::none_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' || c == ')' ||
               c == '\\';
    });
}

std::optional<MailAccount> ReadMailAccount(const std::filesystem::path& file, const std::string& defaultTo) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw std::runtime_error(file.string() + " is not a JSON object");
    auto text = [&](const char* key, bool required, const std::string& fallback) {
        auto it = doc.find(key);
        if (it == doc.end()) {
            if (required) throw std::runtime_error(file.string() + ": \"" + key + "\" is missing");
            return fallback;
        }
        if (!it->is_string()) throw std::runtime_error(file.string() + ": \"" + key + "\" is not a text");
        return it->get<std::string>();
    };
    MailAccount account;
    account.host = text("host", true, "");
    account.username = text("username", true, "");
    account.password = text("password", true, "");
    account.from = text("from", true, "");
    account.to = text("to", false, defaultTo);
    account.caFile = text("caFile", false, "");
    if (auto port = doc.find("port"); port != doc.end()) {
        if (!port->is_number_integer() || port->get<int>() < 1 || port->get<int>() > 65535)
            throw std::runtime_error(file.string() + ": \"port\" is not a port number");
        account.port = static_cast<std::uint16_t>(port->get<int>());
    }
    if (account.host.empty() || !IsHeaderSafe(account.host) || account.host.find('/') != std::string::npos)
        throw std::runtime_error(file.string() + ": \"host\" is not a host name");
    if (!IsMailAddress(account.from))
        throw std::runtime_error(file.string() + ": \"from\" is not an address");
    if (!IsMailAddress(account.to)) throw std::runtime_error(file.string() + ": \"to\" is not an address");
    return account;
}

std::string ComposeMail(const MailAccount& account, const SupportMail& mail, std::int64_t nowMs) {
    std::string text;
    text += "Date: " + DateHeader(nowMs) + "\r\n";
    text += "From: <" + account.from + ">\r\n";
    text += "To: <" + account.to + ">\r\n";
    text += "Reply-To: <" + mail.playerAddress + ">\r\n";
    text += "Subject: =?UTF-8?B?" + Base64(mail.topic) + "?=\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "\r\n";
    text +=
        BodyLines("Player: " + mail.playerId + "\nAddress: " + mail.playerAddress + "\n\n" + mail.message);
    return text;
}

MailResult MailService::SendNow(const SupportMail& mail) const {
    if (!account_) return {false, "no mail account is set up"};
    if (!IsMailAddress(mail.playerAddress)) return {false, "the player's address is not an address"};
    if (!IsHeaderSafe(mail.topic) || mail.topic.size() > 200)
        return {false, "the topic cannot stand in a header"};
    if (!IsHeaderSafe(mail.playerId)) return {false, "the player id cannot stand in the mail"};
    EnsureGlobalCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {false, "the mail transfer could not start"};
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string payload = ComposeMail(*account_, mail, now);
    Upload upload{&payload};
    const std::string url = "smtp://" + account_->host + ":" + std::to_string(account_->port);
    const std::string from = "<" + account_->from + ">";
    const std::string to = "<" + account_->to + ">";
    curl_slist* recipients = curl_slist_append(nullptr, to.c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> keep(recipients, curl_slist_free_all);
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!account_->caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, account_->caFile.c_str());
    curl_easy_setopt(h, CURLOPT_USERNAME, account_->username.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, account_->password.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(kTimeout.count()));
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) return {false, std::string("the mail was not sent: ") + curl_easy_strerror(code)};
    return {true, {}};
}

std::future<MailResult> MailService::Send(SupportMail mail) const {
    return std::async(std::launch::async,
                      [service = *this, mail = std::move(mail)] { return service.SendNow(mail); });
}

}  // namespace ombrel::platform::services
