#!/usr/bin/env bash
# Builds everything and starts Tolvane on a virtual SCSI bus: a disk at
# target 0 and a recorder with a blank CD-RW at target 4 of host adapter 0.
# Set TOLVANE_SCSI_BUS to a bus file of your own to use another bus, or to
# an empty value to use the machine's SCSI generic devices.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh"

demo="$here/build/demo-bus"
if [ ! -f "$demo/bus.txt" ]; then
  mkdir -p "$demo/disc"
  cat > "$demo/bus.txt" <<'BUS'
# The virtual bus of scripts/run.sh. The recorder's disc lives in disc/.
adapter 0 id="VIRTUAL SCSI BUS"
device 0 0 0 type=0 vendor="TOLVANE" product="VIRTUAL DISK" revision="1.0"
device 0 4 0 type=5 vendor="TOLVANE" product="VIRTUAL CD-RW" revision="1.0" disc="disc"
BUS
fi
export TOLVANE_SCSI_BUS="${TOLVANE_SCSI_BUS-$demo/bus.txt}"

if [ ! -x "$here/build/bin/Tolvane" ]; then
  echo "Tolvane is built from its parts as they land; there is nothing to start yet."
  exit 0
fi
echo "Virtual bus: $TOLVANE_SCSI_BUS (the recorder's disc is in $demo/disc)"
exec "$here/build/bin/Tolvane"
