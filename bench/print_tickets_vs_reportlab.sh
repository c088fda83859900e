#!/usr/bin/env bash
# The ticket printout of 20,000 tickets as PDF: `pelmora-cli print tickets`
# side by side with a plain reportlab script drawing the same pages
# (bench/reportlab_tickets.py), in one run on the same machine; each is run
# RUNS times in turn and the median wall time and the file size are shown.
# Needs python3-reportlab (Debian), which it installs through
# scripts/install-deps when missing.
#
# Usage: bench/print_tickets_vs_reportlab.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a release build with pelmora-cli (default: build/release)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-$source_dir/build/release}
runs=${2:-7}
cli=$build/src/cli/pelmora-cli
[ -x "$cli" ] || { echo "No pelmora-cli in $build: build it first (cmake --build $build -j 3)." >&2; exit 2; }
bash "$source_dir/scripts/install-deps" python3-reportlab
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_large_files.py" "$work"

seconds() {  # wall time of one run of the command, in seconds
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

pelmora=()
reportlab=()
for ((i = 0; i < runs; ++i)); do
  rm -f "$work/pelmora.pdf" "$work/reportlab.pdf"
  pelmora+=("$(seconds "$cli" print tickets "$work/large.tkt" --pdf "$work/pelmora.pdf")")
  reportlab+=("$(seconds /usr/bin/python3 "$here/reportlab_tickets.py" "$work/large.tkt" "$work/reportlab.pdf")")
done
printf '%-22s %10s %12s %8s\n' "20,000 tickets to PDF" "median s" "bytes" "pages"
printf '%-22s %10s %12s %8s\n' "pelmora-cli" "$(printf '%s\n' "${pelmora[@]}" | median)" \
  "$(stat -c %s "$work/pelmora.pdf")" "$(pdfinfo "$work/pelmora.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')"
printf '%-22s %10s %12s %8s\n' "reportlab" "$(printf '%s\n' "${reportlab[@]}" | median)" \
  "$(stat -c %s "$work/reportlab.pdf")" "$(pdfinfo "$work/reportlab.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')"
