#pragma once

#include <QObject>

class QAbstractItemView;

// The application's event watcher: turns the wheel over a data grid into a
// one-line scroll and a click on the vehicle search's find panel into the
// find button's click.
class AppEvents : public QObject
{
    Q_OBJECT
public:
    explicit AppEvents(QObject *parent = nullptr);
    ~AppEvents() override;

    // The data grid the widget belongs to (itself or its viewport), if any.
    static QAbstractItemView *GradeDe(QObject *objeto);
    // Scrolls the grid one line: down when the wheel turns towards the user.
    static void RolaUmaLinha(QAbstractItemView *grade, int delta);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
