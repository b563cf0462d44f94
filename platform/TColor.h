// A Windows colour value: red in the lowest byte, then green, then blue.
#pragma once

#include <cstdint>

using TColor = std::int32_t;
