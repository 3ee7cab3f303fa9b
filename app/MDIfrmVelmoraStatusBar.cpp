// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "toolkit/Twips.h"
#include "toolkit/Version.h"
#include "toolkit/modVelmora.h"

#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

// The status bar: version, the active window's screen code, the keyboard's lock states,
// date and time.

namespace velmora::app
{

namespace
{

// Status-bar panel widths in twips: the version panel, then six narrow ones.
constexpr int kVersionPanelWidth = 9712;
constexpr int kPanelWidth = 1764;

// X11 modifier bits carried by key events on the xcb platform.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10;

} // namespace

void MDIfrmVelmora::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    static const char* const kTooltips[7]
        = { "", "Actual screen", "", "", "", "Current date", "Current time" };
    // What a screen reader announces for each panel (the designed tooltips are English).
    static const char* const kSpokenNames[7] = { "Version", "Écran actif",
        "Verrouillage des majuscules", "Verrouillage numérique", "Insertion", "Date", "Heure" };
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setToolTip(QString::fromLatin1(kTooltips[i]));
        panel->setAccessibleName(QString::fromUtf8(kSpokenNames[i]));
        panel->setContentsMargins(4, 0, 4, 0);
        if (i == 0) {
            // The version panel takes what room is left, up to its designed width.
            panel->setMinimumWidth(toolkit::twips(kPanelWidth));
            panel->setMaximumWidth(toolkit::twips(kVersionPanelWidth));
            bar->addWidget(panel, 1);
        } else {
            panel->setFixedWidth(toolkit::twips(kPanelWidth));
            panel->setAlignment(Qt::AlignCenter);
            bar->addPermanentWidget(panel);
        }
        m_panels[i] = panel;
    }
    m_panels[0]->setText(QStringLiteral("Velmora V. ") + QLatin1StringView(toolkit::kVersion));
    m_panels[2]->setText(QStringLiteral("CAPS"));
    m_panels[3]->setText(QStringLiteral("NUM"));
    m_panels[4]->setText(QStringLiteral("INS"));
    modVelmora::registerScreenCodePanel(m_panels[1]);
    updateKeyboardPanels();

    updateClock();
    auto* clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("statusClock"));
    connect(clock, &QTimer::timeout, this, &MDIfrmVelmora::updateClock);
    clock->start(1000);
}

void MDIfrmVelmora::updateClock()
{
    const QLocale locale;
    m_panels[5]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    m_panels[6]->setText(locale.toString(QTime::currentTime(), QStringLiteral("HH:mm")));
}

void MDIfrmVelmora::updateKeyboardPanels()
{
    // A panel whose key is off is greyed, as the desktop's own status bars do; a screen
    // reader cannot see the grey, so the state is also said in words.
    const bool states[3] = { m_capsLock, m_numLock, m_insert };
    for (int i = 0; i < 3; ++i) {
        m_panels[2 + i]->setEnabled(states[i]);
        m_panels[2 + i]->setAccessibleDescription(
            states[i] ? QStringLiteral("activé") : QStringLiteral("désactivé"));
    }
}

bool MDIfrmVelmora::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const quint32 state = key->nativeModifiers();
            m_capsLock = state & kX11LockMask;
            m_numLock = state & kX11NumLockMask;
            if (key->key() == Qt::Key_CapsLock && event->type() == QEvent::KeyPress)
                m_capsLock = !m_capsLock;
            if (key->key() == Qt::Key_NumLock && event->type() == QEvent::KeyPress)
                m_numLock = !m_numLock;
        }
        if (key->key() == Qt::Key_Insert && event->type() == QEvent::KeyPress
            && !key->isAutoRepeat() && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            m_insert = !m_insert;
        updateKeyboardPanels();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace velmora::app
