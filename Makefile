# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Build kinds: build/release (optimised programs in build/release/bin), build/test (sanitizers),
# build/test-release (the tests again, optimised: the entries' pool exists only there).
CMAKE_GEN := -G Ninja
JOBS ?= $(shell nproc)
# ON turns compiler warnings into errors (CI does).
VORNA_WERROR ?= OFF
# Where make install puts the programs (lib/vorna, bin) and the desktop's files (share). The
# scripts get it exactly as typed: make never expands it nor exports it, and the shell reads it
# single-quoted.
ifeq ($(origin PREFIX),undefined)
PREFIX := $(value HOME)/.local
endif
unexport PREFIX
prefijo = '$(subst ','\'',$(value PREFIX))'

.PHONY: bootstrap build run test bench fuzz install uninstall deb clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build/release -j $(JOBS)

run: build
	scripts/run

test: bootstrap
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVORNA_SANITIZE=ON -DBUILD_TESTING=ON \
	    -DVORNA_WERROR=$(VORNA_WERROR)
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build/test-release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
	    -DVORNA_WERROR=$(VORNA_WERROR)
	cmake --build build/test-release -j $(JOBS)
	cd build/test-release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: bootstrap
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVORNA_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	bench/run build/bench

fuzz: bootstrap
	cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	    -DVORNA_GUI=OFF -DVORNA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)
	fuzz/run build/fuzz

install: build
	scripts/instalar $(prefijo)

uninstall:
	scripts/desinstalar $(prefijo)

# The Debian package, build/vorna_<version>_<arch>.deb, of build/release's programs.
deb: build
	packaging/construir-deb build/release build

clean:
	rm -rf build
