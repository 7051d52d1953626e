#!/usr/bin/env bash
# Builds the scene reader's fuzz target with clang, AddressSanitizer and UBSan, writes its seed
# corpus and fuzzes. Usage: fuzz/run.sh [seconds, default 600] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=build-fuzz
out=fuzz-out/scene_file

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
cmake --build "$build" -j2 --target fuzz_scene_file make_scene_corpus

mkdir -p "$out/corpus" "$out/seeds" "$out/findings"
"$build/bin/make_scene_corpus" "$out/seeds"
# The reader must never ask for more than the input justifies: 64 MiB is far above what
# 4 KiB of zlib data can inflate to.
"$build/bin/fuzz_scene_file" "$out/corpus" "$out/seeds" \
  -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=64 -rss_limit_mb=1024 \
  -timeout=10 -artifact_prefix="$out/findings/" -print_final_stats=1 "$@"
