#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UBSan, and either fuzzes each for a
# while or replays what the tree keeps.
#   fuzz/run.sh [fuzz] [seconds per target, default 60] [target...]
#   fuzz/run.sh replay [target...]
# Each target's inputs: fuzz/corpus/TARGET (kept seeds), fuzz/regressions/TARGET (past findings,
# each a shape that once crashed or cost far more than its size), the seeds the corpus makers
# write, and what fuzzing added under fuzz-out/TARGET/corpus. New findings land in
# fuzz-out/TARGET/findings; once mended, copy them to fuzz/regressions/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=fuzz
if [ $# -gt 0 ] && { [ "$1" = fuzz ] || [ "$1" = replay ]; }; then mode=$1; shift; fi
seconds=60
if [ "$mode" = fuzz ] && [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_file import_3ds view_state mesh_work man_stream picture)
build=${FUZZ_BUILD:-build-fuzz}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}" make_scene_corpus make_3ds_corpus \
  make_man_corpus

# Per input: up to 1 MB, 30 s, 2.5 GB of memory (a 1 MB compressed body may rightly inflate
# to a gigabyte), and no single allocation above 1.1 GB.
budget=(-max_len=1048576 -timeout=30 -rss_limit_mb=2560 -malloc_limit_mb=1100)
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp

for target in "${targets[@]}"; do
  out=fuzz-out/$target
  mkdir -p "$out/corpus" "$out/seeds" "$out/findings"
  case $target in
    scene_file) "$build/bin/make_scene_corpus" "$out/seeds" ;;
    import_3ds) "$build/bin/make_3ds_corpus" "$out/seeds" ;;
    man_stream) "$build/bin/make_man_corpus" "$out/seeds" ;;
  esac
  inputs=("$out/seeds")
  [ -d "fuzz/corpus/$target" ] && inputs+=("fuzz/corpus/$target")
  [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  echo "== $target ($mode)"
  if [ "$mode" = replay ]; then
    "$build/bin/fuzz_$target" "${budget[@]}" "${dict[@]}" -runs=0 -artifact_prefix="$out/findings/" \
      "${inputs[@]}"
  else
    "$build/bin/fuzz_$target" "$out/corpus" "${inputs[@]}" "${budget[@]}" "${dict[@]}" \
      -max_total_time="$seconds" -artifact_prefix="$out/findings/" -print_final_stats=1
  fi
done
