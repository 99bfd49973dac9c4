/*
 * Reads a request's attributes, throwing BadRequest when a value is missing or a number lies
 * outside its inclusive range, and makes uniform random draws.
 */
#include "server/request_context.h"

#include "server/request_error.h"

namespace ombrel::server {

std::int64_t RequestContext::Number(std::string_view name, std::int64_t min, std::int64_t max) const {
    auto value = request.Number(name);
    if (!value) throw BadRequest("the number " + std::string(name) + " is missing");
    if (*value < min || *value > max)
        throw BadRequest(std::string(name) + " must lie between " + std::to_string(min) + " and " +
                         std::to_string(max));
    return *value;
}

std::string RequestContext::Text(std::string_view name) const {
    auto value = request.Text(name);
    if (!value) throw BadRequest("the text " + std::string(name) + " is missing");
    return *value;
}

std::int64_t RequestContext::Draw(std::int64_t min, std::int64_t max) const {
    // uniform_int_distribution requires min <= max; here an empty or single-value range gives min
    // without touching the generator.
    if (max <= min) return min;
    return std::uniform_int_distribution<std::int64_t>(min, max)(random);
}

}  // namespace ombrel::server
