#pragma once
// A fault of the server's storage that the server cannot work around: the data folder is held by
// another process, the database is damaged or of a newer schema. Nothing has been overwritten.

#include <stdexcept>

namespace ombrel::server::storage {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ombrel::server::storage
