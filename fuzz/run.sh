#!/usr/bin/env bash
# Builds the scene reader's fuzz target with clang, AddressSanitizer and UBSan, writes its seed
# corpus and fuzzes. Usage: fuzz/run.sh [seconds, default 600] [extra libFuzzer options...]
# QV_FUZZ_TARGET=import_3ds fuzzes the 3DS importer instead, QV_FUZZ_TARGET=man_stream the
# human figure stream.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=build-fuzz
target=${QV_FUZZ_TARGET:-scene_file}
case $target in
  scene_file) corpus_maker=make_scene_corpus ;;
  import_3ds) corpus_maker=make_3ds_corpus ;;
  man_stream) corpus_maker=make_man_corpus ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
out=fuzz-out/$target

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
cmake --build "$build" -j2 --target "fuzz_$target" "$corpus_maker"

mkdir -p "$out/corpus" "$out/seeds" "$out/findings"
"$build/bin/$corpus_maker" "$out/seeds"
# The reader must never ask for more than the input justifies: 64 MiB is far above what
# 4 KiB of zlib data can inflate to.
"$build/bin/fuzz_$target" "$out/corpus" "$out/seeds" \
  -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=64 -rss_limit_mb=1024 \
  -timeout=10 -artifact_prefix="$out/findings/" -print_final_stats=1 "$@"
