#include "platform/backends/desktop/interface_view.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace engine::desktop {

namespace {

// Text markup of the interface (<b>, <color=red>, ...) is not drawn: the text between shows plain.
std::string withoutMarkup(const std::string& text) {
    if (text.find('<') == std::string::npos) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            const std::string_view tag =
                std::string_view(text).substr(i + 1, close == std::string::npos ? 0 : close - i - 1);
            const bool known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/color" ||
                               tag.rfind("color=", 0) == 0;
            if (close != std::string::npos && known) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void visit(const GameObject& o, float alpha, float scale, std::vector<InterfaceItem>& out) {
    if (!o.activeInHierarchy()) return;
    // A control that cannot be pressed shows at 40 % (what is on it included).
    if (const auto* control = o.getComponent<Selectable>(); control != nullptr && !control->isInteractable())
        alpha *= 0.4f;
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
                out.push_back({InterfaceItem::Kind::Text, r, c, withoutMarkup(text->text),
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
