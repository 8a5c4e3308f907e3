#!/bin/bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
#
# The bash completions of packaging/completions, loaded into bash with the system's
# bash-completion as an interactive shell would: a table of command lines and what each
# completes to, the options of each command's --help against those it completes, and each
# option completed on to a whole command line, which the command must take.
# Usage: completion-test.sh COMPLETIONS_FOLDER ENCODE_PROGRAM [PROTECT_PROGRAM]
# Exits 77 (skipped) without bash-completion.
set -u
completions=$(realpath "$1") encode=$(realpath "$2") protect=${3:+$(realpath "$3")}
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "no $framework: skipped"; exit 77; }
# shellcheck source=/dev/null
. "$framework"
# shellcheck source=/dev/null
. "$completions/entiform-encode"
# shellcheck source=/dev/null
. "$completions/entiform-protect"
failures=0
# Outside a real completion: options of the reply are not the test's concern, and the number
# of processors is two.
compopt() { :; }
_ncpus() { echo 2; }

# What bash would complete at the end of LINE with FUNCTION, sorted, on one line. The line is
# cut into words as bash cuts it: "=" is a word of its own (COMP_WORDBREAKS).
complete_line() { # function, line
    local function=$1 line=$2
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *' ' || $line == *= ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ *$//'
}

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir "$fixture/site"
touch "$fixture/a.html" "$fixture/b.htm" "$fixture/c.txt" "$fixture/d.md"
cd "$fixture" || exit 1

# function | command line (to its end) | completions
while IFS='|' read -r function line expected; do
    actual=$(complete_line "$function" "$line")
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: '$line' completes to '$actual', not '$expected'" >&2
        failures=$((failures + 1))
    fi
done <<'EOF'
_entiform_encode|entiform-encode --w|--wrap=
_entiform_encode|entiform-encode --wrap=|link mail script script-mail
_entiform_encode|entiform-encode --wrap=s|script script-mail
_entiform_encode|entiform-encode --hex --wrap=m|mail
_entiform_encode|entiform-encode --mix=|
_entiform_encode|entiform-encode --wrap |
_entiform_encode|entiform-encode --mix |a.html b.htm c.txt d.md site
_entiform_encode|entiform-encode --mix=7 c|c.txt
_entiform_encode|entiform-encode --h|--help --hex
_entiform_encode|entiform-encode --de|--decode
_entiform_encode|entiform-encode --hex |a.html b.htm c.txt d.md site
_entiform_encode|entiform-encode c|c.txt
_entiform_protect|entiform-protect |a.html b.htm site
_entiform_protect|entiform-protect --check s|site
_entiform_protect|entiform-protect --ext=md,.txt -i |c.txt d.md site
_entiform_protect|entiform-protect --ext=|
_entiform_protect|entiform-protect --ext |
_entiform_protect|entiform-protect --mix |a.html b.htm site
_entiform_protect|entiform-protect --jobs=|1 2
_entiform_protect|entiform-protect --in|--in-place
_entiform_protect|entiform-protect --c|--check
_entiform_protect|entiform-protect --check --st|--strict --strong
_entiform_protect|entiform-protect --m|--mix --mix=
_entiform_protect|entiform-protect -j |1 2
_entiform_protect|entiform-protect -j 2 --hex |a.html b.htm site
EOF

# Each option of a command's --help is completed, and each option completed is in --help.
check_options() { # function, command, program
    local function=$1 command=$2 program=$3 from_help from_completion
    from_help=$("$program" --help | grep -oE -- '(^|[^[:alnum:]-])--?[a-z][a-z-]*' \
        | sed 's/^[^-]*//' | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ *$//')
    from_completion=$(complete_line "$function" "$command -" | tr ' ' '\n' | sed 's/=$//' \
        | grep -vx -- '--' | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ *$//')
    if [ "$from_help" != "$from_completion" ]; then
        echo "FAIL: $command --help names '$from_help', its completion '$from_completion'" >&2
        failures=$((failures + 1))
    fi
}
check_options _entiform_encode entiform-encode "$encode"
[ -z "$protect" ] || check_options _entiform_protect entiform-protect "$protect"

# Each option completed from its first letters, then on: its value after "=" (the first offered,
# or one of the user's own where none is), or the next word (the first offered). The command
# line so made runs in the fixture's folder with empty input and must not be refused (exit
# status 2, the usage error).
user_value() { # option ending in "="
    case $1 in
    --ext=) echo html ;;
    --mix=) echo 7 ;;
    esac
}
# What an option needs beside it to be taken.
companion() { # option
    case $1 in
    --strict) echo "--check " ;;
    esac
}
run_completed() { # function, command, program
    local function=$1 command=$2 program=$3 option line completions status
    for option in $(complete_line "$function" "$command -"); do
        [ "$option" != -- ] || continue
        line="$command ${option:0:3}"
        case " $(complete_line "$function" "$line") " in
        *" $option "*) ;;
        *) echo "FAIL: '$line' does not complete to $option" >&2; failures=$((failures + 1)) ;;
        esac
        line="$command $(companion "$option")$option"
        if [[ $option == *= ]]; then
            completions=$(complete_line "$function" "$line")
            line+=${completions%% *}
            [[ -n $completions ]] || line+=$(user_value "$option")
        else
            completions=$(complete_line "$function" "$line ")
            [[ -z $completions ]] || line+=" ${completions%% *}"
        fi
        status=0
        # shellcheck disable=SC2086
        "$program" ${line#"$command" } </dev/null >/dev/null 2>"$fixture/err" || status=$?
        if [ "$status" -eq 2 ]; then
            echo "FAIL: the completed '$line' is refused: $(cat "$fixture/err")" >&2
            failures=$((failures + 1))
        fi
    done
}
run_completed _entiform_encode entiform-encode "$encode"
[ -z "$protect" ] || run_completed _entiform_protect entiform-protect "$protect"

[ "$failures" -eq 0 ] || exit 1
echo "completions: ok"
