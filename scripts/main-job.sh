#!/usr/bin/env bash
# The main job on a built tree: installs the demo machine, starts the application server program
# with its job worker, opens the trial-balance window through the client host, runs a direct query
# and submits a job (scripts/main-job.krv), waits for the worker to run the job and prints both jobs'
# IDs, the trial balance the job's report holds and where the report files are.
#   scripts/main-job.sh <build folder> <machine root> [current|classic|traditional]
# The edition's library is bin/<edition>/Gltb07C.so (current by default). The Traditional edition
# runs at a Big5 site: Big5 Windows (ANSI code page 950 in the machine's registry), a Big5 screen
# and Big5 data in the client profile (UICodePage=950, DBCodePage=950), logged in to the Big5 demo
# company 03 (KRVDEMO03), with its own script (scripts/main-job-traditional.krv); it has no direct
# query, so only the job is run.
# The machine root must not exist yet, or be empty. The server is stopped at the end, also on a
# failure. Environment: MAIN_JOB_TIMEOUT (seconds to wait for the worker, default 60).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?usage: main-job.sh <build folder> <machine root>}" && pwd)
root=${2:?usage: main-job.sh <build folder> <machine root>}
edition=${3:-current}
case $edition in
    current | classic) script=$top/scripts/main-job.krv direct_query=yes login=(--company 01 --database KRVDEMO01) ;;
    traditional)
        script=$top/scripts/main-job-traditional.krv direct_query=no
        login=(--company 03 --database KRVDEMO03)
        ;;
    *) echo "main job: unknown edition '$edition' (current, classic or traditional)" >&2; exit 2 ;;
esac
timeout_s=${MAIN_JOB_TIMEOUT:-60}
bin=$build/bin

fail() {
    echo "main job: $*" >&2
    exit 1
}

for f in krv-host krv-appserverd krv-jobrun krv-jobs "$edition/Gltb07C.so"; do
    [ -e "$bin/$f" ] || fail "$bin/$f is not built"
done
if [ -e "$root" ] && [ -n "$(ls -A "$root")" ]; then fail "$root is not empty: the demo machine is installed afresh"; fi
mkdir -p "$root"
root=$(cd "$root" && pwd)
export KRV_MACHINE_ROOT=$root
data=$root/drive_c/KRV/Data
logs=$root/logs
mkdir -p "$logs"

echo "== installing the demo machine in $root"
"$top/scripts/install-demo-machine.sh" "$root" "$build" >"$logs/install.log" 2>&1 ||
    { cat "$logs/install.log" >&2; fail "installing the demo machine failed"; }
if [ "$edition" = traditional ]; then
    # Big5 Windows: the machine's ANSI code page, read by every program started on it from now on.
    printf '\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Nls\\CodePage]\r\n"ACP"="950"\r\n' \
        >>"$root/system.reg"
fi

# ---- the application server program with its worker, on a free loopback port ----
server_pid=""
stop_server() {
    [ -n "$server_pid" ] || return 0
    if kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid" 2>/dev/null || true
        # It lets a run in progress finish first; a server that does not stop is killed.
        for _ in $(seq 1 100); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$server_pid" 2>/dev/null && kill -KILL "$server_pid" 2>/dev/null
    fi
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
}
trap stop_server EXIT
trap 'exit 130' INT TERM

"$bin/krv-appserverd" --address 127.0.0.1 --port 0 --data "$data" --log "$logs/appserver.log" \
    --worker on --worker-interval 200 >"$logs/appserverd.out" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^LISTENING \([0-9]*\)$/\1/p' "$logs/appserverd.out")
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$port" ] || { cat "$logs/appserverd.out" >&2; fail "the application server program did not start"; }
# The client profile names the server on this computer (127.0.0.1, which enables the direct query
# and design buttons) and the port it listens on.
sed -i "s/^ServerPort=.*\r\$/ServerPort=$port\r/" "$root/drive_c/KRV/Client/CorvaneC.ini"
if [ "$edition" = traditional ]; then
    sed -i -e "s/^UICodePage=.*\r\$/UICodePage=950\r/" -e "s/^DBCodePage=.*\r\$/DBCodePage=950\r/" \
        "$root/drive_c/KRV/Client/CorvaneC.ini"
fi
echo "== application server program listening on 127.0.0.1:$port with its job worker (pid $server_pid)"

jobs_tool() { "$bin/krv-jobs" --data "$data" "$@"; }
job_ids() { jobs_tool list | awk 'NR > 1 { print $1 }' | sort; }

# ---- the window, through the client host ----
before=$(job_ids)
echo "== the trial-balance window ($edition edition) through krv-host ${login[*]} --script scripts/${script##*/}"
if ! "$bin/krv-host" --machine "$root" "${login[@]}" --script "$script" "$bin/$edition/Gltb07C.so" \
    >"$logs/host.out" 2>&1; then
    sed 's/^/   | /' "$logs/host.out" >&2
    fail "the host script failed (above)"
fi
sed 's/^/   | /' "$logs/host.out"
queued=$(sed -n 's/^result value "\([0-9A-Za-z]*\)"$/\1/p' "$logs/host.out")
[ -n "$queued" ] || fail "the window answered no job ID for the submitted job"
query=$(comm -13 <(echo "$before") <(job_ids) | grep -vx "$queued" || true)
if [ $direct_query = yes ]; then
    [ "$(echo "$query" | grep -c .)" -eq 1 ] || fail "expected one job registered by the direct query, found: ${query:-none}"
else
    [ -z "$query" ] || fail "the $edition edition has no direct query, yet jobs were registered: $query"
fi

# ---- the worker runs the submitted job ----
echo "== waiting for the job worker to run job $queued (at most $timeout_s s)"
status=""
deadline=$((SECONDS + timeout_s))
while [ $SECONDS -lt "$deadline" ]; do
    status=$(jobs_tool list | awk -v id="$queued" '$1 == id { print $6 }')
    case $status in F | E) break ;; esac
    kill -0 "$server_pid" 2>/dev/null || fail "the application server program ended (log: $logs/appserver.log)"
    sleep 0.2
done
case $status in
    F) ;;
    E) jobs_tool show "$queued" >&2; fail "job $queued failed (above)" ;;
    *) fail "job $queued did not finish within $timeout_s s (status '${status}'; log: $logs/appserver.log)" ;;
esac

stop_server

# ---- what came out ----
echo
if [ $direct_query = yes ]; then
    echo "direct query (btnQuery): job $query, status $(jobs_tool list | awk -v id="$query" '$1 == id { print $6 }')"
fi
echo "background job (btnOk):  job $queued, run by the server's job worker, status $status"
echo
jobs_tool report "$queued" >"$logs/report-job.txt" || fail "the report of job $queued cannot be read"
cat "$logs/report-job.txt"
echo
if [ $direct_query = yes ]; then
    jobs_tool report "$query" >"$logs/report-query.txt" || fail "the report of job $query cannot be read"
    # Both runs had the same conditions: the tables must be the same (the first line names the job).
    if diff <(tail -n +2 "$logs/report-job.txt") <(tail -n +2 "$logs/report-query.txt") >/dev/null; then
        echo "The direct query's report holds the same trial balance."
    else
        fail "the direct query's report differs from the job's: $logs/report-query.txt"
    fi
fi
echo "report files (in $data/Reports, C:\\KRV\\Data\\Reports\\ of the machine):"
for f in "$data"/Reports/*; do echo "  $f"; done
echo "read a job again: $bin/krv-jobs --data $data report JOBID (or show JOBID)"
