#include "scenes/prefabs/save_problem_prefab.hpp"

#include "menus/save_problem_dialog.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"

namespace patrol::prefab {

engine::GameObject& saveProblemDialog(engine::Scene& s) {
    auto& canvas = s.createObject("SaveProblem");
    canvas.addComponent<engine::Canvas>().sortingOrder = 50;
    auto& view = canvas.addComponent<SaveProblemDialog>();
    auto& dialog = menuPanel(s, "Dialog", canvas, false);
    auto& box = menuBox(s, "Box", dialog, {0, 0}, {1500, 760});
    menuText(s, "Title", box, {0, 290}, "Your progress", 64);
    view.message = &menuText(s, "Message", box, {0, 40}, "", 32, {1400, 360});
    menuButton(s, "OK", box, {0, -280}, "OK", ButtonRole::Main,
               on(view, [](SaveProblemDialog& d) { d.Close(); }));
    view.dialog = &dialog;
    return canvas;
}

engine::GameObject& saveProblemBanner(engine::Scene& s) {
    // A canvas of its own, above the result panels and the other overlays of a level (below
    // the dialogue that explains it): the save that fails is most often the one a victory makes,
    // while its panel is up.
    auto& holder = s.createObject("SaveProblemBanner");
    auto& canvas = holder.addComponent<engine::Canvas>();
    canvas.sortingOrder = kSaveProblemBannerOrder;
    canvas.padNavigation = false;
    auto& view = holder.addComponent<SaveProblemBanner>();
    auto& banner = uiRect(s, "Banner", holder, {0, 380}, {900, 60});
    banner.addComponent<engine::Image>().color = {colours::kDanger.r, colours::kDanger.g, colours::kDanger.b,
                                                  0.85f};
    banner.getComponent<engine::Image>()->raycastTarget = false;
    menuText(s, "Text", banner, {0, 0}, SaveProblemBanner::kText, 32, {880, 56});
    banner.setActive(false);
    view.banner = &banner;
    return holder;
}

}  // namespace patrol::prefab
