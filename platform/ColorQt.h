// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows colour values (red in the lowest byte, then green, then blue) <-> QColor.
#pragma once

#include "platform/TColor.h"

#include <QColor>

namespace plataforma {

// The high byte (system and palette-relative colours) is not a colour of its own: ignored.
QColor AQColor(TColor color);
TColor DesdeQColor(const QColor& color);

} // namespace plataforma
