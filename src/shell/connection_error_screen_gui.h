#pragma once
// The no-connection overlay. Every backend request registers here when it goes out and
// deregisters when any answer comes; only the latest request is timed. When it has waited 4 s
// the overlay shows a blinking no-signal icon (over the designed backdrop in the launcher and the
// menus, over a clear one in battle) until an answer arrives. It never cancels or retries.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"

#include <cstdint>
#include <optional>

#include <glm/vec4.hpp>

namespace ombrel::ui {
class Image;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class ConnectionErrorScreenGUI : public ui::Screen, public engine::Singleton<ConnectionErrorScreenGUI> {
public:
    static constexpr float errorReqsTime = 4.0f;

    struct ServerRequest {
        std::int32_t ID = 0;
        float RequestTime = 0;
    };

    void AddRequest(std::int32_t id);
    void RemoveRequest(std::int32_t id);
    void ShowErrorConnection(bool error, bool withBg);

    bool Showing() const { return showingError_; }
    const std::optional<ServerRequest>& Timed() const { return errorRequest_; }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Blink(bool withBg);

    ui::Image* noSignalBG_ = nullptr;
    ui::Widget* noSignalImage_ = nullptr;
    glm::vec4 startColor_{0.0f};
    std::optional<ServerRequest> errorRequest_;
    bool showingError_ = false;
    bool inService_ = false;
};

}  // namespace ombrel::shell
