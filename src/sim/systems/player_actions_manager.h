#pragma once
// Commands, energy, drops and unit creation.

#include <string_view>

#include "sim/system_base.h"

namespace ombrel::sim {

class PlayerActionsManager final : public SystemBase {
public:
    std::string_view Name() const override { return "PlayerActionsManager"; }
    void Update(Frame& frame) override;
};

}  // namespace ombrel::sim
