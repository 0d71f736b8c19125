// SPDX-License-Identifier: MIT
#include "utils/colors.h"

#include <QGuiApplication>

Palette Palette::of(const toolkit::Appearance &appearance, const QPalette &system)
{
    if (appearance.highContrast)
        return appearance.systemColors ? systemColors(system) : highContrast(appearance.dark);
    return appearance.dark ? dark() : light();
}

Palette Palette::of(const toolkit::Appearance &appearance)
{
    // The application's palette is read only where the system's colours are wanted.
    if (appearance.highContrast && appearance.systemColors)
        return systemColors(QGuiApplication::palette());
    if (appearance.highContrast)
        return highContrast(appearance.dark);
    return appearance.dark ? dark() : light();
}

Palette Palette::light()
{
    Palette palette;
    palette.paper = QColor(0xF5, 0xF1, 0xE8);
    palette.ink = QColor(0x1F, 0x3B, 0x4D);
    palette.shape = QColor(0xD5, 0xE5, 0xDF);
    palette.cellFill = palette.ink;
    palette.mark = QColor(0xF2, 0xC1, 0x4E);
    palette.buttonLabel = palette.paper;
    palette.panel = QColor(0xFF, 0xFF, 0xFF);
    palette.scrim = QColor(0, 0, 0, 0x8A);
    palette.toolTip = palette.panel;
    palette.toolTipText = palette.ink;
    return palette;
}

Palette Palette::dark()
{
    // Night-time colours of the same game: the cream and navy turn to a deep blue-grey page with
    // steel cells, light enough to stand out from the page, and pale gold marks on them.
    Palette palette;
    palette.paper = QColor(0x12, 0x1B, 0x24);
    palette.ink = QColor(0xED, 0xE4, 0xD3);
    palette.shape = QColor(0x1F, 0x30, 0x3E);
    palette.cellFill = QColor(0x4E, 0x6E, 0x85);
    palette.mark = QColor(0xFF, 0xF4, 0xCC);
    palette.buttonLabel = palette.mark;
    palette.panel = QColor(0x1B, 0x28, 0x33);
    palette.scrim = QColor(0, 0, 0, 0xA0);
    palette.toolTip = palette.panel;
    palette.toolTipText = palette.ink;
    return palette;
}

Palette Palette::highContrast(bool dark)
{
    // No decoration and no shades: the shape behind the title takes the page's colour, buttons
    // are flat, and the side menu's panel has an edge.
    Palette palette;
    palette.flat = true;
    if (dark) {
        palette.paper = QColor(0x00, 0x00, 0x00);
        palette.ink = QColor(0xFF, 0xFF, 0xFF);
        palette.cellFill = QColor(0xFF, 0xE6, 0x00);
        palette.mark = QColor(0x00, 0x00, 0x00);
        palette.highlight = QColor(0xFF, 0xFF, 0xFF);
        palette.highlightedText = QColor(0x00, 0x00, 0x00);
    } else {
        palette.paper = QColor(0xFF, 0xFF, 0xFF);
        palette.ink = QColor(0x00, 0x00, 0x00);
        palette.cellFill = QColor(0x0B, 0x1F, 0x33);
        palette.mark = QColor(0xFF, 0xE6, 0x00);
        palette.highlight = QColor(0x00, 0x00, 0x00);
        palette.highlightedText = QColor(0xFF, 0xFF, 0xFF);
    }
    palette.shape = palette.paper;
    palette.buttonLabel = palette.mark;
    palette.panel = palette.paper;
    palette.panelEdge = palette.ink;
    palette.scrim = QColor(0, 0, 0, 0xB0);
    palette.toolTip = palette.paper;
    palette.toolTipText = palette.ink;
    return palette;
}

Palette Palette::systemColors(const QPalette &system)
{
    // The player's own colours in their pairs, and nothing of ours: no dimming either, since
    // translucency would mix a colour of its own.
    Palette palette;
    palette.flat = true;
    palette.paper = system.color(QPalette::Active, QPalette::Window);
    palette.ink = system.color(QPalette::Active, QPalette::WindowText);
    palette.shape = palette.paper;
    palette.cellFill = system.color(QPalette::Active, QPalette::Button);
    palette.mark = system.color(QPalette::Active, QPalette::ButtonText);
    palette.buttonLabel = palette.mark;
    palette.buttonBorder = palette.mark;
    palette.highlight = system.color(QPalette::Active, QPalette::Highlight);
    palette.highlightedText = system.color(QPalette::Active, QPalette::HighlightedText);
    palette.focusRing = palette.highlight;
    palette.panel = palette.paper;
    palette.panelEdge = palette.ink;
    // Tooltips keep the system's own colours (toolTip stays invalid).
    return palette;
}
