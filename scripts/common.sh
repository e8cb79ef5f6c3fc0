# Sourced by every script of the project.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LUMRA_CACHE=${LUMRA_CACHE:-$root/build/cache}

die() {
    echo "error: $*" >&2
    exit 1
}
