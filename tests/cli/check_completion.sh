#!/usr/bin/env bash
# The bash completion of twdecode, completed as bash does at a Tab press:
# options, format names and aliases after --encoder and --format-carte (the
# site's own formats included), output formats, and file names after -f.
# Usage: check_completion.sh COMPLETION-FILE TWDECODE
set -uo pipefail
readonly completion="$1"
PATH="$(dirname "$(realpath "$2")"):$PATH"

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"

status=0
completes() { # EXPECTED WORDS...: the completions of the last word, sorted, space-separated
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    # Bash splits "--format=j" into three words around the "=".
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_LINE="${COMP_LINE// = /=}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _twdecode twdecode "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL  '${COMP_LINE}': expected '$expected', got '$got'"
        status=1
    else
        echo "ok    '${COMP_LINE}' -> $got"
    fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tester's own formats.toml must not change the names offered.
export XDG_CONFIG_HOME="$scratch/configuration"

completes "--encoder" twdecode --enc
completes "H10301 H10302 H10304 H10306 H10320" twdecode --encoder H1
completes "C1000-35 C1000-48" twdecode --format-carte c10
completes "C1k35s C1k48s" twdecode --format-carte c1K
completes "Tecom27 touche tous" twdecode --encoder t
completes "5" twdecode --encoder touche --touche 5
completes "4 8" twdecode --encoder touche --touche 5 --bits ""
completes "--pause-clavier" twdecode --pause
completes "texte toml tsv" twdecode --format t
completes "json" twdecode --format = j
completes "--format --format-carte --formats" twdecode --format
completes "--code-site --code-systeme" twdecode --code-s
completes "--imprime" twdecode --imp

touch "$scratch/journal.txt" "$scratch/autre.log"
printf '[[format]]\nnom = "PARKING30"\naliases = ["P30"]\nlongueur = 30\nnumero_carte = "2-29"\n' \
    >"$scratch/parking.toml"
cd "$scratch" || exit 1
# The site's formats: those of a file given on the line, and the user's own.
completes "PARKING30" twdecode --formats parking.toml --encoder pa
completes "P30" twdecode --formats = parking.toml --format-carte P3
completes "" twdecode --encoder par
mkdir -p "$XDG_CONFIG_HOME/tarvelwiegand"
cp parking.toml "$XDG_CONFIG_HOME/tarvelwiegand/formats.toml"
completes "PARKING30" twdecode --encoder par
completes "journal.txt" twdecode -f jo
completes "journal.txt" twdecode --fichier j
completes "" twdecode 26.0.0
# The printed number is typed: no file name is offered after --imprime.
completes "" twdecode --imprime jo
exit "$status"
