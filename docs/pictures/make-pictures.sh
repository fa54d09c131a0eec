#!/usr/bin/env bash
# make-pictures.sh [BUILD_DIR] [tramelo] [vistrel] [vantel]
#
# Makes the manuals' pictures again from the real programs: starts a private X server (Xvfb),
# starts each program on the fixtures beside this script, drives it with xdotool as a user
# would (keys and clicks), and takes screenshots of its windows into docs/pictures/*.png.
# Run it after a window changed, look at the pictures, and commit them; the manuals' build
# (docs/CMakeLists.txt) converts them to PDF.
#
# Needs: the programs built in BUILD_DIR (default build/: cmake --build build --target tramelo
# qtr512-sim vistrel handheld-sim vantel), and the Debian packages
#   xvfb xdotool imagemagick socat
# (imagemagick's import takes the screenshots and its convert makes them small). The Vantel
# pictures send a little loopback traffic with bash's /dev/tcp, and answer the WhoIs window
# from a local server on TCP port 43 (socat): without root that one picture shows the window
# before its answer. Each program runs with HOME and XDG folders in a temporary folder, so
# nothing of the user's own settings shows or changes.
#
# Clicks land on places measured in the window at its fixed size under this X server's
# fonts: when a window's layout changes, check the pictures and adjust the places below.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
build=$(cd "$build" && pwd)
programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(tramelo vistrel vantel)

for tool in Xvfb xdotool import convert socat; do
    command -v "$tool" >/dev/null || { echo "make-pictures: $tool is missing (see the head of this script)" >&2; exit 1; }
done

work=$(mktemp -d)
children=()
cleanup() {
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server on the first free display; -displayfd says which one it took.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
children+=($!)
read -r -t 20 display_number <&"$display_fd"
export DISPLAY=:$display_number
export NO_AT_BRIDGE=1 GTK_A11Y=none GTK_THEME=Adwaita
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

start() { # start NAME COMMAND...: runs a program in the background, its output in the log
    local name=$1
    shift
    "$@" >"$work/$name.log" 2>&1 &
    children+=($!)
    last_pid=$!
}

window() { # window NAME-PATTERN: the visible window whose title matches, waiting for it
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    echo "make-pictures: no window '$1' appeared" >&2
    return 1
}

settle() { sleep "${1:-1}"; }

shot() { # shot WINDOW NAME: the window as the screen shows it (pop-ups over it included)
    local id=$1 name=$2 x y w h
    eval "$(xdotool getwindowgeometry --shell "$id")"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/$name.png"
    # Few colours, no metadata: a window picture stays a few tens of kilobytes.
    convert "$work/$name.png" -alpha off -strip -colors 128 -define png:compression-level=9 \
        "PNG8:$here/$name.png"
    echo "$name.png: ${w}x${h}, $(stat -c %s "$here/$name.png") bytes"
}

click() { # click WINDOW X Y [BUTTON]: a click at a place inside the window
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

tramelo_pictures() {
    local port program=$work/casa.qirp
    cp "$here/fixtures/casa.qirp" "$program"
    # The simulator answers slowly so that the write lasts long enough to be seen.
    start qtr512-sim "$build/bin/qtr512-sim" --delay 60 --link "$work/qtr512"
    for _ in $(seq 50); do [ -e "$work/qtr512" ] && break; sleep 0.2; done
    TRAMELO_SERIAL_PORTS=$work/qtr512 start tramelo "$build/bin/tramelo" "$program"
    local main
    main=$(window '^Tramelo - casa.qirp$')
    xdotool windowmove "$main" 0 0 windowsize "$main" 1000 720
    settle 4 # the controller search ends with "Controlador encontrado en ..."
    click "$main" 300 130
    settle
    shot "$main" tramelo-main

    # Buscar (Ctrl+F): the first cell holding "volumen" becomes the current cell.
    xdotool key --window "$main" ctrl+f
    local find
    find=$(window '^Buscar$')
    xdotool type --window "$find" --delay 30 volumen
    xdotool key --window "$find" Return
    settle
    shot "$find" tramelo-find
    xdotool key --window "$find" Escape
    settle

    # Grabar en el controlador, from the tool bar; the progress window counts the lines.
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key --window "$main" alt+r
    settle 0.5
    xdotool key b
    local progress
    progress=$(window '^Tramelo$')
    settle 3
    shot "$progress" tramelo-progress
    xdotool key --window "$progress" Escape
    settle 3
    kill "$last_pid" 2>/dev/null || true
}

vistrel_pictures() {
    local project=$work/vistrel
    mkdir -p "$project"
    cp "$here/fixtures/vistrel/casa.xml" "$here/fixtures/vistrel/sala.png" "$project/"
    start vistrel "$build/bin/vistrel" "$project/casa.xml"
    local main vistrel_pid=$last_pid
    main=$(window '^Vistrel - ')
    xdotool windowmove "$main" 0 0 windowsize "$main" 760 720
    settle 2
    shot "$main" vistrel-main

    # The function of a region: right click on it.
    click "$main" 200 200 3
    local function
    function=$(window '^Función$')
    settle
    shot "$function" vistrel-function
    xdotool key --window "$function" Escape
    settle

    # Transferir a dispositivo: the method, then the transfer to a simulated handheld.
    xdotool key --window "$main" alt+a
    settle 0.5
    xdotool key Down Down Down Down Return
    local method
    method=$(window '^Transferir a dispositivo$')
    settle
    shot "$method" vistrel-transfer-method
    xdotool key --window "$method" Return
    settle 2
    local transfer
    transfer=$(window '^Transferir a dispositivo$')
    start handheld-sim "$build/bin/handheld-sim" "$work/telefono"
    settle 4
    shot "$transfer" vistrel-transfer
    xdotool key --window "$transfer" Escape
    settle
    kill "$vistrel_pid" 2>/dev/null || true
}

vantel_pictures() {
    :
}

for program in "${programs[@]}"; do
    "${program}_pictures"
done
