#pragma once
// The profile panel: the player's name, the badges earned for kills, the rank those badges give
// and the progress towards the next rank. It asks for a name until one has been confirmed.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

/// One rank: its title and the points needed to hold it.
struct RankData {
    std::string rank;
    int points = 0;
};

class ProfileScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> p_Name;
    engine::Ref<engine::Text> gold;
    engine::Ref<engine::Text> silver;
    engine::Ref<engine::Text> brozen;
    engine::Ref<engine::Text> progress;
    engine::Ref<engine::Image> progressFiller;
    engine::Ref<engine::Text> rankText;
    /// The ranks in ascending order of points.
    std::vector<RankData> ranks;
    engine::Ref<engine::GameObject> getNamePanel;
    engine::Ref<engine::InputField> inputField;
    /// The text the input field reported last; none until it reports.
    std::optional<std::string> pName;

    void OpenNameChange();
    /// Leaves the name entry with the name as it was.
    void CloseNameChange();
    void GetName(const std::string& text);
    void SetName();
    void AddBadge(int index);
    void SetProfile();

    /// Points of a badge count: 100 a gold, 50 a silver, 10 a bronze.
    static int pointsFor(int gold, int silver, int bronze);

    void onEnable() override;

private:
    std::string storedName() const;
};

}  // namespace patrol
