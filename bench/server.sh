#!/usr/bin/env bash
# Load benchmark of wordserver with wrk, side by side with nginx serving the
# same answer bodies as static files, in one run on this machine.
#   bench/server.sh [SECONDS] [THREADS]
# Prints requests/s and latency for getconfig and querytable (unchanged qid)
# on both servers, durable report rows/s (counted in the database), and p99
# latency when each is offered half its measured rate.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-10}
threads=${2:-4}
conns=${CONNECTIONS:-128}
. /work/wt/env.sh 2>/dev/null || true
cmake --preset release >/dev/null
cmake --build --preset release -j8 --target wordserver >/dev/null
bin=build/release/bin/wordserver
work=$(mktemp -d -t wordserver-bench.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

db="$work/bench.db"
"$bin" publish-levels --db "$db" --language 33 --kind main resources/Json/Dictionary_Germany.json >/dev/null
"$bin" --db "$db" --port 0 --threads "$threads" --report-burst 1000000000 \
  >"$work/port" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 200); do
  [ -s "$work/port" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/server.log"; exit 1; }
  sleep 0.05
done
port=$(head -1 "$work/port")
base="http://127.0.0.1:$port"
config="/wordgame/getconfig?os=android&uid=u&device_id=d&version=1.0&type=1&ctype=2&country=de&language=german"
levels="/wordgame/querytable?uid=u&device_id=d&level=3&language=33&qid=1"

# nginx with the same bodies at the same paths.
mkdir -p "$work/www" "$work/nginx"
curl -s "$base$config" >"$work/www/getconfig"
curl -s "$base$levels" >"$work/www/querytable"
nport=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/nginx/nginx.conf" <<CONF
user $(id -un);
worker_processes $threads;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
daemon off;
events { worker_connections 4096; }
http {
  access_log off;
  tcp_nodelay on;
  keepalive_requests 1000000;
  client_body_temp_path $work/nginx;
  proxy_temp_path $work/nginx;
  fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx;
  scgi_temp_path $work/nginx;
  server {
    listen 127.0.0.1:$nport reuseport;
    location = /wordgame/getconfig { default_type application/json; alias $work/www/getconfig; }
    location = /wordgame/querytable { default_type application/json; alias $work/www/querytable; }
  }
}
CONF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
pids+=($!)
for _ in $(seq 200); do
  curl -sf "http://127.0.0.1:$nport$config" >/dev/null && break
  sleep 0.05
done
cmp <(curl -s "http://127.0.0.1:$nport$config") "$work/www/getconfig"

run() {  # name url [extra wrk args...]
  local name=$1 url=$2
  shift 2
  local out
  out=$(wrk -t"$threads" -c"${conns}" -d"${secs}s" --latency "$@" "$url")
  local rps p99
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  printf '%-34s %12s req/s   p99 %s\n' "$name" "$rps" "$p99" >&2
  echo "$rps"
}
paced() {  # name url rate [script]: offers `rate` requests/s, one every 10 ms per connection
  local name=$1 url=$2 rate=$3 script=${4:-bench/server/paced.lua}
  local c
  c=$(awk -v r="$rate" -v t="$threads" 'BEGIN { c = int(r / 100); if (c < t) c = t; print c }')
  PACE_MS=10 BENCH_DIR=bench/server conns=$c run "$name (offered $(printf %.0f "$rate")/s)" "$url" \
    -s "$script" >/dev/null
}

echo "wrk: $threads threads, $conns connections, ${secs}s per run; server and nginx: $threads threads each" >&2
ws_config=$(run "wordserver getconfig" "$base$config")
ng_config=$(run "nginx      getconfig" "http://127.0.0.1:$nport$config")
ws_levels=$(run "wordserver querytable same qid" "$base$levels")
ng_levels=$(run "nginx      querytable same qid" "http://127.0.0.1:$nport$levels")
before=$("$bin" export-reports --db "$db" | wc -l)
ws_reports=$(run "wordserver gamelog posts" "$base" -s bench/server/post_report.lua)
after=$("$bin" export-reports --db "$db" | wc -l)
rows=$((after - before))
awk -v r="$rows" -v s="$secs" 'BEGIN { printf "durable report rows stored: %d (%.0f rows/s)\n", r, r / s }' >&2
awk -v a="$ws_config" -v b="$ng_config" -v c="$ws_levels" -v d="$ng_levels" \
  'BEGIN { printf "ratio to nginx: getconfig %.2f, querytable %.2f\n", a / b, c / d }' >&2

echo "--- p99 at half the measured rate" >&2
paced "wordserver getconfig" "$base$config" "$(awk -v a="$ws_config" 'BEGIN{print a/2}')"
paced "wordserver querytable same qid" "$base$levels" "$(awk -v a="$ws_levels" 'BEGIN{print a/2}')"
paced "wordserver gamelog posts" "$base" "$(awk -v a="$rows" -v s="$secs" 'BEGIN{print a/s/2}')" \
  bench/server/paced_report.lua
