// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests that need another process, or another user: root may write anywhere, so a test that
// meets a permission check drops to an unprivileged user in a child.
#pragma once

#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The user tests drop to when they run as root, to meet the permission checks root skips.
constexpr uid_t kNadie = 65534;

// How a child ended: its exit status (or the signal that ended it) and what it wrote to the
// pipe it was handed.
struct Fin {
    int estado = -1;
    int senal = 0;
    std::string mensaje;
};

// Runs `f` in a child process, handing it the pipe's writing end; `padre` runs meanwhile with
// the child's pid and the reading end.
inline Fin EnHijo(const std::function<int(int)>& f,
                  const std::function<void(pid_t, int)>& padre = {}) {
    int tubo[2];
    if (::pipe(tubo) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        ::_exit(f(tubo[1]));
    }
    ::close(tubo[1]);
    if (padre) padre(pid, tubo[0]);
    Fin fin;
    char buf[512];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;)
        fin.mensaje.append(buf, static_cast<size_t>(n));
    ::close(tubo[0]);
    int w = 0;
    ::waitpid(pid, &w, 0);
    if (WIFEXITED(w)) fin.estado = WEXITSTATUS(w);
    if (WIFSIGNALED(w)) fin.senal = WTERMSIG(w);
    return fin;
}

// Writes the text to the pipe a child was handed.
inline void Contar(int fd, const std::string& texto) {
    if (::write(fd, texto.data(), texto.size()) < 0) ::_exit(9);
}

// Drops the child to the unprivileged user, with `grupos` as its other groups.
inline bool SerNadie(const std::vector<gid_t>& grupos = {}) {
    return ::setgroups(grupos.size(), grupos.data()) == 0 && ::setgid(kNadie) == 0 &&
           ::setuid(kNadie) == 0;
}
