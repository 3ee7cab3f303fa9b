#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer. From the bottom up:
#   numbers/                                  0  plain number types
#   elements/ isotopes/ formula/ refdata/ units/ solvents/ equilibria/ labcalc/
#                                             1  domain code (may use each other)
#   toolkit/                                  2  window toolkit and shared state
#   <subsystem>/ui/                           3  tool windows (their own subsystem only)
#   app/                                      4  the program itself
#   */tests/ bench/ fuzz/ tools/              5  above everything: may include anything
#
# Usage: tools/check_layers.sh [checkout]   (default: the checkout holding this script)
#
# Every C++ file of the checkout is read, tracked or not (files git ignores excepted), and
# every include is checked whether written "..." or <...>: a quoted name is read both
# beside the including file and from the root, as the compiler may find either, and "."
# and ".." are resolved before the layer is read. A C++ file in a folder that is no layer fails too, as does an
# include that names no file (a macro), since neither can be checked. Without git the
# files cannot be listed and the check fails.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "check_layers: $PWD is not a git checkout (or git is missing): nothing can be checked" >&2
    exit 2
fi
cd "$(git rev-parse --show-toplevel)"

domains="elements isotopes formula refdata units solvents equilibria labcalc"
cxx_extensions="h hh hpp hxx h++ inl ipp tpp tcc c cc cpp cxx c++ cppm ixx mpp"

# layer <path>: sets rank and subsystem for a repository path; rank is empty outside the
# layers. (Functions set variables rather than print: a subshell per include is slow.)
layer() {
    local path=$1 top=${1%%/*}
    rank='' subsystem=-
    [[ "$path" == */* ]] || return 0
    case "$path" in
    */tests/* | tests/* | bench/* | fuzz/* | tools/*) rank=5 ;;
    numbers/*) rank=0 ;;
    toolkit/*) rank=2 ;;
    app/*) rank=4 ;;
    */ui/*) [[ " $domains " == *" $top "* ]] && rank=3 subsystem=$top ;;
    *) [[ " $domains " == *" $top "* ]] && rank=1 subsystem=$top ;;
    esac
    return 0
}

# normalise <path>: sets normalised to the path with "." and ".." resolved and repeated
# slashes dropped; a ".." that climbs above the start stays in front.
normalise() {
    local part
    local -a parts out=()
    IFS=/ read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case "$part" in
        '' | .) ;;
        ..)
            if ((${#out[@]})) && [ "${out[-1]}" != .. ]; then
                unset 'out[-1]'
            else
                out+=(..)
            fi
            ;;
        *) out+=("$part") ;;
        esac
    done
    local IFS=/
    normalised="${out[*]}"
}

is_cxx() {
    local name=${1##*/}
    [[ "$name" == *.* ]] || return 1
    local extension=${name##*.}
    [[ " $cxx_extensions " == *" ${extension,,} "* ]]
}

status=0
fail() {
    echo "$1"
    status=1
}

include_pattern='^[[:space:]]*#[[:space:]]*include'
while IFS= read -r -d '' file; do
    is_cxx "$file" || continue
    [ -f "$file" ] || continue # deleted but not yet committed
    layer "$file"
    own_rank=$rank own_subsystem=$subsystem
    if [ -z "$own_rank" ]; then
        fail "$file: a C++ file outside every layer (add its folder to tools/check_layers.sh)"
        continue
    fi
    if [ "$own_rank" -lt 5 ]; then
        directory=${file%/*}
        while IFS= read -r line; do
            number=${line%%:*}
            text=${line#*:}
            # Where the compiler may find the file: a quoted name beside the including
            # file or from the repository root (both are checked, whichever exists), an
            # angle-bracketed one from the root.
            candidates=()
            if [[ "$text" =~ $include_pattern[[:space:]]*\"([^\"]+)\" ]]; then
                written=${BASH_REMATCH[1]}
                normalise "$directory/$written"
                candidates+=("$normalised")
                normalise "$written"
                candidates+=("$normalised")
            elif [[ "$text" =~ $include_pattern[[:space:]]*\<([^\>]+)\> ]]; then
                written=${BASH_REMATCH[1]}
                normalise "$written"
                candidates+=("$normalised")
            else
                fail "$file:$number: an include that names no file cannot be checked"
                continue
            fi
            for included in "${candidates[@]}"; do
                layer "$included"
                [ -n "$rank" ] || continue
                if [ "$rank" -gt "$own_rank" ]; then
                    fail "$file:$number: includes $written ($included), a layer above its own"
                    break
                elif [ "$own_rank" -eq 3 ] && [ "$rank" -eq 3 ] && [ "$subsystem" != "$own_subsystem" ]; then
                    fail "$file:$number: includes $written ($included), a window of another subsystem"
                    break
                fi
            done
        done < <(grep -n -E "$include_pattern" "$file" || true)
    fi
done < <(git ls-files -z --cached --others --exclude-standard)
exit $status
