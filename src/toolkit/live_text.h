// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace toolkit {

// Text that assistive technology announces when it appears, as it would an alert, without the
// user moving there. It speaks its accessible name, and only while it has one, so a text that is
// empty for now (or blanks) stays quiet.
class LiveText : public QLabel
{
    Q_OBJECT

public:
    explicit LiveText(const QString &text, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace toolkit
