// SPDX-License-Identifier: MIT
#include "toolkit/description/element.h"

namespace toolkit {

// Searches depth first, itself before its children in order, so the first of several equal names
// wins.
const Element *Element::find(QStringView elementName) const
{
    if (name == elementName)
        return this;
    for (const Element &child : children) {
        if (const Element *found = child.find(elementName))
            return found;
    }
    return nullptr;
}

} // namespace toolkit
