#pragma once
// Plain records the level controller is given by the scene: the level lists of each mode, the
// UI objects of the HUD, the result sounds and the vehicle textures.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "session/item_type.hpp"

namespace patrol {

/// One instruction page.
struct Instructions {
    std::string name;
    std::string discription;
    std::string keys = {};  ///< the text on the keyboard, when it names other controls
};

struct Level_Data {
    engine::Ref<engine::GameObject> LevelObject;  // root of the level's content
    engine::Ref<engine::Transform> SpawnPoint;
    engine::Ref<engine::GameObject> CutScene;
    float CutSceneTime = 0.0f;
    int Objective = 1;
    bool isTimeBased = false;
    float LevelTime = 0.0f;
    std::string Instruction;
};

struct Mode {
    std::vector<Level_Data> levelData;
};

/// The HUD objects of the level.
struct Game_Dialogues {
    engine::Ref<engine::GameObject> LevelComplete;
    engine::Ref<engine::GameObject> FinalComplete;
    engine::Ref<engine::GameObject> LevelFailed;
    engine::Ref<engine::GameObject> GameExit;
    engine::Ref<engine::GameObject> Instruction_Canves;
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> Timer;
    engine::Ref<engine::Text> Timer_Bar;
    engine::Ref<engine::Text> Instruction_Text;
    engine::Ref<engine::Text> Instruction_Name_Text;  // its parent is the page-name strip
    engine::Ref<engine::GameObject> skipBtn;
    engine::Ref<engine::Image> healthBar;
};

/// The level's result and countdown sounds.
struct SFX_Objects {
    engine::Ref<engine::AudioSource> FXAudioSource;
    engine::AudioClipPtr LevelCompleteSFX;
    engine::AudioClipPtr LevelFailedSFX;
    engine::Ref<engine::GameObject> CoundDownSFX;
};

/// The look of one vehicle: its shared material and the textures it can wear.
struct ItemData {
    engine::MaterialPtr itemMaterial;
    std::vector<engine::TexturePtr> itemTextures;
    std::vector<engine::SpriteRef> itemTextureSprite;
};

struct Items {
    ItemType itemType = ItemType::Bike;
    std::vector<ItemData> items;
};

}  // namespace patrol
