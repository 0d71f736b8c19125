// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/widgets/page_item.h"

#include <QAbstractButton>

namespace toolkit {

// What every button of the toolkit shares: its measured size is its size, Tab and a press give it
// keyboard focus (a press without showing the focus ring), Space and Enter press it, and it
// repaints when the pointer comes and goes, for its hover shade.
class Pressable : public QAbstractButton, public PageItem
{
    Q_OBJECT

public:
    explicit Pressable(QWidget *parent = nullptr);

    // Whether to draw the focus ring: only while the window's last input was a key, not a
    // pointer press, so that mouse players never see one while keyboard focus still starts on a
    // control.
    bool showsFocus() const;

    // Its size at the page's geometry: the look's sizes and lines times the page's scale, the
    // label's text larger by the player's text size too.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace toolkit
