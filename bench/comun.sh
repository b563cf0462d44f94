# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the bench scripts (sourced, not run by bench/run: it is no benchmark itself).

# requerir NAME BIN PROGRAM...: stops the calling script quietly when a program is missing.
requerir() {
    local nombre=$1 bin=$2 p
    shift 2
    for p in "$@"; do
        if [ ! -x "$bin/$p" ]; then
            echo "$nombre: falta $bin/$p; se omite"
            exit 0
        fi
    done
}

# Best of three, in nanoseconds, of a command whose output is thrown away.
mejor() {
    local m="" t0 t
    for _ in 1 2 3; do
        t0=$(date +%s%N)
        "$@" >/dev/null
        t=$(($(date +%s%N) - t0))
        if [ -z "$m" ] || [ "$t" -lt "$m" ]; then m=$t; fi
    done
    echo "$m"
}

# Least CPU time (user + system) of five runs, in nanoseconds, of a command whose output is
# thrown away: on a shared machine, time spent waiting for a processor does not count.
mejor_cpu() {
    local m="" t
    for _ in 1 2 3 4 5; do
        t=$( { /usr/bin/time -f '%U %S' "$@" >/dev/null; } 2>&1 | tail -n 1 |
            awk '{ printf "%.0f", ($1 + $2) * 1e9 }')
        if [ -z "$m" ] || [ "$t" -lt "$m" ]; then m=$t; fi
    done
    echo "$m"
}
