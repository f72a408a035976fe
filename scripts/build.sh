#!/usr/bin/env bash
# Configures and builds everything into build/ (programs in build/bin/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_WERROR="$werror"
cmake --build "$here/build" -j "$(nproc)"
