// SPDX-License-Identifier: MIT
// The appearance settings on Linux desktops, from the desktop portal's Settings interface
// (org.freedesktop.portal.Settings) on the session bus: GNOME's, KDE's and others' portals all
// give it. The first frame never waits for it: the question is sent at once and not waited for,
// the answer that has arrived when the first frame is painted is in that frame, and a later one
// changes the look then. On X11 the text size that GNOME has put into the display's DPI already
// (Qt scales every window by it) is taken out of the portal's, here, so that it counts once.

#include "toolkit/desktop/appearance.h"
#include "toolkit/desktop/portal_appearance_unix.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace toolkit {
namespace {

constexpr QLatin1String portalService("org.freedesktop.portal.Desktop");
constexpr QLatin1String portalPath("/org/freedesktop/portal/desktop");
constexpr QLatin1String settingsInterface("org.freedesktop.portal.Settings");

// Whether there is a session bus to ask, without connecting: where none is named, the D-Bus
// library would try to start one for the X display (autolaunch), which is slow and leaves a bus
// behind.
bool sessionBusNamed()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

// The factor by which Qt scales every window from the display's DPI alone: on X11, where GNOME's
// Xft.dpi carries the text size. Wayland's scale never carries it, and elsewhere there is none.
qreal displayScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() != u"xcb" || !screen)
        return 1;
    bool set = false;
    const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    return screen->devicePixelRatio() / (set && asked > 0 ? asked : 1);
}

class PortalAppearanceSource : public AppearanceSource
{
    Q_OBJECT

public:
    PortalAppearanceSource()
        : m_displayScale(displayScale())
    {
        // Xft/DPI changes while the game runs when the player changes the text size or the
        // display's scale: the part of the text size it carries changes with it.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                    &PortalAppearanceSource::followDisplayScale);
        if (!sessionBusNamed())
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        // Changes are followed before the first answer is asked for, so none falls between.
        // QtDBus takes its receivers only by name.
        bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                    this, SLOT(settingChanged(QDBusMessage)));
        // A portal that ends and starts again (a desktop session restarting it) is asked again.
        // Where the bus starts the portal for our own question, its name appears while that
        // question is out, and the new portal answers it: asking again would only race it.
        auto *watcher = new QDBusServiceWatcher(portalService, bus,
                                                QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            if (!m_answer.isFinished())
                return;
            // An answer in already is taken first, so that a failing new question loses nothing.
            update([](PortalAppearance &) { return QString(); });
            askAll(QDBusConnection::sessionBus());
        });
        askAll(bus);
    }

    Appearance current() const override
    {
        // An answer that has come in but is not yet taken is read now: no waiting, as the call
        // has finished. What it holds that is good counts, as when it is taken.
        if (m_asked && !m_answerTaken && m_answer.isFinished()) {
            PortalAppearance known = m_known;
            readAnswer(m_answer.reply(), known);
            return told(known);
        }
        return told(m_known);
    }

private Q_SLOTS:
    void settingChanged(const QDBusMessage &message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.size() != 3 || arguments[0].metaType() != QMetaType::fromType<QString>()
            || arguments[1].metaType() != QMetaType::fromType<QString>()) {
            warnOnce(QStringLiteral(
                "SettingChanged came with arguments of the wrong kinds; the look stays as it was"));
            return;
        }
        update([&](PortalAppearance &known) {
            return known.take(arguments[0].toString(), arguments[1].toString(), arguments[2]);
        });
    }

private:
    Appearance told(const PortalAppearance &known) const
    {
        Appearance appearance = known.appearance();
        appearance.textScale = textScaleLeft(appearance.textScale, m_displayScale);
        return appearance;
    }

    void followDisplayScale()
    {
        const Appearance before = told(m_known);
        m_displayScale = displayScale();
        if (told(m_known) != before)
            Q_EMIT changed(told(m_known));
    }

    void askAll(const QDBusConnection &bus)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            portalService, portalPath, settingsInterface, QStringLiteral("ReadAll"));
        call << PortalAppearance::namespaces();
        m_answer = bus.asyncCall(call);
        m_asked = true;
        m_answerTaken = false;
        const int question = ++m_question;
        auto *watcher = new QDBusPendingCallWatcher(m_answer, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, question](QDBusPendingCallWatcher *finished) {
                    finished->deleteLater();
                    if (question == m_question)
                        update([](PortalAppearance &) { return QString(); });
                });
    }

    // Takes the answer to ReadAll, if it has come and is not yet taken.
    QString takeFinishedAnswer()
    {
        if (!m_asked || m_answerTaken || !m_answer.isFinished())
            return {};
        m_answerTaken = true;
        const QDBusMessage reply = m_answer.reply();
        // Without a portal, or one without Settings, the default look stays, quietly.
        if (reply.type() == QDBusMessage::ErrorMessage)
            return {};
        return readAnswer(reply, m_known);
    }

    // Takes ReadAll's answer, a{sa{sv}}, into known, in place of what the portal said before.
    static QString readAnswer(const QDBusMessage &reply, PortalAppearance &known)
    {
        if (reply.type() != QDBusMessage::ReplyMessage)
            return QStringLiteral("no answer; the look stays as it was");
        const QVariantList arguments = reply.arguments();
        if (arguments.size() != 1
            || arguments[0].metaType() != QMetaType::fromType<QDBusArgument>())
            return QStringLiteral(
                "ReadAll answered with arguments of the wrong kinds; the look stays as it was");
        const auto argument = arguments[0].value<QDBusArgument>();
        if (argument.currentSignature() != u"a{sa{sv}}")
            return QStringLiteral(
                       "ReadAll answered %1, expected a{sa{sv}}; the look stays as it was")
                .arg(argument.currentSignature());
        QMap<QString, QVariantMap> settings;
        argument >> settings;
        return known.takeAll(settings);
    }

    // Applies a change to what is known and tells of the new appearance, if it differs. (A reader
    // that read an answer early through current() hears of it again.) A value that cannot be
    // read changes nothing and is told of once in the program's life.
    template<typename Change>
    void update(Change change)
    {
        const Appearance before = told(m_known);
        // Settings changed after the answer was sent go over it.
        for (const QString &problem : {takeFinishedAnswer(), change(m_known)}) {
            if (!problem.isEmpty())
                warnOnce(problem);
        }
        const Appearance after = told(m_known);
        if (after != before)
            Q_EMIT changed(after);
    }

    void warnOnce(const QString &problem)
    {
        if (std::exchange(m_warned, true))
            return;
        qWarning("the desktop's appearance settings: %s", qPrintable(problem));
    }

    PortalAppearance m_known;
    qreal m_displayScale;
    QDBusPendingCall m_answer = QDBusPendingCall::fromCompletedCall(QDBusMessage());
    bool m_asked = false;
    bool m_answerTaken = false;
    int m_question = 0;
    bool m_warned = false;
};

} // namespace

std::unique_ptr<AppearanceSource> makeSystemAppearanceSource()
{
    return std::make_unique<PortalAppearanceSource>();
}

} // namespace toolkit

#include "appearance_unix.moc"
