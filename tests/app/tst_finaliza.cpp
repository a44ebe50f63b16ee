// The closing screen: placement in the main window's corner, what it hides
// on the main window, the countdown and the end of the program.

#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "app/TfrmFinaliza.h"
#include "i18n/Traduz.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

// Stands for the main window with the controls the closing screen touches.
class Principal : public QWidget
{
    Q_OBJECT
public:
    // The object names and geometry are what the closing screen looks up and places itself
    // against; imgLogoX's 40x20 pixmap lets the test check that its image is copied.
    Principal()
    {
        setObjectName(QStringLiteral("frmPrincipal"));
        setGeometry(100, 80, 900, 600);
        auto *logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("imgLogo"));
        auto *admin = new QLabel(this);
        admin->setObjectName(QStringLiteral("lblAdmin"));
        logoX = new QLabel(this);
        logoX->setObjectName(QStringLiteral("imgLogoX"));
        QPixmap pix(40, 20);
        pix.fill(Qt::blue);
        logoX->setPixmap(pix);
    }
    // Invokable so the closing screen can call it by name; the counter records each call.
    Q_INVOKABLE void FormClose() { ++fechamentos; }
    QLabel *logoX;
    int fechamentos = 0;
};

} // namespace

class tst_Finaliza : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void colocadaNoCantoEEscondeLogo();
    void contagemRegressivaEFim();
    void fechandoParaAtualizarChamaFormClose();
    void naoSeFechaPeloUsuario();
    void semJanelaPrincipalNaoAparece();
    void terminaNoTempo();
};

void tst_Finaliza::cleanup()
{
    // Clears the registered main window, the update flag and the ended state, so no test sees
    // another's leftovers.
    RegistraJanelaPrincipal(nullptr);
    FechandoParaAtualizar() = false;
    ReiniciaTerminoAplicacao();
}

void tst_Finaliza::colocadaNoCantoEEscondeLogo()
{
    Principal principal;
    principal.show();
    RegistraJanelaPrincipal(&principal);
    QPointer<TfrmFinaliza> tela = TelaFinaliza(5, QStringLiteral("O sistema está atualizando..."));
    QVERIFY(tela);
    QVERIFY(tela->isVisible());
    QVERIFY(!tela->isModal());
    QCOMPARE(tela->parentWidget(), &principal);
    QCOMPARE(tela->windowTitle(), QStringLiteral("Finalização do sistema"));
    QVERIFY(tela->windowFlags() & Qt::FramelessWindowHint);
    const QRect area = principal.frameGeometry();
    // The screen sits 10 px inside the bottom-right corner of the main window's frame.
    QCOMPARE(tela->y(), area.y() + area.height() - tela->height() - 10);
    QCOMPARE(tela->x(), area.x() + area.width() - tela->width() - 10);
    QCOMPARE(tela->lblStatus->text(), QStringLiteral("O sistema está atualizando..."));
    QCOMPARE(tela->lblCounter->text(), QStringLiteral("5"));
    QCOMPARE(tela->lblFinalizando->text(), QStringLiteral("Finalizando em"));
    // The main window's logo and admin label are hidden, while the screen shows imgLogoX's pixmap.
    QVERIFY(principal.findChild<QLabel *>(QStringLiteral("imgLogo"))->isHidden());
    QVERIFY(principal.findChild<QLabel *>(QStringLiteral("lblAdmin"))->isHidden());
    QCOMPARE(tela->imgLogo->pixmap().size(), QSize(40, 20));
    QCOMPARE(tela->Timer->interval(), 1000);
    QVERIFY(tela->Timer->isActive());
    delete tela;
}

void tst_Finaliza::contagemRegressivaEFim()
{
    Principal principal;
    RegistraJanelaPrincipal(&principal);
    // The screen is driven by calling TimerTimer directly, one call per second that would pass.
    TfrmFinaliza *tela = TelaFinaliza(5, QStringLiteral("Fim"));
    QStringList mostrados{tela->lblCounter->text()};
    // With N = 5 the first four ticks only count down to 1; the fifth ends the program and stops
    // the timer, without calling FormClose.
    for (int i = 0; i < 4; ++i) {
        tela->TimerTimer();
        mostrados << tela->lblCounter->text();
        QVERIFY(!AplicacaoTerminada());
    }
    QCOMPARE(mostrados, QStringList({"5", "4", "3", "2", "1"}));
    tela->TimerTimer();
    QVERIFY(AplicacaoTerminada());
    QVERIFY(!tela->Timer->isActive());
    QCOMPARE(principal.fechamentos, 0);
    delete tela;
}

void tst_Finaliza::fechandoParaAtualizarChamaFormClose()
{
    Principal principal;
    RegistraJanelaPrincipal(&principal);
    // With the update flag set, the last tick (the first one here, N = 1) calls FormClose once
    // before ending the program.
    FechandoParaAtualizar() = true;
    TfrmFinaliza *tela = TelaFinaliza(1, QStringLiteral("Atualizando"));
    tela->TimerTimer();
    QCOMPARE(principal.fechamentos, 1);
    QVERIFY(AplicacaoTerminada());
    delete tela;
}

void tst_Finaliza::naoSeFechaPeloUsuario()
{
    Principal principal;
    principal.show();
    RegistraJanelaPrincipal(&principal);
    TfrmFinaliza *tela = TelaFinaliza(5, QStringLiteral("Fim"));
    // The screen refuses close() and ignores Escape, so the user cannot dismiss the countdown.
    QVERIFY(!tela->close());
    QTest::keyClick(tela, Qt::Key_Escape);
    QVERIFY(tela->isVisible());
    delete tela;
}

void tst_Finaliza::semJanelaPrincipalNaoAparece()
{
    // With no main window registered, the screen is still built with its counter but has no parent
    // and stays hidden.
    TfrmFinaliza *tela = TelaFinaliza(3, QStringLiteral("Fim"));
    QVERIFY(tela);
    QVERIFY(!tela->parentWidget());
    QVERIFY(!tela->isVisible());
    QCOMPARE(tela->lblCounter->text(), QStringLiteral("3"));
    delete tela;
}

void tst_Finaliza::terminaNoTempo()
{
    Principal principal;
    principal.show();
    RegistraJanelaPrincipal(&principal);
    QElapsedTimer relogio;
    relogio.start();
    TfrmFinaliza *tela = TelaFinaliza(2, QStringLiteral("Fim"));
    // Here the real timer runs, and the 4 s limit leaves room beyond the two ticks.
    QTRY_VERIFY_WITH_TIMEOUT(AplicacaoTerminada(), 4000);
    // Ends about N seconds after it is shown: the ticks at 1 s and 2 s.
    QVERIFY2(relogio.elapsed() >= 1900, qPrintable(QString::number(relogio.elapsed())));
    delete tela;
}

QTEST_MAIN(tst_Finaliza)
#include "tst_finaliza.moc"
