#!/bin/sh
# Peak memory and time of tolvane-reg importing, then exporting, a registry
# that holds one 20 MB binary value.
#
#   bench/registry-memory.sh BUILD_DIR
#
# Needs GNU time (/usr/bin/time) for the peak resident size of the tool alone.
set -eu

tool="$1/src/tolvane-reg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Random bytes as "hex:" data, 16 to a line, every line but the last continued.
{
    printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Large]\n"Blob"=hex:'
    head -c 20971520 /dev/urandom | od -An -v -tx1 | sed 's/^ //; s/ /,/g; $!s/$/,\\/'
} >"$work/in.reg"
echo "input: $(wc -c <"$work/in.reg") bytes of text"

export TOLVANE_REGISTRY="$work/registry.db"
/usr/bin/time -f 'import: %e s, peak %M KB' "$tool" import "$work/in.reg"
/usr/bin/time -f 'export: %e s, peak %M KB' "$tool" export >"$work/out.reg"

# The value read back must be the bytes written.
extract() { sed -n '/^"Blob"=hex:/,$p' "$1" | tr -d ' \\\n' | sed 's/^"Blob"=hex://; s/,/\n/g' | grep . ; }
if [ "$(extract "$work/in.reg" | md5sum)" = "$(extract "$work/out.reg" | md5sum)" ]; then
    echo "round trip: same bytes"
else
    echo "round trip: DIFFERENT bytes"
    exit 1
fi
