#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) from the few sources each needs,
# without the rest of the project, and runs each for SECONDS seconds over its seed corpus (the
# committed seeds stay as they are; new inputs go to the build folder). Exits non-zero when a
# fuzzer finds a crash, a leak, a hang or a runaway allocation, after a line naming the input,
# which is kept in build-fuzz/artifacts/TARGET/; each target's output is in build-fuzz/logs/.
#   bash tools/fuzz/run.sh 60                 every target, a minute each
#   bash tools/fuzz/run.sh 600 gltf_model     one target
#   bash tools/fuzz/run.sh -j 4 30            every target for half a minute, four at a time
#                                             (what CI does, with -j as many as its cores)
#   bash tools/fuzz/run.sh regress            every target over its committed corpus once, no
#                                             fuzzing: the same inputs every run (CI does this
#                                             first)
#   PC_FUZZ_COVERAGE=1 bash tools/fuzz/run.sh 0 prefs_file
#                                             the lines of the loader's own files that the
#                                             committed corpus covers (no fuzzing)
# A target is built again only when a file under src/ or tools/fuzz/ (its corpus aside) is newer
# than it.
# The navigation target compiles Detour from its Debian source package when that is unpacked in
# build-fuzz/detour-src (apt-get source recastnavigation), so that AddressSanitizer watches
# Detour's reads of the tiles too; without it, the installed library is linked.
set -euo pipefail
jobs=1
if [ "${1:-}" = -j ]; then
    jobs=${2:?-j needs a count}
    shift 2
fi
seconds=${1:-60}
shift || true
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=${PC_FUZZ_BUILD:-$repo/build-fuzz}
src="$repo/src"
targets=("$@")
all=(nrbf_reader gltf_model sound_file content_tables prefs_file script_parser nav_cache)
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
detour=$(ls -d "$out"/detour-src/recastnavigation-*/Detour 2>/dev/null | head -1 || true)

sources() {
    case $1 in
        nrbf_reader) echo "$src"/platform/storage/nrbf/*.cpp "$src/session/game_data.cpp" \
            "$src/session/game_data_codec.cpp" ;;
        gltf_model) echo "$src/platform/render/gltf_reader.cpp" "$src/platform/render/gltf_preflight.cpp" \
            "$src/platform/render/model.cpp" "$src/platform/storage/regular_file.cpp" \
            "$src"/platform/math/*.cpp ;;
        sound_file) echo "$src/platform/audio/sound_file.cpp" "$src/platform/audio/wav_recorder.cpp" \
            "$src/platform/storage/regular_file.cpp" "$src/platform/storage/atomic_file.cpp" \
            "$src/platform/core/log.cpp" ;;
        content_tables) echo "$src"/platform/content/*.cpp "$src/platform/storage/regular_file.cpp" \
            "$src/platform/storage/atomic_file.cpp" "$src/content/level_table.cpp" "$src/content/gun_table.cpp" \
            "$src/content/shop_table.cpp" "$src/platform/packages/weaponkit/kit_gun.cpp" \
            "$src/platform/app/app_settings.cpp" "$src/platform/app/application.cpp" \
            "$src/platform/audio/clip_table.cpp" "$src"/platform/math/*.cpp ;;
        prefs_file) echo "$src/platform/storage/preference_file.cpp" "$src/platform/content/printable_text.cpp" ;;
        script_parser) echo "$src/main/script.cpp" "$src/main/script_line.cpp" "$src/main/script_commands.cpp" \
            "$src/platform/app/calendar_clock.cpp" "$src/platform/input/input.cpp" \
            "$src/platform/storage/atomic_file.cpp" "$src/platform/storage/regular_file.cpp" ;;
        nav_cache) echo "$src/platform/navigation/nav_mesh.cpp" "$src/platform/navigation/nav_tile_check.cpp" \
            "$src/platform/navigation/detail/nav_ray_walk.cpp" \
            "$src/platform/navigation/nav_tile_builder.cpp" "$src/platform/navigation/nav_mesh_source.cpp" \
            "$src/platform/core/log.cpp" "$src"/platform/math/*.cpp ;;
        *) echo "unknown fuzz target $1" >&2; exit 2 ;;
    esac
}
libraries() {
    case $1 in
        gltf_model) echo "-ltinygltf -lmeshoptimizer" ;;
        sound_file) echo "$out/stb_vorbis.o" ;;
        nav_cache) if [ -n "$detour" ] && [ -z "${PC_FUZZ_COVERAGE:-}" ]; then
                echo "-I$detour/Include -I/usr/include/recastnavigation $out/detour/*.o -lRecast"
            else echo "-I/usr/include/recastnavigation -lDetour -lRecast"; fi ;;
    esac
}
# The gun kinds, the script commands and the mesh's bake from a world live in files that also
# hold engine code the parsers never reach (components, the world); those few references are
# left unresolved rather than linking the engine, in a position-dependent binary so that the
# loader accepts them. A parser that did reach one would crash, and the fuzzer would say so.
linking() {
    case $1 in
        content_tables|script_parser|nav_cache) echo "-fno-pie -no-pie -Wl,--unresolved-symbols=ignore-all" ;;
    esac
}

# The files whose lines a target's coverage is counted over: the loader's own, not the helpers.
owned() {
    case $1 in
        nrbf_reader) echo "$src"/platform/storage/nrbf/*.cpp "$src/session/game_data_codec.cpp" ;;
        gltf_model) echo "$src/platform/render/gltf_reader.cpp" "$src/platform/render/gltf_preflight.cpp" ;;
        sound_file) echo "$src/platform/audio/sound_file.cpp" ;;
        content_tables) echo "$src/platform/content/content_reader.cpp" "$src/platform/content/printable_text.cpp" \
            "$src/content/level_table.cpp" "$src/content/gun_table.cpp" "$src/content/shop_table.cpp" \
            "$src/platform/app/app_settings.cpp" "$src/platform/audio/clip_table.cpp" ;;
        prefs_file) echo "$src/platform/storage/preference_file.cpp" ;;
        script_parser) echo "$src/main/script.cpp" "$src/main/script_line.cpp" ;;
        nav_cache) echo "$src/platform/navigation/nav_tile_check.cpp" "$src/platform/navigation/detail/nav_ray_walk.cpp" ;;
    esac
}

if [ -n "${PC_FUZZ_COVERAGE:-}" ]; then
    mkdir -p "$out/coverage"
    for t in "${targets[@]}"; do
        extra=()
        if [ "$t" = sound_file ]; then
            printf '#include <stb/stb_vorbis.h>\n' > "$out/stb_vorbis.c"
            clang -g -O1 -w -c "$out/stb_vorbis.c" -o "$out/coverage/stb_vorbis.o"
            extra=("$out/coverage/stb_vorbis.o")
        fi
        # shellcheck disable=SC2046
        clang++ -std=c++20 -g -O1 -fsanitize=fuzzer -fprofile-instr-generate -fcoverage-mapping $(linking "$t") \
            -I"$src" "$here/${t}_fuzz.cpp" $(sources "$t") \
            $(libraries "$t" | sed "s|$out/stb_vorbis.o||") "${extra[@]}" -o "$out/coverage/${t}_cov"
        LLVM_PROFILE_FILE="$out/coverage/$t.profraw" "$out/coverage/${t}_cov" -runs=0 -max_len=65536 \
            "${PC_FUZZ_CORPUS:-$here/corpus/$t}" >"$out/coverage/$t.log" 2>&1
        llvm-profdata merge -sparse "$out/coverage/$t.profraw" -o "$out/coverage/$t.profdata"
        echo "== $t"
        # shellcheck disable=SC2046
        llvm-cov report "$out/coverage/${t}_cov" -instr-profile="$out/coverage/$t.profdata" $(owned "$t") |
            sed "s|$src/||"
    done
    exit 0
fi

# Whether the target's binary is missing or older than a file it may be built from.
stale() {
    local bin="$out/${1}_fuzz"
    [ ! -x "$bin" ] ||
        [ -n "$(find "$src" "$here" -path "$here/corpus" -prune -o -type f -newer "$bin" -print -quit)" ]
}

build() {
    local t=$1
    if [ "$t" = sound_file ]; then
        # The Vorbis decoder compiled here from its header, so that AddressSanitizer watches its
        # reads and writes too (its own float-to-int casts are the library's, left unchecked).
        printf '#include <stb/stb_vorbis.h>\n' > "$out/stb_vorbis.c"
        clang -g -O1 -fsanitize=fuzzer-no-link,address -w -c "$out/stb_vorbis.c" -o "$out/stb_vorbis.o"
    fi
    if [ "$t" = nav_cache ] && [ -n "$detour" ]; then
        mkdir -p "$out/detour"
        for f in "$detour"/Source/*.cpp; do
            clang++ -g -O1 -fno-pie -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -w \
                -I"$detour/Include" -c "$f" -o "$out/detour/$(basename "$f" .cpp).o"
        done
    fi
    # shellcheck disable=SC2046
    clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all $(linking "$t") \
        -I"$src" "$here/${t}_fuzz.cpp" $(sources "$t") $(libraries "$t") -o "$out/${t}_fuzz.new"
    mv "$out/${t}_fuzz.new" "$out/${t}_fuzz"
}

# Builds and runs one target; its last line says what it found. With one job at a time the
# fuzzer's own output is shown as it runs, too.
one() {
    local t=$1
    local log="$out/logs/$t.log" run
    mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
    if stale "$t"; then
        [ "$jobs" -gt 1 ] || echo "== $t: building"
        if ! build "$t" > "$out/logs/$t.build.log" 2>&1; then
            tail -n 20 "$out/logs/$t.build.log"
            echo "FAIL: $t does not build (all of it in $out/logs/$t.build.log)"
            return 1
        fi
    fi
    if [ "$seconds" = regress ]; then
        [ "$jobs" -gt 1 ] || echo "== $t: its committed corpus, once"
        run=(-runs=0 "$here/corpus/$t")
    else
        [ "$jobs" -gt 1 ] || echo "== $t: fuzzing for $seconds s"
        run=(-max_total_time="$seconds" "$out/corpus/$t" "$here/corpus/$t")
    fi
    touch "$out/logs/$t.started"
    local fuzz=("$out/${t}_fuzz" -max_len=65536 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
        -artifact_prefix="$out/artifacts/$t/" "${run[@]}")
    local found=0
    if [ "$jobs" -gt 1 ]; then
        "${fuzz[@]}" > "$log" 2>&1 || found=1
    else
        "${fuzz[@]}" 2>&1 | tee "$log" || found=1
    fi
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$found" = 0 ]; then
        echo "== $t: ${runs:-0} runs, nothing found"
        return 0
    fi
    # What the target, the sanitizer or libFuzzer said, and where.
    local at
    at=$(grep -n -m 1 -E "^==[0-9]+== *ERROR" "$log" | cut -d: -f1 || true)
    [ -z "$at" ] || sed -n "$((at > 2 ? at - 2 : 1)),$((at + 10))p" "$log"
    grep -m 1 "^SUMMARY" "$log" || true
    local inputs
    inputs=$(find "$out/artifacts/$t" -type f -newer "$out/logs/$t.started")
    if [ -z "$inputs" ]; then
        tail -n 20 "$log"
        echo "FAIL: $t stopped with no input kept (all of its output in $log)"
        return 1
    fi
    local f
    for f in $inputs; do
        echo "FAIL: $t found a fault; the input is $f (its output in $log)"
        # The input in the log too, for a run whose folder is gone once it ends.
        if [ "$(stat -c %s "$f")" -le 16384 ]; then
            echo "  its bytes in base64: $(base64 -w 0 "$f")"
        fi
    done
    return 1
}

mkdir -p "$out/logs"
status=0
if [ "$jobs" -le 1 ]; then
    for t in "${targets[@]}"; do
        one "$t" || status=1
    done
    exit $status
fi
# Several at a time: each target's lines are kept until all are done, then shown in order.
running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    one "$t" > "$out/logs/$t.summary" 2>&1 &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
for t in "${targets[@]}"; do
    cat "$out/logs/$t.summary"
done
exit $status
