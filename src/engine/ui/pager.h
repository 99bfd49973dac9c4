#pragma once
// The horizontal page snapper of the menus: its content's children are pages one viewport wide.
// A swipe that is quick enough turns one page in its direction; a slow drag settles on the nearest
// page. `onPageChangeBegin` is raised as a swipe begins, with the page it leaves, or by `GoToPage`
// with the page it heads for; `onPageChangeEnd` tells the page the move has settled on.
// `CurrentPage` changes on release (or at `GoToPage`), when the page to settle on is known.

#include "engine/ui/scroll_view.h"

namespace ombrel::ui {

class Pager : public ScrollView {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "pager";
    std::string_view Kind() const override { return kKind; }
    explicit Pager(std::string name = {});

    int CurrentPage() const { return current_; }
    int PageCount() const;
    void GoToPage(int page, bool animate = true);
    bool Settling() const { return settling_; }

    float swipeSpeed = 600.0f;      // canvas units per second that count as a flick
    float transitionSpeed = 12.0f;  // how quickly a released page glides home, per second

    CallbackList<int> onPageChangeBegin;
    CallbackList<int> onPageChangeEnd;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void Tick(float dt) override;

protected:
    void OnLayout() override;

private:
    float PageWidth() const;
    int NearestPage() const;
    void BeginMove(int page);

    int current_ = 0;
    int target_ = 0;
    int dragStartPage_ = 0;
    bool settling_ = false;
};

}  // namespace ombrel::ui
