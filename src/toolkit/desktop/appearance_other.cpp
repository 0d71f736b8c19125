// SPDX-License-Identifier: MIT
// Systems whose appearance settings the program does not read: the default look, always.

#include "toolkit/desktop/appearance.h"

namespace toolkit {
namespace {

class FixedAppearanceSource : public AppearanceSource
{
public:
    Appearance current() const override { return {}; }
};

} // namespace

std::unique_ptr<AppearanceSource> makeSystemAppearanceSource()
{
    return std::make_unique<FixedAppearanceSource>();
}

} // namespace toolkit
