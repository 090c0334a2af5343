#!/usr/bin/env bash
# Builds the reader's fuzz target with clang (libFuzzer, ASan, UBSan) and runs it for SECONDS
# seconds over the seed corpus. Exits non-zero when the fuzzer finds a crash.
#   bash tools/fuzz/run.sh 60
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=${PC_FUZZ_BUILD:-$repo/build-fuzz}
mkdir -p "$out/corpus" "$out/artifacts"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$repo/src" \
    "$here/nrbf_reader_fuzz.cpp" \
    "$repo"/src/platform/storage/nrbf/*.cpp \
    "$repo/src/session/game_data.cpp" "$repo/src/session/game_data_codec.cpp" \
    -o "$out/nrbf_reader_fuzz"
# New inputs go to the build folder; the committed seeds stay as they are.
"$out/nrbf_reader_fuzz" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$out/artifacts/" "$out/corpus" "$here/corpus/nrbf_reader"
