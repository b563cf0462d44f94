// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes writes fail for as long as it lives: files cannot grow past the given size (the write
// that would cross it fails with EFBIG), which stands in for a full disk even when the tests
// run as root.
#pragma once

#include <csignal>
#include <cstddef>
#include <sys/resource.h>

class LimiteEscritura {
public:
    explicit LimiteEscritura(std::size_t bytes) : senal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previo_);
        struct rlimit nuevo = previo_;
        nuevo.rlim_cur = bytes;
        activo_ = ::setrlimit(RLIMIT_FSIZE, &nuevo) == 0;
    }
    ~LimiteEscritura() {
        ::setrlimit(RLIMIT_FSIZE, &previo_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteEscritura(const LimiteEscritura&) = delete;
    LimiteEscritura& operator=(const LimiteEscritura&) = delete;
    bool Activo() const { return activo_; }

private:
    struct rlimit previo_ {};
    void (*senal_)(int);
    bool activo_ = false;
};
