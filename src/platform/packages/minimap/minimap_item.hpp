#pragma once
// A marker on the minimap for the object that carries it: an icon, a colour, and whether it is
// shown. A marker is drawn while it is shown, not removed, and its object is active; it leaves
// the map for good when removed, destroyed, or when its object is destroyed.
#include <string>

#include "platform/core/component.hpp"
#include "platform/math/color.hpp"

namespace engine {

class MinimapItem final : public Behaviour {
public:
    std::string icon = "marker";  ///< which sprite the map draws
    Color color = Color::white();
    float size = 1.0f;        ///< icon scale
    bool keepOnEdge = false;  ///< when out of the map's range, drawn on its border instead of hidden
    bool shownAtStart = true;

    /// Shows the icon again after hideItem.
    void showItem();
    void hideItem();
    /// Takes the icon off the map for good; show and hide no longer change anything.
    void removeItem();
    /// Removes the icon and destroys this component; with `withEffect` the map plays its
    /// vanishing effect where the icon was.
    void destroyItem(bool withEffect);

    bool isShown() const { return shown_ && !removed_; }
    bool isRemoved() const { return removed_; }
    /// Drawn at all: shown, not removed, and on an active object.
    bool isVisibleOnMap() const;

    void onCreate() override;
    void onDestroy() override;

private:
    bool shown_ = true;
    bool removed_ = false;
};

}  // namespace engine
