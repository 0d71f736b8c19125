// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/record.h"

// The players' colours.
class MyColors
{
public:
    static constexpr toolkit::ArgbColor red{0xFFF60C04};
    // Translucent on purpose: alpha 0xAC.
    static constexpr toolkit::ArgbColor blue{0xAC2004F6};
};
