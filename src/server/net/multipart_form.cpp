/*
 * Finds one named part of a multipart form and returns its bytes as a view into the caller's body,
 * so the result is valid only as long as that body. FormFilePart takes the boundary from the
 * content type through Parameter, then steps from delimiter to delimiter and asks NamesField about
 * each part's headers until one matches. A break in the expected layout ends the walk with
 * nothing, even if a later part would have matched.
 */
#include "server/net/multipart_form.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ombrel::server::net {
namespace {

// A boundary is at most 70 characters by the form's rules; a longer one is no form of ours.
constexpr std::size_t kMaxBoundary = 70;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative values, which a plain
               // char can hold for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The value of `name=` among the ';'-separated parameters of a header value, unquoted.
std::optional<std::string_view> Parameter(std::string_view value, std::string_view name) {
    // In `form-data; name="replay"` the first ';' is at 9, the trimmed item is `name="replay"`
    // with '=' at 4, and dropping the quotes leaves `replay`. Text before the first ';' is never
    // taken as a parameter.
    std::size_t start = value.find(';');
    while (start != std::string_view::npos) {
        std::size_t end = value.find(';', start + 1);
        std::string_view item =
            Trim(value.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
        std::size_t equals = item.find('=');
        if (equals != std::string_view::npos && EqualsIgnoringCase(Trim(item.substr(0, equals)), name)) {
            std::string_view found = Trim(item.substr(equals + 1));
            if (found.size() >= 2 && found.front() == '"' && found.back() == '"')
                found = found.substr(1, found.size() - 2);
            return found;
        }
        start = end;
    }
    return std::nullopt;
}

// Whether the part's headers name `fieldName` in their Content-Disposition.
bool NamesField(std::string_view headers, std::string_view fieldName) {
    while (!headers.empty()) {
        std::size_t end = headers.find("\r\n");
        std::string_view line = headers.substr(0, end);
        // The rest is cut off before the checks below, so each `continue` moves on to the next
        // line.
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        if (!EqualsIgnoringCase(Trim(line.substr(0, colon)), "Content-Disposition")) continue;
        std::string_view value = line.substr(colon + 1);
        // The first Content-Disposition line decides. Without a `name` the optional is empty,
        // which compares unequal to any field name.
        return Parameter(value, "name") == fieldName;
    }
    return false;
}

}  // namespace

std::optional<std::string_view> FormFilePart(std::string_view contentType, std::string_view body,
                                             std::string_view fieldName) {
    std::string_view kind = Trim(contentType.substr(0, contentType.find(';')));
    if (!EqualsIgnoringCase(kind, "multipart/form-data")) return std::nullopt;
    auto boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > kMaxBoundary) return std::nullopt;

    const std::string opening = "--" + std::string(*boundary);
    // The line break before a boundary belongs to the delimiter, so it is not counted as the
    // part's content. With boundary `X`, the opening is `--X` and the delimiter has 5 characters.
    const std::string delimiter = "\r\n" + opening;
    // The first delimiter may follow a preamble, which is ignored.
    std::size_t at = body.substr(0, opening.size()) == opening ? 0 : body.find(delimiter);
    if (at == std::string_view::npos) return std::nullopt;
    at += at == 0 ? opening.size() : delimiter.size();
    while (true) {
        // After a delimiter comes "--" for the end of the form, or the line break of a new part.
        if (body.substr(at, 2) == "--") return std::nullopt;
        // `at` follows matched text and so is at most the body's size, where substr gives a short
        // or empty view instead of throwing; a cut-off body ends here.
        if (body.substr(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        std::size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        std::string_view headers = body.substr(at, headersEnd - at);
        std::size_t contentStart = headersEnd + 4;
        std::size_t contentEnd = body.find(delimiter, contentStart);
        if (contentEnd == std::string_view::npos) return std::nullopt;
        // A part with no content gives an empty view, which is still a found part and differs from
        // nullopt.
        if (NamesField(headers, fieldName)) return body.substr(contentStart, contentEnd - contentStart);
        at = contentEnd + delimiter.size();
    }
}

}  // namespace ombrel::server::net
