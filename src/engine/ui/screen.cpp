#include "engine/ui/screen.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"

namespace ombrel::ui {

void Screen::Configure(const engine::Fields& fields) {
    file_ = fields.RequireText("layout");
    page_ = fields.Text("page");
    // Read while the scene is built, before the old scene goes: a broken layout then fails the
    // load, and the screen that asked for it is still there to say so.
    layout_ = Interface::Instance().Library().Load(file_);
}

Layout& Screen::GetLayout() {
    if (!layout_)
        throw LayoutError("a screen's layout is read when it wakes; '" + file_ + "' is not loaded yet");
    return *layout_;
}

void Screen::OnWake() {
    if (file_.empty()) throw LayoutError("the screen on '" + Object().Name() + "' names no layout file");
    interface_ = &Interface::Instance();
    if (!layout_) layout_ = interface_->Library().Load(file_);
    layout_->Root().SetActive(false);
    if (!page_.empty()) {
        Widget* host = interface_->Find(page_);
        if (!host) {
            throw LayoutError("the screen '" + file_ + "' is shown on the page '" + page_ +
                              "', which no screen has");
        }
        layout_->Root().ShowInside(host);
    }
    interface_->Add(layout_->Root());
}

void Screen::OnEnable() {
    if (layout_) layout_->Root().SetActive(true);
}

void Screen::OnDisable() {
    if (layout_) layout_->Root().SetActive(false);
}

void Screen::OnDestroy() {
    if (layout_ && interface_) interface_->Remove(layout_->Root());
}

}  // namespace ombrel::ui
