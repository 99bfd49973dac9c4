#include "platform/services/link_opener.h"

#include "core/log.h"

#include <SDL2/SDL_misc.h>

#include <algorithm>

namespace ombrel::platform::services {
namespace {

bool Plain(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' ||
               c == '\\';
    });
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsOpenableLink(std::string_view link, LinkKind kind) {
    if (link.empty() || link.size() > 2048 || !Plain(link)) return false;
    if (kind == LinkKind::Mail) {
        if (!StartsWith(link, "mailto:")) return false;
        std::string_view address = link.substr(7);
        address = address.substr(0, address.find('?'));
        const auto at = address.find('@');
        return at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
               address.find('@', at + 1) == std::string_view::npos;
    }
    std::string_view rest;
    if (StartsWith(link, "https://")) {
        rest = link.substr(8);
    } else if (StartsWith(link, "http://")) {
        rest = link.substr(7);
    } else {
        return false;
    }
    const auto hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.find('@') == std::string_view::npos;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

LinkOpener::LinkOpener(Handler handler) : handler_(std::move(handler)) {
    if (!handler_) {
        handler_ = [](const std::string& link) { return SDL_OpenURL(link.c_str()) == 0; };
    }
}

bool LinkOpener::OpenWeb(std::string_view link) {
    if (!IsOpenableLink(link, LinkKind::Web)) {
        log::Warning("Refused to open a link that is not a web address");
        return false;
    }
    return Open(std::string(link));
}

bool LinkOpener::OpenMail(std::string_view address, std::string_view subject) {
    std::string link = "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject);
    if (!IsOpenableLink(link, LinkKind::Mail)) {
        log::Warning("Refused to open a mail link without a plain address");
        return false;
    }
    return Open(std::move(link));
}

bool LinkOpener::Open(std::string link) {
    opened_.push_back(link);
    return handler_(link);
}

}  // namespace ombrel::platform::services
