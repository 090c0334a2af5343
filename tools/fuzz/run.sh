#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) from the few sources each needs,
# without the rest of the project, and runs each for SECONDS seconds over its seed corpus (the
# committed seeds stay as they are; new inputs go to the build folder). Exits non-zero when a
# fuzzer finds a crash, a leak, a hang or a runaway allocation; the finding is kept in
# build-fuzz/artifacts/.
#   bash tools/fuzz/run.sh 60                 every target, a minute each
#   bash tools/fuzz/run.sh 600 gltf_model     one target
set -euo pipefail
seconds=${1:-60}
shift || true
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=${PC_FUZZ_BUILD:-$repo/build-fuzz}
src="$repo/src"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(nrbf_reader gltf_model sound_file)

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
        *) echo "unknown fuzz target $1" >&2; exit 2 ;;
    esac
}
libraries() {
    case $1 in
        gltf_model) echo "-ltinygltf -lmeshoptimizer" ;;
        sound_file) echo "$out/stb_vorbis.o" ;;
    esac
}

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
    # shellcheck disable=SC2046
    clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
        -I"$src" "$here/${t}_fuzz.cpp" $(sources "$t") $(libraries "$t") -o "$out/${t}_fuzz"
    echo "== $t: fuzzing for $seconds s"
    if ! "$out/${t}_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/" "$out/corpus/$t" "$here/corpus/$t"; then
        echo "FAIL: $t found a fault; the input is in $out/artifacts/$t/"
        status=1
    fi
done
exit $status
