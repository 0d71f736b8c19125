// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/layout.h"

namespace toolkit {

// Text that assistive technology announces when it appears, as it would an alert, without the
// user moving there. It speaks its accessible name, and only while it has one, so a text that is
// empty for now (or blanks) stays quiet.
class LiveText : public Text
{
    Q_OBJECT

public:
    explicit LiveText(const QString &text, QWidget *parent = nullptr);

    // As Text; a new name is announced at once when the text is already shown.
    void adopt(QWidget &newer) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void announce();
};

} // namespace toolkit
