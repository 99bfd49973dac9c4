/*
 * Hashes a device id with SHA-256 and makes random hexadecimal identifiers, both through OpenSSL;
 * either function throws when OpenSSL reports failure.
 */
#include "server/device_secret.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace ombrel::server {

std::vector<unsigned char> HashDeviceSecret(std::string_view deviceId) {
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(deviceId.data(), deviceId.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("the device secret could not be hashed");
    // The buffer starts at OpenSSL's largest digest size; this cuts it to the 32 bytes SHA-256
    // wrote.
    digest.resize(size);
    return digest;
}

std::string RandomId(std::string_view prefix, int hexDigits) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>((hexDigits + 1) / 2));
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for an identifier");
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string id(prefix);
    for (unsigned char byte : bytes) {
        id += kDigits[byte >> 4];
        id += kDigits[byte & 15];
    }
    // An odd count makes one digit too many: 5 digits take 3 bytes, which give 6, and the last is
    // cut.
    id.resize(prefix.size() + static_cast<std::size_t>(hexDigits));
    return id;
}

}  // namespace ombrel::server
