#include "engine/ui/dropdown.h"

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

#include <algorithm>

namespace ombrel::ui {

Dropdown::Dropdown(std::string name) : Button(std::move(name)) {}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    if (IsOpen()) Open();
}

void Dropdown::SetValue(int value, bool notify) {
    if (options_.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = value != value_;
    value_ = value;
    if (changed && notify) onValueChanged.Invoke(value_);
}

Widget* Dropdown::ListContent() const {
    Widget* list = List();
    if (!list) return nullptr;
    Widget* content = list->Find("Content");
    return content ? content : list;
}

bool Dropdown::IsOpen() const {
    const Widget* list = List();
    return list && list->Active();
}

void Dropdown::Open() {
    Widget* list = List();
    Widget* content = ListContent();
    if (!list || !content || !makeItem) return;
    content->DestroyChildren();
    content->CollectDestroyed();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        std::unique_ptr<Widget> row = makeItem();
        if (auto* label = row->Find<Label>("Label")) label->SetText(options_[i]);
        if (Widget* mark = row->Find("Checkmark")) mark->SetActive(static_cast<int>(i) == value_);
        row->SetName("Item" + std::to_string(i));
        row->SetCatchesPointer(true);
        const int index = static_cast<int>(i);
        WidgetRef<Dropdown> self{this};
        row->Events().click.Add(Life(), [self, index](const PointerEvent&) {
            if (Dropdown* d = self.Get()) {
                d->SetValue(index);
                d->Close();
            }
        });
        content->Add(std::move(row));
    }
    list->sortOrder = listSortOrder;
    list->SetActive(true);
    PlaceList(*list);
    if (Canvas* canvas = OwningCanvas(); canvas && !blocker_) {
        // Catches taps anywhere outside the list, under it but over the rest of the screen.
        auto blocker = std::make_unique<Widget>("DropdownBlocker");
        blocker->rect.Stretch();
        blocker->sortOrder = listSortOrder - 1;
        blocker->SetCatchesPointer(true);
        WidgetRef<Dropdown> self{this};
        blocker->Events().click.Add(Life(), [self](const PointerEvent&) {
            if (Dropdown* d = self.Get()) d->Close();
        });
        blocker_ = &canvas->Add(std::move(blocker));
    }
}

void Dropdown::PlaceList(Widget& list) const {
    // Below the field as a rule; above it when the screen ends first and there is more room there.
    const float needed = list.PreferredSize().y + kListGap;
    const Rect field = CanvasBounds();
    const Canvas* canvas = OwningCanvas();
    const float roomAbove = canvas ? canvas->Extent().y - field.max.y : needed;
    const bool upward = field.min.y < needed && roomAbove > field.min.y;
    list.rect.anchorMin = {0.0f, upward ? 1.0f : 0.0f};
    list.rect.anchorMax = {1.0f, upward ? 1.0f : 0.0f};
    list.rect.pivot = {0.5f, upward ? 0.0f : 1.0f};
    list.rect.position = {0.0f, upward ? kListGap : -kListGap};
    list.rect.size.x = 0.0f;
}

void Dropdown::Close() {
    if (Widget* list = List()) list->SetActive(false);
    if (Widget* blocker = blocker_.Get()) blocker->Destroy();
    blocker_ = nullptr;
}

void Dropdown::OnClick(const PointerEvent& e) {
    if (!EffectiveInteractable()) return;
    Button::OnClick(e);
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void Dropdown::OnLayout() {
    if (auto* caption = Find<Label>("Label"); caption && !options_.empty()) {
        caption->SetText(options_[static_cast<std::size_t>(value_)]);
    }
}

}  // namespace ombrel::ui
