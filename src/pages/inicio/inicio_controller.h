// SPDX-License-Identifier: MIT
#pragma once

// Stands beside the game state for as long as it lives; it has nothing of its own yet.
class InicioController
{
};
