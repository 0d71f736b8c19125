// SPDX-License-Identifier: MIT
#pragma once

namespace toolkit {

// Makes the application's window reach screen readers as a window, and every widget of it at the
// place screen readers expect. Called once the application object exists (Qt's own choices would
// win if it came first); later calls do nothing.
void installWindowAccessible();

} // namespace toolkit
