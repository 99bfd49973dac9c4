#pragma once
// A document the stores could not take. The store that raised it is unchanged; the message says
// which document and which field, for the error report.

#include <stdexcept>

namespace ombrel::data {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ombrel::data
