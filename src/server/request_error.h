#pragma once
// How a handler says no. The service turns the error into the reply's error document and rolls
// the request's transaction back, so a refused request changes nothing.

#include "protocol/envelope.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrel::server {

class RequestError : public std::runtime_error {
public:
    RequestError(std::string_view code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    std::string_view Code() const { return code_; }

private:
    std::string_view code_;
};

// The request is malformed: an attribute missing, of the wrong kind or out of range.
inline RequestError BadRequest(const std::string& message) {
    return RequestError(protocol::wire::error_code::kBadRequest, message);
}
// The request is well formed but a rule refuses it: price, right, state or once-only.
inline RequestError Refused(const std::string& message) {
    return RequestError(protocol::wire::error_code::kRefused, message);
}

}  // namespace ombrel::server
