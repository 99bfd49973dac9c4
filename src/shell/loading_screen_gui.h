#pragma once
// The full-screen loading screen: a black veil, the game's title art, a bar with its percentage
// and one gameplay tip. It is shown while the game starts, while a battle loads and while the
// menus are rebuilt after a battle; whoever loads decides the percentages. There is one, made by
// the start scene and kept across scenes, reached through `Instance`.
//
// Showing completes a hide still under way, so a quick hide-and-show always ends shown at 0 %.
// A hide fades the content at once and the veil over 2 s; touches pass after 0.15 s, while the
// veil still fades.

#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"

#include <string>
#include <vector>

namespace ombrel::ui {
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class LoadingScreenGUI : public ui::Screen, public engine::Singleton<LoadingScreenGUI> {
public:
    static constexpr float kVeilFadeSeconds = 2.0f;
    static constexpr float kContentFadeSeconds = 0.15f;

    static LoadingScreenGUI& Instance();

    void SetActive(bool active);
    void SetLoadAmount(int load);
    void SetWaitText();

    int LoadAmount() const { return loadAmount_; }
    bool Showing() const { return showing_; }
    const std::string& CurrentTip() const { return tip_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void CompleteSlots();

    ui::Image* blackBg_ = nullptr;
    ui::Image* loadingBar_ = nullptr;
    ui::Label* loadingText_ = nullptr;
    ui::Label* loadingWaitText_ = nullptr;
    std::vector<ui::Widget*> canvasGroups_;
    std::vector<engine::Tween> tweens_;
    std::vector<std::string> tips_;
    std::string tip_;
    int loadAmount_ = 0;
    bool showing_ = true;
};

}  // namespace ombrel::shell
