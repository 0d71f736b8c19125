// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace toolkit {

// Text that tells assistive technology what it says when it is shown: a screen reader announces
// it without the user moving there. It announces only while it has an accessible name, so a text
// that is empty for now stays quiet.
class LiveText : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace toolkit
