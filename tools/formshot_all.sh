#!/usr/bin/env bash
# Writes every registered form as PNGs into a folder (FORM.png the form alone,
# FORM.frame.png the program's surface with the form where the game shows it:
# a screen in the main frame beside the button column), or compares two such
# folders pixel by pixel:
#   tools/formshot_all.sh shoot DIR [BUILD]
#   tools/formshot_all.sh compare DIR_A DIR_B
#   tools/formshot_all.sh stale DIR      (partial repaints leave no stale pixel)
set -euo pipefail
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
case "${1:-}" in
  shoot)
    out=$2 build=${3:-build}
    mkdir -p "$out"
    export ZAL_SEED=${ZAL_SEED:-7}
    for f in $("$build/tools/formshot" --list); do
      "$build/tools/formshot" "$f" "$out/$f.png" >/dev/null
      "$build/tools/formshot" --in-frame "$f" "$out/$f.frame.png" >/dev/null
    done
    ls "$out" | wc -l
    ;;
  compare)
    a=$2 b=$3 bad=0
    for p in "$a"/*.png; do
      n=$(basename "$p")
      if [ ! -f "$b/$n" ]; then echo "only in $a: $n"; bad=1; continue; fi
      d=$(compare -metric AE "$p" "$b/$n" null: 2>&1 || true)
      if [ "$d" != "0" ]; then echo "differs: $n ($d pixels)"; bad=1; fi
    done
    for p in "$b"/*.png; do [ -f "$a/$(basename "$p")" ] || echo "new in $b: $(basename "$p")"; done
    [ $bad = 0 ] && echo "all forms identical"
    exit $bad
    ;;
  stale)
    out=$2 build=${3:-build} bad=0
    mkdir -p "$out"
    export ZAL_SEED=${ZAL_SEED:-7}
    for f in $("$build/tools/formshot" --list); do
      timeout 60 "$build/tools/formshot" --stale "$f" "$out/$f.stale.png" 2>/dev/null | grep stale ||
        { ZAL_STALE_NO_CLICKS=1 timeout 60 "$build/tools/formshot" --stale "$f" "$out/$f.stale.png" 2>/dev/null |
            grep stale | sed 's/$/ (no clicks: they need the whole game)/'; } || { echo "$f: no verdict"; bad=1; }
    done
    exit $bad
    ;;
  *) echo "usage: $0 shoot DIR [BUILD] | compare DIR_A DIR_B | stale DIR [BUILD]" >&2; exit 2 ;;
esac
