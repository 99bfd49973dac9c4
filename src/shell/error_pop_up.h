#pragma once
// The blocking error pop-up of the whole game: a title, a text, one action button and, when asked,
// a support row with the mail and community links. The start-up chain, the backend client's error
// report and time-out and the match launcher's failures show it; there is one, made by the start
// scene and kept across scenes.
//
// Actions accumulate until the pop-up is hidden: one press hides it and then runs, in order, the
// action of every show since the last hide. The press works on its own copy of that list, so an
// action that shows the pop-up again starts a fresh list instead of changing the one being run.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"

#include <functional>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class ErrorPopUp : public ui::Screen, public engine::Singleton<ErrorPopUp> {
public:
    using Action = std::function<void()>;

    static ErrorPopUp& Instance();

    void ShowPopUp(const std::string& titleText, const std::string& errorText, const std::string& buttonText,
                   Action buttonCallback, bool enableSupport);
    void HidePopUp();
    void SetPlayerId(const std::string& id);

    bool Shown() const;
    bool SupportShown() const;
    std::string Title() const;
    std::string Text() const;
    // The support mail's link as it would be opened.
    std::string SupportMailSubject() const;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void Press();
    void OpenSupportMail();
    void OpenCommunity();

    ui::Widget* popUp_ = nullptr;
    ui::Label* titleText_ = nullptr;
    ui::Label* errorText_ = nullptr;
    ui::Label* buttonText_ = nullptr;
    ui::Label* id_ = nullptr;
    ui::Button* errorButton_ = nullptr;
    ui::Button* emailButton_ = nullptr;
    ui::Button* discordButton_ = nullptr;
    ui::Widget* errorLayout_ = nullptr;
    std::vector<Action> actions_;
};

}  // namespace ombrel::shell
