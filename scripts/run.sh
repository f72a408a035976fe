#!/usr/bin/env bash
# Builds everything and starts Tolvane on a virtual SCSI bus.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh"
if [ ! -x "$here/build/bin/Tolvane" ]; then
  echo "Tolvane is built from its parts as they land; there is nothing to start yet."
  exit 0
fi
exec "$here/build/bin/Tolvane"
