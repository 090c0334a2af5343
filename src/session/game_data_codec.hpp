#pragma once
// GameData to and from the bytes of the save file. The file is one MS-NRBF graph whose root is a
// class object named "GameData"; the element classes are "Chapters", "PlayerBike", "PlayerGun",
// "Character" and "DateAndTime". Class names are compared as text with these and nothing else
// is ever made from a stream: the library name means nothing, unknown members are ignored (a
// newer build may add some), missing members keep their defaults (an older build lacked some).
#include <optional>
#include <string>
#include <string_view>

#include "session/game_data.hpp"

namespace patrol {

class GameDataCodec {
public:
    /// The library the record classes are said to live in.
    static constexpr const char* kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    /// Save files are a few kilobytes; anything beyond this is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    struct Decoded {
        std::optional<GameData> data;
        std::string error;  // why there is no data
        explicit operator bool() const { return data.has_value(); }
    };

    /// The stream for `data`: empty with the reason in `error` if it cannot be written.
    static std::string encode(const GameData& data, std::string* error = nullptr);
    /// The record in `bytes`, or the reason it is not a readable GameData.
    static Decoded decode(std::string_view bytes);
};

}  // namespace patrol
