#pragma once
// Reading one file out of an HTTP multipart form ("multipart/form-data"), which is how the game
// posts a replay. Only what a form needs is read: the boundary named in the content type, each
// part's headers, and the part whose Content-Disposition names the wanted field. Anything that
// does not hold together (no boundary, a part without its closing delimiter, headers that never
// end) gives nothing rather than a guess.

#include <optional>
#include <string_view>

namespace ombrel::server::net {

// The bytes of the part named `fieldName`, as a view into `body`; nothing when the form is
// malformed or holds no such part.
std::optional<std::string_view> FormFilePart(std::string_view contentType, std::string_view body,
                                             std::string_view fieldName);

}  // namespace ombrel::server::net
