// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icons the executable carries, in this order: the program's own (MAINICON) and the two
// document icons (N_ETM01, N_ETM02), each a 32 × 32 picture drawn in resources/<name>.xpm. The
// build turns them into PNG files for the core; the window program also carries the pictures
// as Qt resources, ":/iconos/<name>.xpm".
#pragma once

#include <array>
#include <string_view>

namespace plataforma {

inline constexpr std::array<std::string_view, 3> kNombresIconos = {"MAINICON", "N_ETM01",
                                                                   "N_ETM02"};

// The icon of that index as a PNG file; empty outside 0 to 2.
std::string_view IconoPng(int indice);

} // namespace plataforma
