// SPDX-License-Identifier: MIT
#pragma once

namespace toolkit {

// Gives the toolkit's widgets (buttons, texts and plain containers) interfaces of their own that
// say what Qt's would and tell their places as the platform needs them, where it needs them
// (installAccessiblePlaces). Called once the application object exists; later calls do nothing.
void installWidgetAccessible();

} // namespace toolkit
