#pragma once
// The holder of the saved record. The first scene holds one; it survives every scene load from
// then on, and a copy met in a later scene destroys itself. On creation it writes its own
// (editor-set) record as the save file if there is none yet, so every later load finds one.
#include <optional>

#include "platform/core/component.hpp"
#include "session/game_data.hpp"

namespace patrol {

class DataHandler : public engine::Behaviour {
public:
    /// The current in-memory record; replaced by every reload. Editor-set: the default record.
    std::optional<GameData> Data = GameData::defaultRecord();
    /// Templates for the chapter-list migration (editor-set).
    RecordList<Chapters> temp = GameData::defaultChapters();
    RecordList<PlayerBike> tempTrucks = GameData::defaultVehicles();
    RecordList<PlayerBike> tempHele = GameData::defaultVehicles();

    /// The registered holder; failing that, an active one found in the loaded scenes (which
    /// then becomes the registered one and survives scene loads); null when there is none.
    static DataHandler* Instance();

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace patrol
