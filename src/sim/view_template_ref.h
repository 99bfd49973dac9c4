#pragma once
// The view template the client shows for an entity, by id; 0 = none. The simulation only carries
// it; the client's view updater reads it.

#include <cstdint>

#include <boost/describe.hpp>

#include "lockstep/bit_stream.h"

namespace ombrel::sim {

struct ViewTemplateRef {
    std::int32_t Id = 0;

    void Serialize(lockstep::BitStream& stream) { stream.Serialize(Id); }
    friend constexpr bool operator==(ViewTemplateRef, ViewTemplateRef) = default;
};
BOOST_DESCRIBE_STRUCT(ViewTemplateRef, (), (Id))

}  // namespace ombrel::sim
