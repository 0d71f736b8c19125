// SPDX-License-Identifier: MIT
#include "utils/widgets.h"

std::unique_ptr<toolkit::FilledButton> Widgets::btnRaya(toolkit::Record record) const
{
    toolkit::ButtonStyle style;
    style.minimumSize = QSize(100, 100);
    style.cornerRadius = 50;
    style.labelPixelSize = 25;
    style.fill = QColor::fromRgba(fillColor);
    style.label = QColor::fromRgba(cellLabelColor);
    return std::make_unique<toolkit::FilledButton>(style, std::move(record));
}

std::unique_ptr<toolkit::FilledButton> Widgets::buttonMenu(toolkit::Record record) const
{
    toolkit::ButtonStyle style;
    style.minimumSize = QSize(88, 36);
    style.cornerRadius = 5;
    style.fill = QColor::fromRgba(fillColor);
    style.label = QColor::fromRgba(contentColor);
    return std::make_unique<toolkit::FilledButton>(style, std::move(record));
}
