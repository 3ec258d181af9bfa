# Sourced by the scripts that run 栗舟 against the sample web (scripts/demo,
# scripts/idle-memory), from the repository root.

# build_programs BUILD TARGET...: configures BUILD if needed and builds the targets.
build_programs() {
  local build="$1"
  shift
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target "$@" -j"$(nproc)"
}

# start_sample_web BUILD INI CONFIG: starts the sample web, which writes INI (a lizhou.ini
# pointing at it) and serves CONFIG as the remote configuration; returns once it serves.
# Sets sample_web_pid and sample_web_root; stop_sample_web ends it.
start_sample_web() {
  local root_file
  root_file="$(mktemp)"
  "$1/sampleweb/lizhou-sampleweb" --ini "$2" --config "$3" >"$root_file" &
  sample_web_pid=$!
  # It prints its root once it serves and the settings are written.
  for _ in $(seq 100); do
    [ -s "$root_file" ] && break
    kill -0 "$sample_web_pid" 2>/dev/null || break
    sleep 0.1
  done
  sample_web_root="$(cat "$root_file")"
  rm -f "$root_file"
  if [ -z "$sample_web_root" ]; then
    echo "$0: the sample web did not start" >&2
    return 1
  fi
}

stop_sample_web() {
  if [ -n "${sample_web_pid:-}" ]; then
    kill "$sample_web_pid" 2>/dev/null || true
    wait "$sample_web_pid" 2>/dev/null || true
    sample_web_pid=""
  fi
}
