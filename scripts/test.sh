#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest: the suite, the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target
# for a few seconds. Each stage is built only once the one before has passed.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=dev
[ "${CI:-}" = "true" ] && preset=ci
for stage in "$preset" asan fuzz; do
  scripts/setup.sh "$stage"
  ctest --preset "$stage"
done
