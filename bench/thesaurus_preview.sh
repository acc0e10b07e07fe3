#!/usr/bin/env bash
# Preview Thesaurus against libmythes, the library office suites look words up with:
# every head word of th_en_US_v2 looked up both ways, the meanings and synonyms compared
# word by word (head words that head more than one entry are counted apart: the library
# finds one of them by binary search, Preview the first). Then the time of one look-up
# through the stems of en_US (a word that is no head word).
# Needs libmythes-dev.
#
#   bench/thesaurus_preview.sh     (LEXALOOM_CORPUS overrides /work/corpus-data; BUILD the tree)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CORPUS=${LEXALOOM_CORPUS:-/work/corpus-data}
DAT=$CORPUS/thesaurus/th_en_US_v2.dat
IDX=$CORPUS/thesaurus/th_en_US_v2.idx
DIC=$CORPUS/hunspell/en_US.dic
[ -f "$DAT" ] && [ -f "$IDX" ] || { echo "thesaurus_preview.sh: no corpus at $CORPUS" >&2; exit 1; }
pkg-config --exists mythes || { echo "thesaurus_preview.sh: libmythes-dev not installed" >&2; exit 1; }
cmake --build "$BUILD" -j2 --target lexaloom-cli >/dev/null
CLI=$BUILD/src/cli/lexaloom-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++17 "$ROOT/bench/mythes_preview.cpp" -o "$work/mythes_preview" $(pkg-config --cflags --libs mythes)

# The head words, as the .dat's headers give them.
python3 - "$DAT" "$work" <<'PY'
import collections, sys
dat, work = sys.argv[1], sys.argv[2]
lines = open(dat, encoding='utf-8', errors='surrogateescape').read().split('\n')
heads, i = [], 1
while i < len(lines):
    header = lines[i]
    if '|' not in header:
        i += 1
        continue
    word, count = header.split('|', 1)
    heads.append(word)
    digits = ''.join(c for c in count if c.isdigit())
    i += 1 + (int(digits) if digits else 0)
counts = collections.Counter(heads)
with open(work + '/unique', 'w', encoding='utf-8', errors='surrogateescape') as out:
    for word in sorted(counts):
        if counts[word] == 1:
            out.write(word + '\n')
print('head words: %d, heading more than one entry: %d' % (len(counts), sum(1 for c in counts.values() if c > 1)))
PY
set +e
"$CLI" preview-thesaurus --words "$work/unique" "$DAT" | grep -v '^# ' >"$work/ours"
set -e
"$work/mythes_preview" "$IDX" "$DAT" <"$work/unique" >"$work/theirs"
python3 - "$work/ours" "$work/theirs" <<'PY'
import sys
def words(path):
    result, word = {}, None
    for line in open(path, encoding='utf-8', errors='surrogateescape'):
        line = line.rstrip('\n')
        if line.startswith('='):
            word = line[1:]
            result[word] = []
        else:
            result[word].append(line)
    return result
ours, theirs = words(sys.argv[1]), words(sys.argv[2])
same = sum(1 for w in theirs if ours.get(w) == theirs[w])
print('looked up: %d, equal to libmythes: %d, different: %d' % (len(theirs), same, len(theirs) - same))
for w in [w for w in theirs if ours.get(w) != theirs[w]][:5]:
    print('  e.g. %s: ours %r, libmythes %r' % (w, ours.get(w, [])[:1], theirs[w][:1]))
sys.exit(0 if same == len(theirs) else 1)
PY
if [ -f "$DIC" ]; then
    start=$(date +%s%N)
    "$CLI" preview-thesaurus "$DAT" "$DIC" walked | grep '^# '
    echo "one look-up through the stems of en_US, loading included: $((($(date +%s%N) - start) / 1000000)) ms"
fi
