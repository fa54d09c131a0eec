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
# The fixtures: fixtures/casa.qirp, a program that passes "tramelo-cli check";
# fixtures/vistrel/casa.xml, a project of two pages on fixtures/vistrel/sala.png (a remote's
# page drawn once with ImageMagick); fixtures/vantel/whois-answer.txt, the local WhoIs answer
# (documentation addresses only).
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

work=$(mktemp -d /tmp/manual-pictures.XXXXXX)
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

shot() { # shot WINDOW NAME [raise]: the window as the screen shows it, pop-ups over it included
    local id=$1 name=$2
    # Without a window manager nothing keeps a dialog above its parent: raise it by hand (a
    # main window is not raised, which would hide its tooltip).
    if [ "${3:-}" = raise ]; then
        xdotool windowraise "$id"
        sleep 0.5
    fi
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$name.png"
    # A thin frame in place of the missing title bar; few colours and no metadata keep a
    # window picture at a few tens of kilobytes.
    convert "$work/$name.png" -alpha off -bordercolor '#8a8a8a' -border 1 -strip -colors 128 \
        -define png:compression-level=9 "PNG8:$work/$name.small.png"
    mv "$work/$name.small.png" "$here/$name.png"
    echo "$name.png: ${WIDTH}x${HEIGHT}, $(stat -c %s "$here/$name.png") bytes"
}

focus() { # focus WINDOW: give it the keyboard (the X server's own focus: there is no window manager)
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}

keys() { # keys WINDOW KEY...: key presses into a window, as typed
    focus "$1"
    shift
    xdotool key --delay 80 "$@"
}

click() { # click WINDOW X Y [BUTTON]: a click at a place inside the window
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

tramelo_pictures() {
    local program=$work/casa.qirp
    cp "$here/fixtures/casa.qirp" "$program"
    # The simulator answers slowly so that the write lasts long enough to be seen.
    start qtr512-sim "$build/bin/qtr512-sim" --delay 80
    local line=""
    for _ in $(seq 50); do
        line=$(head -n 1 "$work/qtr512-sim.log")
        [ -n "$line" ] && break
        sleep 0.2
    done
    # The first line the simulator prints is its pseudo-terminal, /dev/pts/N.
    TRAMELO_SERIAL_PORTS=$line start tramelo "$build/bin/tramelo" "$program"
    local main tramelo_pid=$last_pid
    main=$(window '^Tramelo - casa.qirp$')
    xdotool windowsize "$main" 1000 720
    settle 5 # the controller search ends with "Controlador encontrado en ..."
    click "$main" 300 130
    settle
    shot "$main" tramelo-main

    # Buscar (Ctrl+F): the first cell holding "volumen" becomes the current cell.
    keys "$main" ctrl+f
    local find
    find=$(window '^Buscar$')
    focus "$find"
    xdotool type --delay 40 volumen
    xdotool key Return
    settle
    shot "$find" tramelo-find raise
    keys "$find" Escape
    settle

    # Grabar en el controlador (Archivo, B): the progress window counts the lines.
    keys "$main" alt+r b
    local progress
    progress=$(window '^Tramelo$')
    settle 4
    shot "$progress" tramelo-progress raise
    kill "$tramelo_pid" 2>/dev/null || true
}

vistrel_pictures() {
    local project=$work/vistrel
    mkdir -p "$project"
    cp "$here/fixtures/vistrel/casa.xml" "$here/fixtures/vistrel/sala.png" "$project/"
    start vistrel "$build/bin/vistrel" "$project/casa.xml"
    local main vistrel_pid=$last_pid
    main=$(window '^Vistrel - ')
    xdotool windowsize "$main" 640 700
    settle 2
    # The page starts at (1, 68) in the window, at 100 %: "Vol +" and "Vol -" selected, the
    # grid on, the pointer resting on "Luces" so that its function shows.
    click "$main" 100 290
    settle 0.6
    xdotool keydown ctrl mousemove --window "$main" 250 290 click 1 keyup ctrl
    settle 0.5
    keys "$main" ctrl+g
    xdotool mousemove --window "$main" 90 480
    settle 0.3
    xdotool mousemove --window "$main" 95 482
    settle 2
    shot "$main" vistrel-main

    # The function of the two selected regions: right click on one of them.
    click "$main" 100 290 3
    local function
    function=$(window '^Función$')
    settle
    shot "$function" vistrel-function raise
    keys "$function" Escape
    settle

    # Archivo, Transferir a dispositivo: the method, then a transfer to a simulated handheld.
    keys "$main" alt+a
    settle 0.5
    xdotool key --delay 100 Down Down Down Down Return
    local method
    method=$(window '^Transferir a dispositivo$')
    settle
    shot "$method" vistrel-transfer-method raise
    keys "$method" Return
    settle 2
    local transfer
    transfer=$(window '^Transferir a dispositivo$')
    start handheld-sim "$build/bin/handheld-sim" "$work/telefono"
    settle 5
    shot "$transfer" vistrel-transfer raise
    kill "$vistrel_pid" 2>/dev/null || true
}

send() { # send HOST PORT TEXT: one TCP connection from the loopback that sends TEXT
    local peer
    exec {peer}<>"/dev/tcp/$1/$2"
    printf '%b' "$3" >&"$peer"
    # Read what Vantel answers on connect, so that the close is an orderly one.
    read -r -t 0.5 -u "$peer" _ || true
    exec {peer}>&-
}

vantel_pictures() {
    local port=5080 captures=$XDG_DATA_HOME/vantel/captures
    # Two earlier captures alike, which the organizer puts together.
    mkdir -p "$captures"
    printf 'GET / HTTP/1.1\r\nHost: panel\r\n\r\n' >"$captures/192.168.1.20_TCP_40312"
    printf 'GET / HTTP/1.1\r\nHost: panel\r\n\r\n' >"$captures/192.168.1.20_TCP_40318"

    start vantel "$build/bin/vantel"
    local main vantel_pid=$last_pid
    main=$(window '^Vantel$')
    xdotool windowsize "$main" 960 640
    settle 2

    # Configure (the first tool): port 5080, captures kept, "OK" and a line end answered on
    # connect (typed into the hex column of "On Connect Send").
    click "$main" 52 55
    local configuration
    configuration=$(window '^Vantel Configuration$')
    settle
    xdotool mousemove --window "$configuration" 120 70 click --repeat 3 1
    xdotool type --delay 40 "$port"
    click "$configuration" 303 18
    click "$configuration" 200 285
    xdotool type --delay 40 4F4B0D0A
    settle
    shot "$configuration" vantel-configuration raise
    click "$configuration" 580 494
    settle

    # Start (the second tool), then a little traffic over IPv4 and IPv6.
    click "$main" 160 55
    settle 2
    send 127.0.0.1 "$port" 'GET /status HTTP/1.1\r\nHost: panel\r\n\r\n'
    send 127.0.0.1 "$port" 'PWR ON 1\r'
    send ::1 "$port" '\x02\x10\x00\x01\x00\x03\xff\x7e HELLO\x03'
    send 127.0.0.1 "$port" 'DIM 30\r'
    settle 2
    shot "$main" vantel-main

    # WhoIs (Ctrl+W), asked of a local server on port 43 (which needs root; without it the
    # picture shows the look-up's failure).
    socat TCP-LISTEN:43,bind=127.0.0.1,reuseaddr,fork \
        "SYSTEM:read -r query; cat '$here/fixtures/vantel/whois-answer.txt'" >"$work/whois.log" 2>&1 &
    children+=($!)
    keys "$main" ctrl+w
    local whois
    whois=$(window '^Vantel WhoIs$')
    settle
    click "$whois" 300 19
    xdotool type --delay 30 192.0.2.10
    xdotool mousemove --window "$whois" 300 55 click --repeat 3 1
    xdotool key ctrl+a
    xdotool type --delay 30 127.0.0.1
    click "$whois" 590 22
    settle 3
    shot "$whois" vantel-whois raise

    # File, Organize Captures... (offered while captures are kept), Group by MD5 hash.
    click "$main" 20 12
    settle 0.7
    click "$main" 97 138
    local organizer
    organizer=$(window '^Vantel Capture Organizer$')
    settle
    click "$organizer" 87 374
    settle 2
    xdotool mousemove --window "$organizer" 300 300
    shot "$organizer" vantel-organizer raise
    kill "$vantel_pid" 2>/dev/null || true
}

for program in "${programs[@]}"; do
    "${program}_pictures"
done
