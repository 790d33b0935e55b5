#pragma once

#include "cardtable.h"
#include "randomsource.h"
#include "scriptedrandom.h"
#include "switchtimer.h"
#include "uabout.h"
#include "ucounting.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <source_location>
#include <type_traits>
#include <vector>

// A trainer window, shown and active, with short ways to its parts; the About box opens from
// its menu as in the program. Every named control is looked up once, here. A name the window
// lacks fails the test that asks for it, at the line that asked, and gets a stand-in that is no
// part of the window: a misspelt name fails one test or one row and never crashes the whole
// test program.
class TrainerFixture
{
    using Where = std::source_location;

public:
    // Cards drawn at the scripted positions, or by any other random source.
    explicit TrainerFixture(std::vector<std::int32_t> positions = {})
        : TrainerFixture(std::make_unique<ScriptedRandom>(std::move(positions)))
    {}
    explicit TrainerFixture(std::unique_ptr<RandomSource> source)
    {
        window = std::make_unique<TFCounting>(std::move(source));
        connectAboutBox(*window);
        QStringList absent;
        for (const QString &name : controlNames()) {
            if (QObject *found = window->findChild<QObject *>(name))
                m_controls.insert(name, found);
            else
                absent << name;
        }
        missing = absent.join(QLatin1String(", "));
        window->show();
        activate();
    }

    // Gives the window the activation back (a box or a minimising may have taken it) and waits
    // for it; sets active.
    void activate()
    {
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window.get());
    }

    // Every control the tests reach by name.
    static QStringList controlNames()
    {
        QStringList names{"client",  "Panel1", "Panel2",   "CardTable", "btnShuffle",
                          "btnFlip", "Exit1",  "mnuTimer", "mnuCount",  "mnuHome"};
        for (int n = 1; n <= 5; ++n)
            names << QStringLiteral("Label%1").arg(n);
        for (int n = 1; n <= CountingDrill::MaxDecks; ++n)
            names << QStringLiteral("mnudeck%1").arg(n);
        for (int n = 1; n <= CountingDrill::MaxFlipSize; ++n)
            names << QStringLiteral("mnuflip%1").arg(n);
        return names;
    }

    bool complete() const { return missing.isEmpty(); }

    // The control of that name and kind, or nullptr; never fails the test.
    template <typename T> T *find(const QString &name) const
    {
        return qobject_cast<T *>(m_controls.value(name));
    }
    // Why find() gave nullptr, for a test to fail with.
    template <typename T> static QString noSuch(const QString &name)
    {
        return QStringLiteral("the window has no %1 named \"%2\"")
            .arg(QLatin1String(T::staticMetaObject.className()), name);
    }

    QLabel *label(const QString &name, Where where = Where::current()) const
    {
        return control<QLabel>(name, where);
    }
    QPushButton *button(const QString &name, Where where = Where::current()) const
    {
        return control<QPushButton>(name, where);
    }
    QAction *item(const QString &name, Where where = Where::current()) const
    {
        return control<QAction>(name, where);
    }
    QWidget *widget(const QString &name, Where where = Where::current()) const
    {
        return control<QWidget>(name, where);
    }
    QString text(const QString &labelName, Where where = Where::current()) const
    {
        return label(labelName, where)->text();
    }

    void click(const QString &buttonName, Where where = Where::current()) const
    {
        QTest::mouseClick(button(buttonName, where), Qt::LeftButton);
    }
    void choose(const QString &itemName, Where where = Where::current()) const
    {
        item(itemName, where)->trigger();
    }
    // A key to the focused control, or to the window when no control has the focus.
    void key(Qt::Key k) const
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), k);
    }
    // Seconds of the shoe timer, delivered whether it runs or not.
    void tick(int times = 1) const
    {
        for (int i = 0; i < times; ++i)
            window->Timer1Timer();
    }
    // Seconds of the shoe timer as it delivers them: none once it is off.
    void tickWhileRunning(int times) const
    {
        for (int i = 0; i < times && window->timer()->isEnabled(); ++i)
            window->Timer1Timer();
    }

    // Runs what a person does while the modal About box is open, from inside the box's own
    // loop, once something opens it; a box left open is then closed, so that nothing waits on
    // it. With no About box open, the action does not run.
    static void whileAboutOpen(std::function<void(TFAbout *)> action)
    {
        QTimer::singleShot(0, [action = std::move(action)] {
            auto *about = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
            if (!about)
                return;
            action(about);
            if (about->isVisible())
                about->accept();
        });
    }

    // Plays a table's steps, the one language for every table of steps:
    //   a button's name           clicks it
    //   a menu item's name        chooses it
    //   "tick", "tick<N>"         one or N seconds of the timer, while it runs
    //   "flipToLast", "flipToEnd" flips until one card, or none, is left
    // Returns what stopped it, naming the step, or nothing when every step ran.
    QString play(const QStringList &steps) const
    {
        for (const QString &step : steps) {
            if (find<QPushButton>(step)) {
                click(step);
            } else if (find<QAction>(step)) {
                choose(step);
            } else if (step.startsWith(QLatin1String("tick"))) {
                bool ok = true;
                const int times = step.size() == 4 ? 1 : step.mid(4).toInt(&ok);
                if (!ok || times < 0)
                    return unknownStep(step);
                tickWhileRunning(times);
            } else if (step == QLatin1String("flipToLast") || step == QLatin1String("flipToEnd")) {
                const int stop = step == QLatin1String("flipToEnd") ? 0 : 1;
                QPushButton *flip = find<QPushButton>(QStringLiteral("btnFlip"));
                while (window->drill().CardsLeft() > stop) {
                    if (!flip || !flip->isEnabled())
                        return QStringLiteral("step \"%1\": Flip cannot be pressed with %2 cards "
                                              "left")
                            .arg(step)
                            .arg(window->drill().CardsLeft());
                    QTest::mouseClick(flip, Qt::LeftButton);
                }
            } else {
                return unknownStep(step);
            }
        }
        return {};
    }

    // The client area as it is painted now, in its own pixels; the designed part of it unless
    // the whole is asked for.
    QImage client(bool whole = false) const
    {
        QWidget *client = widget(QStringLiteral("client"));
        const QRect part = whole ? client->rect() : QRect(QPoint(0, 0), TFCounting::ClientSize);
        return client->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<TFCounting> window;
    bool active = false;
    // The names of controlNames() the window lacks, comma-separated.
    QString missing;

private:
    static QString unknownStep(const QString &step)
    {
        return QStringLiteral("unknown step \"%1\"").arg(step);
    }
    static void fail(const QString &message, Where where)
    {
        QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    }

    template <typename T> T *control(const QString &name, Where where) const
    {
        if (T *found = find<T>(name))
            return found;
        fail(noSuch<T>(name), where);
        return standIn<T>();
    }
    template <typename T> T *standIn() const
    {
        if constexpr (std::is_same_v<T, QAction>)
            return m_noItem;
        else if constexpr (std::is_same_v<T, QLabel>)
            return m_noLabel;
        else if constexpr (std::is_same_v<T, QPushButton>)
            return m_noButton;
        else
            return m_nowhere.get();
    }

    QHash<QString, QObject *> m_controls;
    // Parent of the stand-ins; never shown.
    std::unique_ptr<QWidget> m_nowhere = std::make_unique<QWidget>();
    QLabel *m_noLabel = new QLabel(m_nowhere.get());
    QPushButton *m_noButton = new QPushButton(m_nowhere.get());
    QAction *m_noItem = new QAction(m_nowhere.get());
};

// The caption of a menu item without the access key's marker.
inline QString caption(const QAction *item)
{
    return QString(item->text()).remove(QLatin1Char('&'));
}

// Positions that deal a one-deck shoe in canonical order: always the shoe's first card left.
inline std::vector<std::int32_t> inOrder(int draws)
{
    return std::vector<std::int32_t>(static_cast<std::size_t>(draws), 0);
}
