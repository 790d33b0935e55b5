#pragma once

#include "cardstrip.h"
#include "cardtable.h"
#include "scriptedrandom.h"
#include "switchtimer.h"
#include "uabout.h"
#include "ucounting.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

// A trainer window on a scripted random source, shown and active, with short ways to its parts.
struct TrainerFixture
{
    explicit TrainerFixture(std::vector<std::int32_t> positions = {})
    {
        auto scripted = std::make_unique<ScriptedRandom>(std::move(positions));
        random = scripted.get();
        window = std::make_unique<TFCounting>(std::move(scripted));
        // As start-up does: "About..." opens the About box.
        QObject::connect(window.get(), &TFCounting::aboutRequested, window.get(),
                         [w = window.get()] { TFAbout::showModal(w); });
        window->show();
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window.get());
    }

    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    QLabel *label(const char *name) const { return child<QLabel>(name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QAction *item(const char *name) const { return child<QAction>(name); }
    QString text(const char *labelName) const { return label(labelName)->text(); }

    void click(const char *buttonName) const
    {
        QTest::mouseClick(button(buttonName), Qt::LeftButton);
    }
    void choose(const char *itemName) const { item(itemName)->trigger(); }
    void key(Qt::Key k) const { QTest::keyClick(QApplication::focusWidget(), k); }

    // The client area as it is painted now, in its own pixels; the designed part of it unless
    // the whole is asked for.
    QImage client(bool whole = false) const
    {
        auto *client = child<QWidget>("client");
        const QRect part = whole ? client->rect() : QRect(QPoint(0, 0), TFCounting::ClientSize);
        return client->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    }

    ScriptedRandom *random = nullptr;
    std::unique_ptr<TFCounting> window;
    bool active = false;
};

// The caption of a menu item without the access key's marker.
inline QString caption(const QAction *item)
{
    return QString(item->text()).remove(QLatin1Char('&'));
}
