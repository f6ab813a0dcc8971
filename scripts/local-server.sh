# Sourced by ./run: a local wordserver for the game, on a free port, with its
# database in the game's data folder; stopped when the script exits.
#   start_local_server DATA_DIR SERVER_BINARY   (exports WORDGAME_SERVER_URL)
#   game_data_dir ARGS...                        (the folder the game will use)

game_data_dir() {
  local dir="${XDG_DATA_HOME:-}"
  case "$dir" in /*) dir="$dir/wordgame" ;; *) dir="${HOME:-.}/.local/share/wordgame" ;; esac
  while [ $# -gt 0 ]; do
    case "$1" in
      --data-dir) [ $# -gt 1 ] && dir=$2 && shift ;;
      --data-dir=*) dir=${1#--data-dir=} ;;
    esac
    shift
  done
  printf '%s\n' "$dir"
}

stop_local_server() {
  if [ -n "${WORDSERVER_PID:-}" ]; then
    kill "$WORDSERVER_PID" 2>/dev/null || true
    wait "$WORDSERVER_PID" 2>/dev/null || true
    WORDSERVER_PID=
  fi
}

start_local_server() {
  local data=$1 server=$2 portfile
  mkdir -p "$data"
  portfile=$(mktemp)
  "$server" --host 127.0.0.1 --port 0 --threads 2 --db "$data/wordserver.db" \
    >"$portfile" 2>>"$data/wordserver.log" &
  WORDSERVER_PID=$!
  trap stop_local_server EXIT
  for _ in $(seq 200); do
    [ -s "$portfile" ] && break
    kill -0 "$WORDSERVER_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -s "$portfile" ]; then
    export WORDGAME_SERVER_URL="http://127.0.0.1:$(head -1 "$portfile")/"
  else
    echo "The local server did not start (see $data/wordserver.log); playing offline."
    stop_local_server
  fi
  rm -f "$portfile"
}
