// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps the warnings Qt prints for as long as it lives, for a test that expects none, and then
// gives the message handler back. Leaves out the one that Qt's windows platform prints for every
// window it makes under Wine, which lacks the function it names.
class KeptWarnings
{
public:
    KeptWarnings()
        : m_previous(qInstallMessageHandler(keep))
    {
        s_kept = &m_warnings;
    }
    ~KeptWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_kept = nullptr;
    }
    KeptWarnings(const KeptWarnings &) = delete;
    KeptWarnings &operator=(const KeptWarnings &) = delete;

    // Every warning kept so far, one a line; empty when there was none.
    QString text() const { return m_warnings.join(u'\n'); }
    bool isEmpty() const { return m_warnings.isEmpty(); }

private:
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (message.startsWith(u"EnableNonClientDpiScaling() failed"))
            return;
        if (type != QtDebugMsg && type != QtInfoMsg && s_kept)
            s_kept->append(message);
    }

    static inline QStringList *s_kept = nullptr;
    QStringList m_warnings;
    QtMessageHandler m_previous;
};
