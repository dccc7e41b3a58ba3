#!/usr/bin/env bash
# The engine and screen tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (VTRIX_SANITIZE) in build-asan. Any report fails the run: undefined behaviour aborts
# (-fno-sanitize-recover=all), and so does a leak. Qt's own libraries are not instrumented;
# scripts/lsan.supp silences leaks that lie wholly in them, never in our code. Allocation stacks
# are unwound in full (fast_unwind_on_malloc=0) so that a leak inside Qt is recognised as such.
set -euo pipefail
cd "$(dirname "$0")/../.."

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVTRIX_SANITIZE=ON -DVTRIX_WERROR=ON -DVTRIX_BUILD_BENCH=OFF >/dev/null

# Only the test programs and the game they start (and what those link): the tools and the
# benchmarks are not run here.
mapfile -t targets < <(cmake --build build-asan --target help |
                       sed -n 's/^\([A-Za-z0-9_-]*_tests\?\|vantorix\): phony$/\1/p')
if [ ${#targets[@]} -eq 0 ]; then
  echo "no test targets found in build-asan" >&2
  exit 1
fi
echo "== sanitizer build of: ${targets[*]}"
cmake --build build-asan -j "$(nproc)" --target "${targets[@]}"
# The install check and the translated files' check are about packaging, not memory (and the
# translated files are not among the targets built here); the exit stress test starts the program
# hundreds of times; the screen-reader game is about what the accessibility bus shows, through
# Qt's own bridge over D-Bus; and the desktop tests are about what a window manager does with
# the game's windows: the normal build runs all five.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^(install_|l10n_|stress_|vantorix_screen_reader(_de)?$|vantorix_desktop_)'
