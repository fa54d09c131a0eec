#!/usr/bin/env bash
# completion_test.sh BIN_DIR COMPLETION_DIR
# The bash completions of tramelo-cli, vistrel-cli and vantel-cli, sourced into this bash and
# called as bash calls them (COMP_WORDS, COMP_CWORD): they offer exactly the commands and
# options that the programs' own --help lists, and files, folders and values where a command
# takes them.
set -u

bin_dir=$(cd "$1" && pwd)
completions=$(cd "$2" && pwd)
PATH=$bin_dir:$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

programs=(tramelo-cli vistrel-cli vantel-cli)
for program in "${programs[@]}"; do
    # shellcheck disable=SC1090
    source "$completions/$program" || fail "sourcing $program's completion failed"
    complete -p "$program" 2>/dev/null | grep -q -- ' -F ' || fail "$program has no completion function"
done

# Offers for the command line $1 with the cursor at its end, sorted, on one line. Split into
# words as bash does: at blanks that no backslash quotes, with "=" a word of its own; a line
# ending in a blank completes a new, empty word.
offers() {
    local line=$1 split words function
    split=${line//=/ = }
    read -ra words <<<"${split//\\ /$'\x01'}"
    words=("${words[@]//$'\x01'/\\ }")
    [[ $line == *' ' ]] && words+=('')
    function=$(complete -p "${words[0]}" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    "$function" "${words[0]}" "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}"
    local offer
    for offer in "${COMPREPLY[@]}"; do
        printf '%s\n' "${offer:-<empty offer>}"
    done | LC_ALL=C sort | paste -sd ' '
}

# What the programs say about themselves.
help_commands() {
    "$1" --help | awk '/^(Órdenes|Commands):$/ {inside = 1; next}
                       inside && /^$/ {exit}
                       inside && /^  [a-z]/ {print $1}' | LC_ALL=C sort | paste -sd ' '
}
help_options() {
    {
        "$1" "$2" --help | grep -oE '^\s+(-[a-zA-Z], )?--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+$'
        "$1" "$2" --help | head -n 1 | grep -oE '\[--[a-z][a-z-]*' | tr -d '['
        echo --help
    } | LC_ALL=C sort -u | paste -sd ' '
}

for program in "${programs[@]}"; do
    expected=$(help_commands "$program")
    [ -n "$expected" ] || { fail "no commands found in $program --help"; continue; }
    actual=$(offers "$program ")
    [ "$actual" = "$expected" ] || fail "'$program <TAB>' offers '$actual'; --help lists '$expected'"
    for command in $expected; do
        expected_options=$(help_options "$program" "$command")
        actual=$(offers "$program $command --")
        [ "$actual" = "$expected_options" ] ||
            fail "'$program $command --<TAB>' offers '$actual'; its --help lists '$expected_options'"
    done
done

mkdir -p "$work/files/capturas" "$work/files/-carpeta"
touch "$work/files/"{casa.qirp,copia.qirp,-raro.qirp,notas.txt,proyecto.xml,preset.hex}
cd "$work/files" || exit 1

# Command line | what it offers (sorted). Folders come without their "/", which bash adds.
while IFS='|' read -r line expected; do
    actual=$(offers "$line")
    [ "$actual" = "$expected" ] || fail "'$line<TAB>' offers '$actual', expected '$expected'"
done <<'CASES'
tramelo-cli wr|write
tramelo-cli -|--help --version
tramelo-cli read --|--force --help
tramelo-cli check |capturas casa.qirp copia.qirp
tramelo-cli read --force c|capturas casa.qirp copia.qirp
tramelo-cli check -- -|-carpeta -raro.qirp
tramelo-cli test casa.qirp |
tramelo-cli ports |
tramelo-cli verify casa.qirp |
vistrel-cli c|check copy
vistrel-cli check |capturas proyecto.xml
vistrel-cli copy proyecto.xml |capturas
vistrel-cli copy proyecto.xml -- -|-carpeta
vistrel-cli serve --port |
vistrel-cli serve --port 9000 |capturas proyecto.xml
vistrel-cli serve --port=9000 p|proyecto.xml
vantel-cli l|listen
vantel-cli listen --protocol |icmp tcp udp
vantel-cli listen --protocol=u|udp
vantel-cli listen --protocol=|icmp tcp udp
vantel-cli listen --captures |-carpeta capturas
vantel-cli listen --on-data pre|preset.hex
vantel-cli listen --port 80 --hide-c|--hide-connects
vantel-cli listen |
vantel-cli group |capturas
vantel-cli group -- |-carpeta capturas
vantel-cli whois |
vantel-cli whois 1.2.3.4 Eu|Europe\ \(whois.ripe.net\)
vantel-cli whois --port 43 example.com Ar|Arin\ \(whois.arin.net\)
vantel-cli whois --timeout=5 example.com United\ K|United\ Kingdom\ \(whois.nic.uk\)
vantel-cli whois example.com "Eur|Europe (whois.ripe.net)
CASES

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "bash completion checks passed"
