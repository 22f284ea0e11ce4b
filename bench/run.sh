#!/usr/bin/env bash
# Builds the benchmark (Release) and runs it at both sizes, 10,000 stock / 100,000 sales and
# 100,000 stock / 1,000,000 sales, on data files that it generates once and then reuses, each
# under Xvfb (the xcb platform, a real X server) and offscreen; then prints the README's tables
# (Xvfb figures, offscreen ones in brackets), which it also writes to build-bench-data/tables.md;
# then, when clang is installed, builds the conversion fuzzer in a build folder of its own and
# runs it for a bounded time. Not run by CI.
#
#   bench/run.sh [Google Benchmark flags, e.g. --benchmark_filter=page]
#
# OSTRELO_BENCH_BUILD   build folder of the benchmark    (default: build-bench in the tree)
# OSTRELO_FUZZ_BUILD    build folder of the fuzzer       (default: build-fuzz in the tree)
# OSTRELO_BENCH_DATA    folder of the generated files    (default: build-bench-data in the tree)
# OSTRELO_BENCH_REPETITIONS  repetitions of each case, of which the median counts (default: 5)
# OSTRELO_BUILD_JOBS    parallel build jobs              (default: 4)
# OSTRELO_FUZZ_SECONDS  how long the fuzzer runs         (default: 60; 0 leaves it out)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OSTRELO_BENCH_BUILD:-$root/build-bench}"
fuzz_build="${OSTRELO_FUZZ_BUILD:-$root/build-fuzz}"
data="${OSTRELO_BENCH_DATA:-$root/build-bench-data}"
fuzz_seconds="${OSTRELO_FUZZ_SECONDS:-60}"
repetitions="${OSTRELO_BENCH_REPETITIONS:-5}"
jobs="${OSTRELO_BUILD_JOBS:-4}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOSTRELO_BUILD_BENCH=ON \
    -DOSTRELO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target ostrelo-bench ostrelo-bench-start ostrelo-bench-data

if ! command -v xvfb-run >/dev/null; then
    echo "run.sh: xvfb-run is not installed (Debian package xvfb)." >&2
    exit 1
fi

mkdir -p "$data"
for size in "10000 100000" "100000 1000000"; do
    read -r stock sales <<<"$size"
    file="$data/shop-$stock-$sales.db"
    if [ ! -f "$file" ]; then
        echo "run.sh: writing $file"
        rm -f "$file.part"
        "$build/bench/ostrelo-bench-data" "$file.part" "$stock" "$sales"
        mv "$file.part" "$file"
    fi
    # The same file, the same flags, on a real X server and offscreen.
    xvfb-run -a -s "-screen 0 1024x768x24" env LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
        "$build/bench/ostrelo-bench" --shop-data="$file" --summary-tsv="$data/xvfb-$stock.tsv" \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true "$@"
    env LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$build/bench/ostrelo-bench" --shop-data="$file" --summary-tsv="$data/offscreen-$stock.tsv" \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true "$@"
done

{
    for stock in 10000 100000; do
        "$build/bench/ostrelo-bench" --markdown="$data/xvfb-$stock.tsv,$data/offscreen-$stock.tsv"
        echo
    done
    echo "Machine: nproc $(nproc), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')."
} | tee "$data/tables.md"

if [ "$fuzz_seconds" -gt 0 ]; then
    if ! command -v clang++ >/dev/null; then
        echo "run.sh: clang++ is not installed; the fuzzer is left out."
        exit 0
    fi
    # Every library of the fuzzer is built with coverage and address checks.
    cmake -S "$root" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRELO_BUILD_BENCH=ON -DOSTRELO_BUILD_FUZZER=ON \
        -DOSTRELO_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" >/dev/null
    cmake --build "$fuzz_build" -j"$jobs" --target ostrelo-fuzz-conversions
    corpus="$data/fuzz-corpus"
    mkdir -p "$corpus"
    # A few seeds of the kinds of text that the conversions meet.
    printf '%s' '2013年12月4日' >"$corpus/date"
    printf '%s' '2013年9月30日15时30分5秒' >"$corpus/date-time"
    printf '%s' '１２.５ｅ＋３元' >"$corpus/number"
    printf '%s' ' -9007199254.740993e-3' >"$corpus/plain-number"
    printf '%s' '  -2147483649' >"$corpus/integer"
    printf '%s' '红色 茶杯 大号' >"$corpus/name"
    printf '%s' "$(printf '\xba\xec\xc9\xab\xb2\xe8\xb1\xad')" >"$corpus/name-gbk"
    "$fuzz_build/bench/ostrelo-fuzz-conversions" -max_total_time="$fuzz_seconds" \
        -print_final_stats=1 "$corpus"
fi
