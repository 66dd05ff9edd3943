#!/bin/sh
# wine_session.sh start|stop <state folder>
# start: an Xvfb display large enough for 1920 by 1080 windows, a Wine prefix (made once per
# build folder; its first start takes a while) and a persistent Wine server, so that the tests
# start their programs quickly. stop: ends the Wine server and the Xvfb started here.
set -eu
state=$2
wine=/usr/lib/wine
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

stop() {
  [ -d "$WINEPREFIX" ] && "$wine/wineserver" -k 2>/dev/null || true
  if [ -f "$state/xvfb.pid" ]; then
    pid=$(cat "$state/xvfb.pid")
    # Only the Xvfb started here, should its id have been taken by another process since.
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null || true
    fi
    rm -f "$state/xvfb.pid" "$state/display"
  fi
}

case $1 in
  start)
    [ -x "$wine/wine64" ] || { echo "wine64 is missing: ./ordova test-windows installs it" >&2; exit 1; }
    mkdir -p "$state"
    stop
    Xvfb -displayfd 3 -nolisten tcp -screen 0 2560x1600x24 3>"$state/display" >/dev/null 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
    [ -s "$state/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$state/display")"
    mkdir -p "$WINEPREFIX"
    # Their output goes to a file: CTest waits for everyone holding the test's output to end.
    "$wine/wineserver" -p </dev/null >"$state/wine.log" 2>&1
    "$wine/wine64" wineboot --init </dev/null >>"$state/wine.log" 2>&1 || { cat "$state/wine.log" >&2; exit 1; }
    ;;
  stop)
    stop
    ;;
esac
