#!/usr/bin/env bash
# The validate tools on real data, through the command line: the time of the run
# itself ("ms:", wall and CPU, loading left out) against its goal, and the issue count.
#   Thesaurus Validate, th_en_US_v2 against en_US      goal <= 2000 ms
#   HYP Validate, hyph_en_US against en_US             goal <= 5000 ms
#   AutoText Validate, the corpus' catalogues          goal <= 1000 ms
#
#   bench/validate_tools.sh     (LEXALOOM_CORPUS overrides /work/corpus-data; BUILD the tree)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CORPUS=${LEXALOOM_CORPUS:-/work/corpus-data}
cmake --build "$BUILD" -j2 --target lexaloom-cli >/dev/null
CLI=$BUILD/src/cli/lexaloom-cli

run() {
    local name=$1 goal=$2
    shift 2
    set +e
    report=$("$CLI" "$@")
    status=$?
    set -e
    local ms
    ms=$(grep '^ms: ' <<<"$report" | sed 's/^ms: //')
    echo "$name: $ms ms (goal <= $goal), exit $status, $(grep '^Issues:' <<<"$report")"
}

dic=$CORPUS/hunspell/en_US.dic
[ -f "$dic" ] || { echo "validate_tools.sh: no corpus at $CORPUS" >&2; exit 1; }
run "Thesaurus Validate th_en_US_v2 / en_US" 2000 validate-thesaurus "$CORPUS/thesaurus/th_en_US_v2.dat" "$dic"

patterns=$CORPUS/hyphenation/hyph_en_US.dic
run "HYP Validate hyph_en_US / en_US" 5000 validate-hyphenation "$patterns" "$dic"

# Our breaks against libhyphen's on the primary en_US words (lower-cased, as the office
# suite hyphenates): libhyphen's hyphenation is the list of correct words, so the good,
# wrong and missed breaks of HYP Validate's last step measure our engine against it.
if [ -f /usr/include/hyphen.h ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cc -O2 -o "$work/libhyphen_words" "$ROOT/bench/libhyphen_words.c" -lhyphen
    tail -n +2 "$dic" | sed 's#/.*##; s/[[:space:]].*//' | grep -v '^$' | tr '[:upper:]' '[:lower:]' | sort -u \
        >"$work/words"
    "$work/libhyphen_words" "$patterns" <"$work/words" | cut -f2 >"$work/hyphenated"
    set +e
    report=$("$CLI" validate-hyphenation --words "$work/hyphenated" "$patterns")
    set -e
    echo "HYP Validate against libhyphen on $(wc -l <"$work/words") en_US words:" \
        "$(grep -E '^(Good|Wrong|Missed) breaks:' <<<"$report" | tr '\n' ' ')"
    grep '^Breaks differ:' <<<"$report" | head -5 | sed 's/^/  e.g. /' || true
else
    echo "validate_tools.sh: libhyphen-dev not installed, the comparison with libhyphen skipped"
fi

for catalogue in "$CORPUS"/autotext/*/*/BlockList.xml; do
    [ -f "$catalogue" ] || continue
    run "AutoText Validate ${catalogue#"$CORPUS"/autotext/}" 1000 validate-autotext "$catalogue"
done
