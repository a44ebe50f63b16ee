// A second start brings the running copy's window to the front, restored
// when it was minimised.

#include "app/ChamadaJanela.h"

#include <QWidget>
#include <QtTest>

class tst_ChamadaJanela : public QObject
{
    Q_OBJECT

private slots:
    void segundaPartidaTrazJanela()
    {
        const QString nome = QStringLiteral("CATTESTE-%1").arg(QCoreApplication::applicationPid());
        // Nobody listening: the second start ends on its own.
        QVERIFY(!ChamadaJanela::ChamaCopiaAtiva(nome, 200));

        auto *janela = new QWidget;
        janela->resize(400, 300);
        janela->showMinimized();
        QTRY_VERIFY(janela->isMinimized());
        new ChamadaJanela(nome, janela);
        // The request is answered by the running copy's event loop.
        bool chamou = false;
        QTimer::singleShot(0, [&] { chamou = ChamadaJanela::ChamaCopiaAtiva(nome, 500); });
        QTRY_VERIFY(chamou);
        QTRY_VERIFY(!janela->isMinimized());
        QVERIFY(janela->isVisible());
        delete janela;
        QVERIFY(!ChamadaJanela::ChamaCopiaAtiva(nome, 200));
    }
};

QTEST_MAIN(tst_ChamadaJanela)
#include "tst_chamadajanela.moc"
