#!/usr/bin/env bash
# Plays a few moments of the game in a window under Xvfb, each ending in a screenshot kept in
# SHOTS (the build folder's "screenshots"), and checks that each picture shows what it should:
# the bike's wheels and the lane markings where they belong, the water's blue, the result panels'
# cards, titles and lines, the coins on the HUD, the officer's gun, the jeep (also in a garage
# paint), the helicopter, the police dog and the endless patrol's briefing.
# To add a picture: a script in tests/desktop/look/ and one `shot` line below.
# Without xvfb-run the test is skipped (exit 77), unless PC_REQUIRE_XVFB=1 asks for it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
check=${LOOK_CHECK:?set LOOK_CHECK to the look_check program}
shots=${SHOTS:?set SHOTS to the folder for the screenshots}
. "$here/xvfb_common.sh"
xvfb_require "the screenshot test"
mkdir -p "$shots"
xvfb_workdir

# A copy of the content whose timed level runs out in three seconds, for the failure panel.
content="$work/content"
cp -r "$here/../../content" "$content"
sed -i 's/"timeLimit": 60,/"timeLimit": 3,/' "$content/levels/mode1.json"
# And a jeep level of one step that sends up the gang's helicopter, for its picture.
printf '{"mode": 5, "levels": [{"name": "Air Cover", "spawn": {"position": [0, 0, 0]}, "steps": [{"kind": "stop", "pages": [{"name": "Air cover", "text": "Their helicopter is up."}], "cars": [{"route": [[5, 0, 60], [5, 0, 200]], "speed": 8}], "distance": 12, "helicopter": {"position": [0, 30, 80], "height": 14, "distance": 30}}]}]}\n' >"$content/levels/mode5.json"

failed=0
# shot NAME "FLAGS" CHECK...: plays look/NAME.script with FLAGS, then checks look_NAME.png.
# With SHOT_SCRIPT=OTHER it plays look/OTHER.script, which writes look_OTHER.png, kept as
# look_NAME.png (one script for several pictures).
shot() {
    local name=$1 flags=$2 script=${SHOT_SCRIPT:-$1}
    shift 2
    # The light follows the calendar clock: a picture that names no time is taken at noon.
    case " $flags " in *" --clock "*) ;; *) flags="--clock 2026-06-15T12:00:00 $flags" ;; esac
    local dir="$work/$name"
    mkdir -p "$dir/data"
    # A picture of what the garage chose starts from the preferences it left (look/NAME.prefs.json).
    if [ -f "$here/look/$name.prefs.json" ]; then cp "$here/look/$name.prefs.json" "$dir/data/prefs.json"; fi
    # shellcheck disable=SC2086
    (cd "$dir" && xvfb_game "$exe" --data-dir "$dir/data" $flags \
        --script "$here/look/$script.script" >out.log 2>&1)
    local status=$?
    [ "$script" = "$name" ] || mv -f "$dir/look_$script.png" "$dir/look_$name.png" 2>/dev/null
    if [ "$status" != 0 ] || [ ! -s "$dir/look_$name.png" ]; then
        echo "FAIL: $name: the game exited with $status or wrote no picture"
        tail -n 30 "$dir/out.log" | sed 's/^/    /'
        failed=1
        return
    fi
    if grep -q "could not be loaded" "$dir/out.log"; then
        echo "FAIL: $name: a model or sprite of the content did not load"
        grep "could not be loaded" "$dir/out.log" | sed 's/^/    /'
        failed=1
    fi
    cp "$dir/look_$name.png" "$shots/"
    if ! "$check" "$dir/look_$name.png" 1280 720 "$@"; then
        echo "FAIL: $name: the picture is not what it should be (kept in $shots/look_$name.png)"
        failed=1
        return
    fi
    echo "ok: $name ($shots/look_$name.png)"
}

# Regions are fractions of the picture from its top-left corner.
hud="health:0.03,0.03,0.24,0.07:hue=100-150:0.5"
shot bike_riding "--scene 2 --mode 1 --level 1" 3000 \
    "sky:0.3,0.0,0.45,0.08:hue=195-225:0.3" \
    "road:0.3,0.75,0.7,0.98:near=3A3D42/40:0.4" \
    "lane-markings:0.15,0.35,0.85,0.65:near=E8E8E8/45:0.002" \
    "bike-wheels:0.46,0.55,0.54,0.72:near=202226/30:0.04" \
    "bike-livery:0.46,0.4,0.54,0.6:hue=210-230:0.1" "$hud"
# The boat camera stands back: the boat sits whole in the middle with water below and round it,
# and the water ahead shows over its console.
shot boat_level "--scene 2 --mode 2 --level 1" 3000 \
    "water:0.0,0.65,1.0,1.0:hue=190-215:0.5" \
    "water-below-the-boat:0.3,0.9,0.7,1.0:hue=190-215:0.4" \
    "water-ahead:0.35,0.32,0.65,0.46:hue=190-215:0.85" "$hud"
# Boat level 2's smugglers on their jetty: the boat let in against it, the officer off the bow
# and on its planks, water round it.
shot boat_jetty "--scene 2 --mode 2 --level 2" 2000 \
    "jetty-deck:0.05,0.55,0.45,0.9:near=8A6A48/45:0.3" \
    "officer-on-it:0.46,0.55,0.54,0.75:hue=215-235:0.05" \
    "water-round-it:0.0,0.38,0.35,0.5:hue=190-215:0.5" "$hud"
shot city_car "--scene 2 --mode 1 --level 1" 3000 \
    "road:0.2,0.8,0.8,1.0:near=3A3D42/45:0.2" "$hud"
shot level_complete "--scene 2 --mode 1 --level 1 --analytics-ready" 1500 \
    "card:0.35,0.35,0.65,0.6:near=101820/30:0.4" \
    "title:0.25,0.12,0.75,0.3:hue=40-55:0.02" \
    "main-button:0.3,0.6,0.7,0.8:near=1E4FA0/40:0.05"
shot level_failed "--scene 2 --mode 1 --level 3 --content-dir $content" 1500 \
    "card:0.35,0.35,0.65,0.6:near=101820/30:0.4" \
    "title:0.25,0.12,0.75,0.3:hue=350-12:0.02"
# The introduction's street, the menus' backdrop: the buildings' shadows end in a soft ramp of
# shades between the shadowed and the sunlit asphalt (a hard-edged map leaves none: its edges
# step in saw teeth), and the sunlit lane beside them is clean of shadow specks.
# A level's intro cut-scene: the man the gang car ran down lies in the road behind it, under a
# clear sky, with the page as a caption strip along the bottom.
shot intro_cut_scene "--scene 2 --mode 1 --level 2" 2000 \
    "gang-car:0.1,0.55,0.35,0.7:near=1A1A1E/25:0.3" \
    "man-down:0.41,0.55,0.48,0.6:hue=15-40:0.05" \
    "road:0.45,0.6,0.8,0.72:near=3A3D42/30:0.4" \
    "caption-strip:0.15,0.8,0.5,0.95:near=171D25/20:0.6"
shot intro_backdrop "" 1000 \
    "shadow-edge-ramp:0.22,0.45,0.45,0.8:near=2A2D34/13:0.01" \
    "sunlit-lane:0.70,0.62,0.76,0.72:near=43464E/6:0.9"
shot pause "--scene 2 --mode 1 --level 1" 1500 \
    "card:0.35,0.25,0.65,0.75:near=101820/40:0.2" \
    "resume-button:0.35,0.25,0.65,0.45:near=1E4FA0/40:0.1"

# --- Menus: the K9 countdown's red, the paint panel's outlines and prices, the settings' scale ---
shot menu_modes "--scene 1" 1000 \
    "k9-countdown:0.755,0.445,0.83,0.478:hue=345-15:0.05"
shot garage_paint "--scene 1" 1000 \
    "night-black-outline:0.85,0.37,0.962,0.43:near=D9D4CC/40:0.05" \
    "paint-price-coin:0.845,0.466,0.965,0.492:near=F2B705/60:0.03" \
    "paint-in-use-frame:0.69,0.355,0.83,0.505:hue=40-55:0.03"
# Turned a quarter round by a swipe: the bike's red tail lamp, on its right before, now on the left.
shot garage_swipe "--scene 1" 1000 \
    "tail-lamp-left:0.43,0.475,0.47,0.505:hue=340-360:0.05"
# The endless patrol's briefing on its card: the words at button size, the main-action button,
# the Lights symbol on the checklist's siren line (grey under the card's dim, which covers the
# whole HUD while the card is up).
shot endless_briefing "--scene 2 --mode 4 --level 2" 1000 \
    "card:0.36,0.22,0.64,0.40:near=1B2530/25:0.5" \
    "briefing-words:0.29,0.42,0.71,0.50:near=FFFFFF/40:0.05" \
    "on-my-way:0.40,0.66,0.60,0.74:hue=210-230:0.4" \
    "lights-icon:0.065,0.21,0.095,0.26:near=8E9092/30:0.05"
shot settings "--scene 1" 1000 \
    "touch-default-mark:0.612,0.675,0.626,0.725:near=F4F6F8/30:0.2"

# --- The HUD's coins, the result panels' lines, on foot with the gun, jeep, heli and dog ------
# recheck NAME CHECK...: more checks on a picture an earlier shot kept.
recheck() {
    local name=$1
    shift
    [ -s "$shots/look_$name.png" ] || return 0  # its shot has failed already
    if ! "$check" "$shots/look_$name.png" 1280 720 1 "$@"; then
        echo "FAIL: $name: the picture lacks what it should show (kept in $shots/look_$name.png)"
        failed=1
    fi
}
hud_and_vehicle_shots() {
    local coins="hud-coins:0.57,0.02,0.69,0.09:hue=40-55:0.05"
    recheck level_complete "$coins" \
        "coins-won-icon:0.40,0.33,0.45,0.40:hue=40-55:0.2" \
        "coins-won-figure:0.45,0.33,0.55,0.40:near=F2B705/40:0.05" \
        "time-taken:0.44,0.45,0.56,0.51:near=FFFFFF/30:0.05"
    recheck level_failed "$coins" "reason:0.42,0.33,0.58,0.40:near=FFFFFF/30:0.05"
    # The pistol is a few near-black pixels in the raised hand, right of the officer's head.
    shot on_foot_gun "--scene 2 --mode 1 --level 2" 1000 \
        "officer:0.46,0.55,0.54,0.75:hue=215-235:0.05" \
        "gun-in-hand:0.53,0.55,0.58,0.62:near=080A0C/8:0.01" \
        "fire-button:0.74,0.74,0.84,0.81:hue=210-230:0.3" "$coins"
    # Aiming on foot: the view narrowed to the pistol's aiming field of view, the officer large.
    shot aimed_fov "--scene 2 --mode 1 --level 2" 1000 \
        "officer:0.44,0.55,0.56,0.8:hue=215-235:0.05"
    # The police dog at the top of its pounce, reared up with its forelegs out.
    shot dog_pounce "--scene 2 --mode 3 --level 1" 1000 \
        "reared-dog:0.46,0.4,0.54,0.72:near=C07848/50:0.05"
    # The first gunman of bike level 2 shot and lying on his back, his mates aiming beside him.
    shot gunman_fall "--scene 2 --mode 1 --level 1 --analytics-ready" 1000 \
        "gang-shirts:0.4,0.35,0.75,0.6:near=7A1E2B/45:0.002"
    # A second into the shots at the gang: no white puffs over the street where they stand.
    shot gunfight "--scene 2 --mode 1 --level 2" 1000 \
        "no-white-puffs:0.35,0.15,0.65,0.44:near=F0F0F0/30:<0.01" "$coins"
    shot jeep_level "--scene 2 --mode 5 --level 1" 2000 \
        "jeep-livery:0.42,0.40,0.58,0.65:hue=210-230:0.2" \
        "spare-wheel:0.48,0.55,0.52,0.64:near=1E1F23/25:0.4" \
        "roof-lamps:0.45,0.36,0.55,0.40:hue=350-10:0.05" "$hud"
    # The jeep in the red its garage paint gives it: red where the livery was blue.
    shot jeep_painted "--scene 2 --mode 5 --level 1" 2000 \
        "jeep-paint:0.42,0.40,0.58,0.65:hue=345-10:0.2" \
        "no-police-blue:0.42,0.40,0.58,0.65:near=1E4FA0/30:<0.05"
    # The script checks the height; the picture, the blue helicopter against the city.
    shot heli_level "--scene 2 --mode 6 --level 1" 2000 \
        "heli-body:0.46,0.40,0.54,0.52:hue=210-230:0.2" \
        "sky:0.3,0.0,0.45,0.08:hue=195-225:0.3" "$hud"
    # Flying up the street into the first ring, hung 30 m over it: its yellow rim round the
    # helicopter.
    shot heli_ring "--scene 2 --mode 6 --level 2" 2000 \
        "ring-rim:0.33,0.0,0.67,0.6:near=FFD23F/70:0.02" \
        "heli-body:0.46,0.40,0.54,0.52:hue=210-230:0.1" "$hud"
    # Bike level 8: the robbers' black gang car fleeing up the street's right lane ahead of the
    # bike, the red of its health bar over its roof.
    shot gang_car_chase "--scene 2 --mode 1 --level 8" 1000 \
        "gang-car:0.59,0.33,0.68,0.41:near=0C0C0E/14:0.15" \
        "health-bar:0.61,0.27,0.66,0.30:hue=345-15:0.03" "$hud"
    # The gang's helicopter holding over the street, looked up at from it: its black airframe
    # (the police one reads blue there) under the rotor's blades.
    shot gang_helicopter "--scene 2 --mode 5 --level 1 --content-dir $content" 1000 \
        "gang-paint:0.48,0.44,0.52,0.49:near=26272B/22:0.12" \
        "rotor:0.44,0.415,0.56,0.43:near=141414/40:0.05" "$hud"
    # Half way up free mode's ladder: its steel rails up the wall, the officer's arms raised to
    # the rungs beside his head.
    shot ladder_climb "--scene 2 --mode 4 --level 1" 1000 \
        "ladder-rails:0.46,0.0,0.54,0.3:near=A07010/60:0.1" \
        "arms-raised-beside-the-head:0.455,0.52,0.48,0.6:hue=215-235:0.15" "$hud"
    # Free mode's drone flown up the street, seen from its camera close behind: its blue body
    # in the middle of the picture.
    shot drone_flight "--scene 2 --mode 4 --level 1" 1000 \
        "drone-body:0.48,0.43,0.52,0.47:hue=215-235:0.2" "$hud"
    # The police dog stands on the island on its four legs, its dark saddle above them.
    shot dog_level "--scene 2 --mode 3 --level 1" 300 \
        "dog-legs:0.485,0.60,0.515,0.65:near=5D4125/20:0.1" \
        "dog-saddle:0.485,0.53,0.515,0.56:near=2C2622/20:0.3" "$hud"
}
hud_and_vehicle_shots

# Each of the five officers on the bike, chosen as the garage leaves him in the preferences:
# the blue jacket of every one, and only the second wears the white helmet.
officers_on_the_bike() {
    local n helmet
    for n in 1 2 3 4 5; do
        mkdir -p "$work/officer_$n/data"
        printf '{"entries":[{"int":%d,"key":"lastCop"}],"format":"PatrolCity preferences","version":1}\n' \
            "$n" >"$work/officer_$n/data/prefs.json"
        helmet="white-helmet:0.49,0.37,0.51,0.41:near=F4F6F8/40:<0.05"
        [ "$n" = 2 ] && helmet="white-helmet:0.49,0.37,0.51,0.41:near=F4F6F8/40:0.2"
        SHOT_SCRIPT=officer_on_bike shot "officer_$n" "--scene 2 --mode 1 --level 1" 1500 \
            "jacket:0.47,0.43,0.53,0.52:hue=215-235:0.3" "$helmet"
    done
}
officers_on_the_bike
# Night: lit windows (warm bright pixels) on the façades and a dark sky at 23:00; the day's
# picture of the same street has none of them.
night_and_day() {
    local windows="0.0,0.05,0.45,0.45:near=F2D98A/40"
    shot night_street "--scene 2 --mode 1 --level 1 --clock 2026-01-31T23:00:00" 2000 \
        "lit-windows:$windows:0.01" \
        "dark-sky:0.38,0.0,0.47,0.06:near=0C1428/30:0.3" "$hud"
    # The bike's headlight lays its pool on the dark road ahead; the road beside it stays dark.
    shot night_headlight "--scene 2 --mode 1 --level 1 --clock 2026-01-31T23:00:00" 2000 \
        "lit-road-ahead:0.38,0.41,0.47,0.49:bright=70:0.5" \
        "dark-road-beside:0.78,0.42,0.95,0.5:bright=70:<0.05" "$hud"
    # The police lights wash the road round the jeep; the Lights button puts them out.
    shot night_lights "--scene 2 --mode 5 --level 1 --clock 2026-01-31T23:00:00" 2000 \
        "lamps-on-the-road:0.22,0.58,0.38,0.72:bright=55:0.3" "$hud"
    shot night_lights_off "--scene 2 --mode 5 --level 1 --clock 2026-01-31T23:00:00" 2000 \
        "dark-road:0.22,0.58,0.38,0.72:bright=55:<0.05" "$hud"
    if ! "$check" "$shots/look_bike_riding.png" 1280 720 0 "lit-windows:$windows:<0.002" \
        "dark-sky:0.38,0.0,0.47,0.06:near=0C1428/30:<0.01"; then
        echo "FAIL: bike_riding: the day's picture has lit windows or a night sky"
        failed=1
    fi
}
night_and_day

[ "$failed" = 0 ] || exit 1
echo "ok: screenshots in $shots"
