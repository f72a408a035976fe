#!/usr/bin/env bash
# Installs every Debian package listed in deps/debian-packages.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t packages < <(grep -v '^\s*#' "$here/deps/debian-packages.txt" | grep -v '^\s*$')
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}" </dev/null
