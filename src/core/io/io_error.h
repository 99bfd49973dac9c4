#pragma once
// Errors of reading and writing outside data. Documents and compressed files come from the
// network and from disk, so every fault in them is an ordinary, recoverable error that names
// what was wrong and where; callers keep what they had and take their error road.

#include <stdexcept>
#include <string>

namespace ombrel::io {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GzipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ombrel::io
