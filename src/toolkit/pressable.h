// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>

namespace toolkit {

// What every button of the toolkit shares: its preferred size is its size, Tab reaches it (a
// click presses it without moving keyboard focus), Space and Enter press it, and it repaints when
// the pointer comes and goes, for its hover shade.
class Pressable : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Pressable(QWidget *parent = nullptr);

    // Whether to draw the focus ring: only while the window's last input was a key, not a
    // pointer press, so that mouse players never see one while keyboard focus still starts on a
    // control.
    bool showsFocus() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace toolkit
