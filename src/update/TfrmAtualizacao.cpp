/*
 * Drives update runs from a modal dialog. btnAtualizacaoClick only rearms the main window's
 * TimerAtu to one second and enters exec(), so the run itself happens in TimerAtuTimer inside that
 * modal loop; a tick while the dialog is hidden is the background run. TimerAtuTimer applies the
 * gates and hands ExecucaoAtualizacao an Ambiente whose callbacks write to this window's label,
 * bar and log. finaliza then resets the shared flags EmAndamento, Confirmado and m_pastaOrigem and
 * restarts or ends the program. Confirmado, set by the buttons, the folder path and the
 * first-start screen, lets a run go past the offer into the update.
 */
#include "TfrmAtualizacao.h"

#include "BloqueioSistema.h"
#include "TextosAtualizacao.h"
#include "TfrmPrimeiroInicio.h"

#include "app/ArquivosConfiguracao.h"
#include "app/EstadoInicio.h"
#include "app/MainFrame.h"
#include "app/Rotinas.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "db/DatabaseError.h"
#include "db/TDM.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Day/month/year format of the date kept in the pacing file; a stored text in any other format
// reads as an invalid date.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
} // namespace

TfrmAtualizacao::TfrmAtualizacao(TfrmPrincipal *principal) : QDialog(principal), m_principal(principal)
{
    setObjectName(QStringLiteral("frmAtualizacao"));
    // Set in Portuguese here; FormShow translates the title and button texts each time the window
    // appears, so they follow the language current at that moment.
    setWindowTitle(QStringLiteral("Atualização do sistema"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(470, 250);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    lblStatus = new QLabel(TraduzAtualizacao(QStringLiteral("Aguarde. Verificando versão...")), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont negrito = lblStatus->font();
    negrito.setBold(true);
    lblStatus->setFont(negrito);
    lblStatus->setStyleSheet(QStringLiteral("color: rgb(0, 80, 160);"));
    layout->addWidget(lblStatus);

    Prog = new QProgressBar(this);
    Prog->setObjectName(QStringLiteral("Prog"));
    Prog->setTextVisible(false);
    Prog->setFixedHeight(8);
    Prog->setRange(0, 100);
    Prog->setValue(0);
    layout->addWidget(Prog);

    mLog = new QPlainTextEdit(this);
    mLog->setObjectName(QStringLiteral("mLog"));
    mLog->setReadOnly(true);
    mLog->setFrameShape(QFrame::NoFrame);
    mLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette fundo = mLog->palette();
    // The log takes the window's background colour so it reads as plain text on the dialog.
    fundo.setColor(QPalette::Base, palette().color(QPalette::Window));
    mLog->setPalette(fundo);
    connect(mLog, &QPlainTextEdit::textChanged, this, &TfrmAtualizacao::mLogChange);
    layout->addWidget(mLog, 1);

    auto *botoes = new QHBoxLayout;
    btnPasta = new QPushButton(QStringLiteral("Atualizar a partir de uma pasta..."), this);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnAtualizar->hide();
    botoes->addWidget(btnPasta);
    botoes->addStretch(1);
    botoes->addWidget(btnAtualizar);
    layout->addLayout(botoes);
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmAtualizacao::btnAtualizarClick);
    connect(btnPasta, &QPushButton::clicked, this, &TfrmAtualizacao::btnPastaClick);

    // Takes the focus so that no visible control shows it.
    btnFocus = new QPushButton(this);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setGeometry(-200, -200, 10, 10);

    // However the window closes (button, Esc, close()).
    connect(this, &QDialog::finished, this, &TfrmAtualizacao::FormClose);

    // The same picker is handed to the first-start screen in primeiroInicio.
    EscolhePasta = [this] {
        return QFileDialog::getExistingDirectory(
            this, TraduzAtualizacao(QStringLiteral("Atualizar a partir de uma pasta...")));
    };
}

TfrmAtualizacao::~TfrmAtualizacao() = default;

void TfrmAtualizacao::btnAtualizacaoClick()
{
    // An automatic check that nobody confirmed is still running.
    if (EmAndamento && !Confirmado)
        return;
    // The one-second restart lets exec() below open the window first, so the run starts from the
    // timer inside the modal loop. If the window is already shown, only the timer is rearmed.
    QTimer *timer = m_principal->TimerAtu;
    timer->stop();
    timer->setInterval(1000);
    timer->start();
    if (!isVisible())
        exec();
}

void TfrmAtualizacao::btnAtualizarClick()
{
    // Only in virtual mode with a local database is the user asked to make sure nobody else uses
    // the system. Cancel leaves the button visible and Confirmado false.
    if (ParamSisVirtual(PastaPrograma()) && BancoLocal() &&
        !ConfirmaOkCancela(TraduzAtualizacao(
            QStringLiteral("Certifique-se de que nenhum usuário esteja utilizando o sistema."))))
        return;
    // Focus leaves the button before it is hidden.
    btnFocus->setFocus();
    btnAtualizar->hide();
    Confirmado = true;
    btnAtualizacaoClick();
}

void TfrmAtualizacao::btnPastaClick()
{
    const QString pasta = EscolhePasta ? EscolhePasta() : QString();
    if (!pasta.isEmpty())
        AtualizaDaPasta(pasta);
}

void TfrmAtualizacao::AtualizaDaPasta(const QString &pasta)
{
    // A folder chosen during a run is ignored. Otherwise m_pastaOrigem is read by ambiente() and
    // cleared again by finaliza.
    if (EmAndamento)
        return;
    m_pastaOrigem = pasta;
    btnAtualizar->hide();
    Confirmado = true;
    btnAtualizacaoClick();
}

bool TfrmAtualizacao::semCatalogo() const
{
    // True only when the program uses its local database and the catalogue file is missing.
    return BancoLocal() && !QFile::exists(m_principal->CaminhoBanco);
}

bool TfrmAtualizacao::primeiroInicio()
{
    // Asked once per run of the program; the screen's choice confirms.
    if (m_perguntouPrimeiroInicio)
        return false;
    m_perguntouPrimeiroInicio = true;
    TfrmPrimeiroInicio tela(LerUrlSis(PastaPrograma()).trimmed(), this);
    tela.EscolhePasta = EscolhePasta;
    tela.exec();
    // Returning true tells TimerAtuTimer that the choice was acted on, so it must not close the
    // window. A Servidor choice opens the window through btnAtualizacaoClick from inside this
    // timer call.
    switch (tela.Escolha) {
    case TfrmPrimeiroInicio::Opcao::Servidor:
        Confirmado = true;
        btnAtualizacaoClick();
        return true;
    case TfrmPrimeiroInicio::Opcao::Pasta:
        AtualizaDaPasta(tela.Pasta);
        return true;
    case TfrmPrimeiroInicio::Opcao::Sair:
        TerminaAplicacao();
        m_principal->close();
        return true;
    }
    // Any other value of Escolha returns false, and the caller closes the window.
    return false;
}

bool TfrmAtualizacao::pacingPermite()
{
    const QString arquivo = PastaPrograma() + QStringLiteral("update.dll");
    const QDate hoje = QDate::currentDate();
    QDate guardada = QDate::fromString(LerArquivoTexto(arquivo, 0).trimmed(), kFormatoData);
    // An empty or unreadable date counts as today: the check waits five days.
    if (!guardada.isValid()) {
        GravarArquivoTexto(hoje.toString(kFormatoData), arquivo);
        guardada = hoje;
    }
    // While the stored date is still within the interval, nothing is written and the background
    // run stops.
    if (!PrazoVerificacaoVencido(hoje, guardada))
        return false;
    // Today's date is stored before the run, so even a failed check waits the full interval again.
    GravarArquivoTexto(hoje.toString(kFormatoData), arquivo);
    return true;
}

// The timer is stopped first so no further tick arrives while the run is in progress; the run
// pumps events in reconecta.
void TfrmAtualizacao::TimerAtuTimer()
{
    // 1.
    m_principal->TimerAtu->stop();
    db::TDM *dm = m_principal->DM;

    // 2: gates. A first start has no catalogue to connect yet.
    if (!dm->Banco->isConnected()) {
        // With no catalogue yet, only a confirmed run goes on, because that run installs the
        // catalogue. An unconfirmed hidden tick shows the first-start screen instead.
        if (semCatalogo() && Confirmado) {
            // The run brings the first catalogue.
        } else {
            if (semCatalogo() && !isVisible() && primeiroInicio())
                return;
            close();
            return;
        }
    }
    // Installations using a remote database never update. The warning appears only when the user
    // opened the window, and the background run ends silently.
    if (!BancoLocal()) {
        if (isVisible())
            MostraAviso(TraduzAtualizacao(QStringLiteral(
                            "Este sistema não pode ser atualizado pois acessa o banco de dados "
                            "interno da empresa.")),
                        TraduzAtualizacao(QStringLiteral("Atenção")));
        close();
        return;
    }
    if (VerificaBloqueio(false))
        return;

    // 3: the automatic run waits five days between checks.
    QLabel *lblAtu = m_principal->Moldura->lblAtu;
    // A hidden window means a background tick, which is paced and announced on the main window's
    // lblAtu. A run started from the open window skips the pacing.
    if (!isVisible()) {
        if (!pacingPermite())
            return;
        lblAtu->setText(TraduzAtualizacao(QStringLiteral("Verificando atualização...")));
        lblAtu->show();
    }

    // 4-5.
    mLog->clear();
    // repaint draws the label at once, because the run that follows is synchronous.
    lblStatus->repaint();
    ComFalha = false;
    EmAndamento = true;
    btnPasta->setEnabled(false);
    // Executa returns only when the run ends; meanwhile the Ambiente callbacks update this window.
    // ComFalha is read back before finaliza uses it.
    ExecucaoAtualizacao execucao(ambiente());
    const ExecucaoAtualizacao::Resultado resultado = execucao.Executa();
    ComFalha = execucao.ComFalha();
    finaliza(resultado);
}

ExecucaoAtualizacao::Ambiente TfrmAtualizacao::ambiente()
{
    ExecucaoAtualizacao::Ambiente a;
    a.dm = m_principal->DM;
    a.pasta = PastaPrograma();
    a.bancoCatalogo = m_principal->CaminhoBanco;
    a.pastaOrigem = m_pastaOrigem;
    a.modoVirtual = ParamSisVirtual(PastaPrograma());
    a.semCatalogo = semCatalogo();
    a.limites = Limites;
    a.passoTroca = PassoTroca;
    a.status = [this](const QString &texto) {
        lblStatus->setText(texto);
        lblStatus->repaint();
    };
    a.log = [this](const QString &linha) { mLog->appendPlainText(linha); };
    // Example: 1,500,000,000 of 3,000,000,000 bytes gives 500 of 1000, half the bar. Without a
    // known total the bar has 100 steps and stays at 0.
    a.prog = [this](qint64 posicao, qint64 maximo) {
        // The bar counts in thousandths so that files past 2 GB fit.
        const int max = maximo > 0 ? 1000 : 100;
        Prog->setMaximum(max);
        Prog->setValue(maximo > 0 ? int(qBound<qint64>(qint64(0), posicao * 1000 / maximo, qint64(1000)))
                                  : 0);
    };
    a.confirmaPrograma = [this] {
        m_principal->Moldura->lblAtu->hide();
        return Confirma(TraduzAtualizacao(QStringLiteral(
            "Existe uma nova versão do Catálogo Eletrônico TELKA disponível. Deseja baixá-la agora?")));
    };
    // A hidden background run asks in a message box and stops either way; a yes starts a confirmed
    // run in the window. An open window without confirmation offers the Atualizar button. A
    // confirmed run goes on into the update.
    a.confirmaAtualizacao = [this] {
        using E = ExecucaoAtualizacao::Escolha;
        if (!isVisible()) {
            m_principal->Moldura->lblAtu->hide();
            if (ConfirmaTitulo(
                    TraduzAtualizacao(QStringLiteral("Atualizações disponíveis. Deseja baixá-las agora?")),
                    TraduzAtualizacao(QStringLiteral("Atenção")))) {
                Confirmado = true;
                // The confirmed run runs inside the window, nested in this one.
                btnAtualizacaoClick();
            }
            return E::Parar;
        }
        if (!Confirmado) {
            btnAtualizar->show();
            return E::Oferecer;
        }
        return E::Atualizar;
    };
    a.enviaCliques = [this] {
        if (GanchosInicio().enviaEstatisticas)
            GanchosInicio().enviaEstatisticas(m_principal);
    };
    a.reconecta = [this](QString *erro) { return reconecta(erro); };
    // Tells the main window whether an update is running in this program.
    a.atualizandoAqui = [this](bool ligado) { m_principal->AtualizandoAqui = ligado; };
    a.encerra = [] { TerminaAplicacao(); };
    a.erro = [](const QString &texto) { MostraErro(texto, QStringLiteral("Erro")); };
    return a;
}

bool TfrmAtualizacao::reconecta(QString *erro)
{
    db::TDM *dm = m_principal->DM;
    // BancoPronto is cleared before opening so the loop below waits for a fresh readiness. The
    // loop relies on something run from processEvents, after TimerBanco starts, setting it back.
    // erro must not be null.
    m_principal->BancoPronto = false;
    // Connected here first, so a file that does not open is reported to the
    // run (which puts the old one back) instead of ending the program.
    try {
        dm->Banco->open();
        dm->BancoImg->open();
    } catch (const db::DatabaseError &e) {
        *erro = e.message();
        // A failing close is swallowed so that the open's message is the one reported.
        try {
            dm->Banco->close();
        } catch (const db::DatabaseError &) {
        }
        return false;
    }
    m_principal->TimerBanco->start();
    QElapsedTimer relogio;
    relogio.start();
    while (!m_principal->BancoPronto) {
        // Gives up after Limites.esperaReconexaoMs with a translated message. Each round pumps
        // events for up to 100 ms and then sleeps 50 ms, so the window keeps painting.
        if (relogio.elapsed() > Limites.esperaReconexaoMs) {
            *erro = TraduzAtualizacao(QStringLiteral("O catálogo não ficou pronto a tempo."));
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        if (!m_principal->BancoPronto)
            QThread::msleep(50);
    }
    return true;
}

void TfrmAtualizacao::finaliza(ExecucaoAtualizacao::Resultado resultado)
{
    // H 2-3, 5 (the run did 1 and 4).
    UltimoResultado = resultado;
    // The flags are reset before the program may end, so a later tick starts from a clean state.
    Prog->setValue(0);
    EmAndamento = false;
    Confirmado = false;
    m_pastaOrigem.clear();
    btnPasta->setEnabled(true);
    QLabel *lblAtu = m_principal->Moldura->lblAtu;
    if (ComFalha) {
        lblAtu->setText(TraduzAtualizacao(QStringLiteral("*Problemas na atualização...")));
        lblAtu->show();
    } else {
        lblAtu->hide();
    }
    const bool termina = resultado == ExecucaoAtualizacao::Resultado::Concluido ||
                         resultado == ExecucaoAtualizacao::Resultado::Encerrar;
    // The program ends: a modal window would keep its loop running.
    if (termina && isVisible())
        accept();
    if (resultado == ExecucaoAtualizacao::Resultado::Concluido) {
        // Reiniciando marks the shutdown as a restart. The new copy starts in the program folder
        // with the argument "IDIOMA" before this one ends.
        m_principal->Reiniciando = true;
        platform::shell()->startProgram(QCoreApplication::applicationFilePath(), {QStringLiteral("IDIOMA")},
                                        PastaPrograma());
        TerminaAplicacao();
    } else if (resultado == ExecucaoAtualizacao::Resultado::Encerrar) {
        TerminaAplicacao();
    }
}

void TfrmAtualizacao::FormShow()
{
    setWindowTitle(TraduzAtualizacao(QStringLiteral("Atualização do sistema")));
    btnAtualizar->setText(TraduzAtualizacao(QStringLiteral("Atualizar")));
    btnPasta->setText(TraduzAtualizacao(QStringLiteral("Atualizar a partir de uma pasta...")));
    btnFocus->setFocus();
}

void TfrmAtualizacao::FormClose()
{
    // Connected to finished, so every way out shows the main window again, hides its label and
    // resets the status and log for the next opening.
    m_principal->Moldura->lblAtu->hide();
    m_principal->show();
    lblStatus->setText(TraduzAtualizacao(QStringLiteral("Verificando versão.")));
    mLog->clear();
}

void TfrmAtualizacao::mLogChange()
{
    // The scroll bar appears only when the log holds more than three blocks.
    mLog->setVerticalScrollBarPolicy(mLog->blockCount() > 3 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TfrmAtualizacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the parent's geometry before FormShow retranslates the texts.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    FormShow();
}
