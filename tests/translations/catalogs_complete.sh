#!/usr/bin/env bash
# Every text the program marks for translation has a translation in the catalog of every language
# in po/LINGUAS, and every catalog compiles without a fault. Usage: catalogs_complete.sh SOURCE_DIR
set -euo pipefail
cd "$1"
pot=$(mktemp)
trap 'rm -f "$pot"' EXIT
find platform launch app windows browser ui -name '*.cpp' -print0 | sort -z |
    xargs -0 xgettext --from-code=UTF-8 --language=C++ --keyword=translate:1 --no-location \
        --force-po -o "$pot"
grep -q '^msgid "[^"]' "$pot" || { echo "no translatable text found" >&2; exit 1; }
sed -i "s/charset=CHARSET/charset=UTF-8/" "$pot"
status=0
while read -r language; do
    [ -n "$language" ] || continue
    msgfmt --check -o /dev/null "po/$language.po" || status=1
    msgcmp "po/$language.po" "$pot" || { echo "po/$language.po lacks the texts above" >&2; status=1; }
done < <(grep -v '^#' po/LINGUAS)
exit $status
