#pragma once

#include <QObject>

class QAbstractItemView;

// The application's event watcher: turns the wheel over a data grid into a
// one-line scroll and a click on the vehicle search's find panel into the
// find button's click, and gives every hint the program's timings.
class AppEvents : public QObject
{
    Q_OBJECT
public:
    // A hint shows after this pause and stays this long.
    static constexpr int kPausaDica = 500;
    static constexpr int kDuracaoDica = 20000;

    explicit AppEvents(QObject *parent = nullptr);
    ~AppEvents() override;

    // The data grid the widget belongs to (itself or its viewport), if any.
    static QAbstractItemView *GradeDe(QObject *objeto);
    // Scrolls the grid one line: down when the wheel turns towards the user.
    static void RolaUmaLinha(QAbstractItemView *grade, int delta);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
