#pragma once

#include <QObject>
#include <QPointer>

class QLocalServer;
class QWidget;

// A second start of the program finds the running copy through a local
// socket named after the single-copy lock, and asks it to bring its window
// to the front (restored when minimised) before it ends.
class ChamadaJanela : public QObject
{
    Q_OBJECT
public:
    // The running copy listens under nome for its window.
    ChamadaJanela(const QString &nome, QWidget *janela);
    ~ChamadaJanela() override;

    // The second start: true when a running copy took the request.
    static bool ChamaCopiaAtiva(const QString &nome, int esperaMs = 2000);
    // Restores a minimised window and brings it to the front.
    static void TrazParaFrente(QWidget *janela);

private:
    QLocalServer *m_servidor;
    QPointer<QWidget> m_janela;
};
