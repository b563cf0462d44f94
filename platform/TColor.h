// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Windows colour value: red in the lowest byte, then green, then blue.
#pragma once

#include <cstdint>

using TColor = std::int32_t;
