#include "platform/backends/desktop/interface_view.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace engine::desktop {

namespace {

void visit(const GameObject& o, float alpha, float scale, std::vector<InterfaceItem>& out) {
    if (!o.activeInHierarchy()) return;
    for (const CanvasGroup* group : o.getComponents<CanvasGroup>()) {
        if (group->isActiveAndEnabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0.0f) return;  // nothing below can show
    const RectTransform* rt = o.getComponent<RectTransform>();
    if (rt != nullptr) {
        const Rect r = rt->screenRect();
        if (const Image* image = o.getComponent<Image>(); image && image->isActiveAndEnabled()) {
            Rect shown = r;
            if (image->type == Image::Type::Filled) shown.width *= image->fillAmount();
            Color c = image->color;
            c.a *= alpha;
            if (c.a > 0.0f && shown.width > 0.0f && shown.height > 0.0f)
                out.push_back({InterfaceItem::Kind::Rectangle, shown, c, {}, 0.0f});
        }
        if (const Text* text = o.getComponent<Text>(); text && text->isActiveAndEnabled()) {
            Color c = text->color;
            c.a *= alpha;
            if (c.a > 0.0f && !text->text.empty() && text->fontSize > 0) {
                out.push_back({InterfaceItem::Kind::Text, r, c, text->text,
                               static_cast<float>(text->fontSize) * scale});
            }
        }
    }
    for (const Transform* child : o.transform().children()) visit(child->gameObject(), alpha, scale, out);
}

}  // namespace

std::vector<InterfaceItem> collectInterface(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<InterfaceItem> out;
    for (const Canvas* c : canvases) {
        // A canvas inside another is drawn as its own root in its own order, not twice.
        if (c->transform().parent() != nullptr &&
            c->transform().parent()->gameObject().getComponentInParent<Canvas>() != nullptr) {
            continue;
        }
        visit(c->gameObject(), 1.0f, c->scaleFactor, out);
    }
    return out;
}

}  // namespace engine::desktop
