#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) from the few sources each needs,
# without the rest of the project, and runs each for SECONDS seconds over its seed corpus (the
# committed seeds stay as they are; new inputs go to the build folder). Exits non-zero when a
# fuzzer finds a crash, a leak, a hang or a runaway allocation; the finding is kept in
# build-fuzz/artifacts/.
#   bash tools/fuzz/run.sh 60                 every target, a minute each
#   bash tools/fuzz/run.sh 600 gltf_model     one target
#   bash tools/fuzz/run.sh regress            every target over its committed corpus once, no
#                                             fuzzing: the same inputs every run (what CI does
#                                             beside a short fuzz of the save reader)
#   PC_FUZZ_COVERAGE=1 bash tools/fuzz/run.sh 0 prefs_file
#                                             the lines of the loader's own files that the
#                                             committed corpus covers (no fuzzing)
# The navigation target compiles Detour from its Debian source package when that is unpacked in
# build-fuzz/detour-src (apt-get source recastnavigation), so that AddressSanitizer watches
# Detour's reads of the tiles too; without it, the installed library is linked.
set -euo pipefail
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

status=0
for t in "${targets[@]}"; do
    mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
    echo "== $t: building"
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
        -I"$src" "$here/${t}_fuzz.cpp" $(sources "$t") $(libraries "$t") -o "$out/${t}_fuzz"
    if [ "$seconds" = regress ]; then
        echo "== $t: its committed corpus, once"
        run=(-runs=0 "$here/corpus/$t")
    else
        echo "== $t: fuzzing for $seconds s"
        run=(-max_total_time="$seconds" "$out/corpus/$t" "$here/corpus/$t")
    fi
    if ! "$out/${t}_fuzz" -max_len=65536 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$t/" "${run[@]}"; then
        echo "FAIL: $t found a fault; the input is in $out/artifacts/$t/"
        status=1
    fi
done
exit $status
