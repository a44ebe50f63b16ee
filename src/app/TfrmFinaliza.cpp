/*
 * Builds the closing strip and drives its countdown to the end of the program. The constructor
 * lays out a fixed 594×131 white borderless dialog with logo, status text and a large red counter,
 * plus a 1000 ms timer wired to TimerTimer. TelaFinaliza picks the owner, fills status and seconds
 * and, only when an owner exists, places the strip in the owner's bottom-right corner, copies its
 * logo and starts the timer. Each tick lowers the shown count until the program is ended, and
 * neither closing nor Escape can dismiss the strip meanwhile.
 */
#include "TfrmFinaliza.h"

#include "Application.h"
#include "EstadoInicio.h"
#include "Globais.h"
#include "i18n/Traduz.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>

TfrmFinaliza::TfrmFinaliza(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFinaliza"));
    setWindowTitle(QStringLiteral("Finalização do sistema"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setFixedSize(594, 131);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(12, 8, 240, 60);
    imgLogo->setScaledContents(false);
    imgLogo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Linha = new QFrame(this);
    Linha->setObjectName(QStringLiteral("Linha"));
    Linha->setFrameShape(QFrame::HLine);
    Linha->setStyleSheet(QStringLiteral("color: silver;"));
    Linha->setGeometry(12, 74, 570, 1);

    lblStatus = new QLabel(QStringLiteral("Finalização do sistema..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont negrito = lblStatus->font();
    negrito.setBold(true);
    lblStatus->setFont(negrito);
    lblStatus->setGeometry(12, 90, 360, 28);

    lblFinalizando = new QLabel(QStringLiteral("Finalizando em"), this);
    lblFinalizando->setObjectName(QStringLiteral("lblFinalizando"));
    lblFinalizando->setStyleSheet(QStringLiteral("color: red;"));
    lblFinalizando->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFinalizando->setGeometry(380, 90, 130, 28);

    lblCounter = new QLabel(this);
    lblCounter->setObjectName(QStringLiteral("lblCounter"));
    QFont grande = lblCounter->font();
    grande.setBold(true);
    grande.setPixelSize(40);
    lblCounter->setFont(grande);
    lblCounter->setStyleSheet(QStringLiteral("color: red;"));
    lblCounter->setAlignment(Qt::AlignCenter);
    lblCounter->setGeometry(516, 78, 66, 48);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfrmFinaliza::TimerTimer);
}

void TfrmFinaliza::DefineSegundos(int segundos)
{
    m_segundos = segundos;
    lblCounter->setText(QString::number(segundos));
}

void TfrmFinaliza::TimerTimer()
{
    // The count ends one tick early. DefineSegundos(3) shows 3, then 2 after one second and 1
    // after two; the third tick sees 1 and ends the program. So segundos of 0 or 1 end it on the
    // first tick.
    if (m_segundos < 2) {
        Timer->stop();
        // When closing to update, the owner's FormClose is called by name before TerminaAplicacao,
        // so its statistics hook still runs before the program ends.
        if (FechandoParaAtualizar()) {
            if (QObject *principal = parent())
                QMetaObject::invokeMethod(principal, "FormClose", Qt::DirectConnection);
        }
        TerminaAplicacao();
        // Hides the strip and ends exec() in the modal case; the result code is not read by
        // TelaFinaliza.
        done(QDialog::Accepted);
        return;
    }
    DefineSegundos(m_segundos - 1);
}

void TfrmFinaliza::closeEvent(QCloseEvent *event)
{
    // A close request from the window system is refused, and reject() is empty, so only the
    // countdown can end the strip.
    event->ignore();
}

TfrmFinaliza *TelaFinaliza(int segundos, const QString &status)
{
    // The registered main window comes first; failing that, any top-level widget named
    // "frmPrincipal" becomes the owner.
    QWidget *dono = JanelaPrincipal();
    if (!dono) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("frmPrincipal")) {
                dono = w;
                break;
            }
        }
    }
    auto *tela = new TfrmFinaliza(dono);
    tela->lblStatus->setText(status);
    tela->DefineSegundos(segundos);
    // With no owner the strip is returned unshown and its timer is never started, so it never
    // counts down.
    if (!dono)
        return tela;

    const QRect area = dono->frameGeometry();
    // Example: an owner frame at (0,0) of 1084×697 puts the strip at x = 1084 − 594 − 10 = 480 and
    // y = 697 − 131 − 10 = 556.
    tela->move(area.x() + area.width() - tela->width() - 10, area.y() + area.height() - tela->height() - 10);
    if (auto *admin = dono->findChild<QWidget *>(QStringLiteral("lblAdmin")))
        admin->hide();
    if (auto *logo = dono->findChild<QWidget *>(QStringLiteral("imgLogo")))
        logo->hide();
    if (auto *logoX = dono->findChild<QLabel *>(QStringLiteral("imgLogoX")))
        tela->imgLogo->setPixmap(logoX->pixmap());

    tela->Timer->start();
    // In the modal path exec() blocks; the QPointer turns into null if the strip was deleted
    // during exec, and the caller then gets null. Otherwise deletion is only scheduled.
    if (QCoreApplication::applicationFilePath().contains(QStringLiteral("Catalogo"), Qt::CaseSensitive)) {
        QPointer<TfrmFinaliza> guarda(tela);
        tela->exec();
        if (guarda)
            guarda->deleteLater();
        return guarda.data();
    }
    // Non-modal: the strip is owned by its parent and counts down while the caller keeps running.
    tela->show();
    return tela;
}
