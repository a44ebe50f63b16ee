#pragma once

#include "OrigemPacotes.h"
#include "VersaoServidor.h"

#include "platform/ArchiveExtract.h"

#include <QObject>
#include <QString>

#include <functional>

struct ListaImagens;

namespace db {
class Dataset;
class TDM;
} // namespace db

// Bounds of one run: sizes of what is fetched and unpacked, and how long a
// stalled server or the reconnection may keep the run waiting.
struct LimitesAtualizacao
{
    qint64 maxVersao = 64 * 1024;
    qint64 maxBanco = qint64(4) << 30;
    qint64 maxImagens = qint64(2) << 30;
    int esperaServidorMs = 60000;
    int esperaReconexaoMs = 120000;
    platform::ArchiveLimits pacote;
};

// One update run from the version check to the final step: reads the
// version file, decides, replaces the catalogue database and applies the
// picture packages. It knows no window: what it shows, asks and needs from
// the program around it comes through Ambiente, so the update window and
// the command line run the very same steps.
class ExecucaoAtualizacao : public QObject
{
    Q_OBJECT
public:
    // The answer to an available update.
    enum class Escolha
    {
        Atualizar, // go on with the database and picture update now
        Oferecer,  // show the offer and wait for the user's confirmation
        Parar,     // end the run (the question was answered elsewhere)
    };

    struct Ambiente
    {
        db::TDM *dm = nullptr;
        QString pasta;         // the program folder, ending with "/"
        QString bancoCatalogo; // the catalogue file (DB/TELKA.FDB)
        QString pastaOrigem;   // set: the update reads this folder, not the server
        bool modoVirtual = false;
        // No catalogue yet (first start): nothing is remembered from it.
        bool semCatalogo = false;
        LimitesAtualizacao limites;

        std::function<void(const QString &)> status;             // lblStatus
        std::function<void(const QString &)> log;                // one line of mLog
        std::function<void(qint64 posicao, qint64 maximo)> prog; // Prog
        // Decision a with the program outdated: true to fetch the installer.
        std::function<bool()> confirmaPrograma;
        // Decision c: what to do with an available update.
        std::function<Escolha()> confirmaAtualizacao;
        // The usage statistics upload before a program or database update.
        std::function<void()> enviaCliques;
        // Connects the catalogue again and reloads what depends on it;
        // false with the reason when it does not come up in time.
        std::function<bool(QString *erro)> reconecta;
        // AtualizandoAqui of the main window.
        std::function<void(bool)> atualizandoAqui;
        // Ends the program (no base address; the installer is opening).
        std::function<void()> encerra;
        // Shows an error box (a run that must end the program says why).
        std::function<void(const QString &)> erro;
        // Tests: called before each step of the database swap.
        std::function<void(int)> passoTroca;
    };

    enum class Resultado
    {
        Atualizado,    // nothing to do
        NaoVerificada, // the server has no verified version yet
        Oferecido,     // an update is available and was not confirmed
        ProgramaNovo,  // a newer program exists
        Concluido,     // the catalogue was updated; the program restarts
        Falhou,
        Encerrar, // the program must end now
    };

    explicit ExecucaoAtualizacao(Ambiente ambiente, QObject *parent = nullptr);
    ~ExecucaoAtualizacao() override;

    // Steps 4 to the final step of a run. Errors that escape a step are
    // caught here: the run counts as failed and the final step still runs.
    Resultado Executa();

    bool ComFalha() const { return m_comFalha; }

    // Connects both databases of the data module: the reconnection of a run
    // without a window. False with the engine's reason.
    static bool ConectaBancos(db::TDM *dm, QString *erro);

    // The progress handler of every fetch of the run.
    void ProgressoDownload(qint64 progress, qint64 progressMax);
    // Deletes a file, trying again once after 5 s; false (and the run
    // failed) when it stays.
    bool ApagaOuAvisa(const QString &caminho);
    // Deletes the picture packages, respectively the pictures and the
    // picture list, left in the program folder.
    void LimpaPacotes();
    void LimpaFotos();

    // The staging folder packages are unpacked into.
    QString PastaPacote() const { return m_amb.pasta + QStringLiteral("Atualizacao.tmp/"); }
    // The picture-package number the catalogue holds.
    int VersaoNumero() const;

private:
    Resultado executa();
    Resultado programaDesatualizado();
    Resultado atualizaBanco();
    Resultado aplicaPacotesImagens();
    bool aplicaPacote(int n);
    bool aplicaLinhas(const ListaImagens &lista);
    void passoFinal();

    Resultado falha(const QString &linha1, const QString &linha2 = {});
    bool busca(const QString &nome, qint64 maximo, QString *erro);
    bool preparaPastaPacote();
    void gravaUpdateTxt();
    void gravaVersaoNumero(int numero);
    QString arquivo(const QString &nome) const { return m_amb.pasta + nome; }
    void status(const QString &texto);
    void log(const QString &texto);

    Ambiente m_amb;
    OrigemPacotes m_origem;
    VersaoServidor m_versao;
    QString m_versaoPrograma;
    QString m_versaoDataHora;
    int m_versaoNumero = 0;
    bool m_comFalha = false;
    bool m_gravouUpdateTxt = false;
    db::Dataset *tImgPeca = nullptr;
    db::Dataset *tImgReparo = nullptr;
};
