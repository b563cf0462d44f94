// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ColorQt.h"

namespace plataforma {

QColor AQColor(TColor color) {
    // Each channel is masked to one byte, so the high byte never reaches QColor: 0x01FF8040 gives
    // red 0x40, green 0x80, blue 0xFF.
    const auto c = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TColor DesdeQColor(const QColor& color) {
    // Converted to RGB first, so a colour held as HSV or CMYK still yields its red, green and
    // blue; the result's high byte stays zero.
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(static_cast<std::uint32_t>(rgb.red()) |
                               (static_cast<std::uint32_t>(rgb.green()) << 8) |
                               (static_cast<std::uint32_t>(rgb.blue()) << 16));
}

} // namespace plataforma
