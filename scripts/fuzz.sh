#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each one, one process per target, all at once:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 600 seconds, every target
#
# Corpora grow under build/fuzz/corpus/TARGET (seeded from the shipped scenes, prefabs and
# scripts and from fuzz/seeds/); a crash leaves its input in build/fuzz/findings/TARGET/ and
# makes the script fail. Logs and the final figures are in build/fuzz/logs/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_scene_text fuzz_scene_run fuzz_store fuzz_script)

./scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${GW_FUZZ_BUILD_JOBS:-4}" --target "${targets[@]}"

out=build/fuzz
seed() {  # seed TARGET DIR... : copy the files of the given folders into the target's corpus
  local corpus=$out/corpus/$1
  shift
  mkdir -p "$corpus"
  for d in "$@"; do
    find "$d" -maxdepth 1 -type f \( -name '*.json' -o -name '*.gw' -o -name '*.dat' \) \
      -exec cp -n {} "$corpus/" \;
  done
}
seed fuzz_scene_text scenes scenes/prefabs tests/engine/core/fixtures/scenes
seed fuzz_scene_run scenes scenes/prefabs tests/engine/core/fixtures/scenes
seed fuzz_store fuzz/seeds/store
seed fuzz_script scenarios tests/scenarios docs/screens/scripts tests/engine/render

args() {  # the options of one target
  case $1 in
    fuzz_scene_text | fuzz_scene_run) echo "-dict=fuzz/scene.dict -max_len=65536" ;;
    fuzz_store) echo "-max_len=16384" ;;
    fuzz_script) echo "-max_len=16384" ;;
  esac
}

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/findings/$t" "$out/logs"
  # shellcheck disable=SC2046
  "$out/fuzz/$t" $(args "$t") -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$t/" "$out/corpus/$t" \
    >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result="FINDING (see $out/findings/$t/)"; status=1; fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $t: $result, $execs executions in ${seconds} s"
done
exit $status
