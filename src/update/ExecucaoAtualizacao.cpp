/*
 * Runs one catalogue update from a package source, either the server or a folder. It fetches
 * VERSAO.TXT and decides whether nothing, the program or the database needs updating. For the
 * database, it downloads DB.EXE, extracts and verifies the new database and swaps it in. It then
 * applies picture packages IMGn.EXE one number at a time until the picture counter reaches the
 * announced number. All interaction goes through the Ambiente callbacks, so the window and the
 * command line drive the same code. Executa wraps executa in a catch-all and always calls
 * passoFinal afterwards. falha sets m_comFalha, which turns any result except Encerrar into Falhou
 * at the end.
 */
#include "ExecucaoAtualizacao.h"

#include "ListaImagens.h"
#include "TextosAtualizacao.h"
#include "TrocaBanco.h"

#include "app/ArquivosConfiguracao.h"
#include "app/RotinasArquivos.h"
#include "content/EmailUsuario.h"
#include "db/DatabaseError.h"
#include "db/EmbeddedEngine.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/FileVersion.h"
#include "platform/PlatformError.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QUrl>

namespace {

// Kept in Portuguese and passed through TraduzAtualizacao on each use.
const QString kFalhou = QStringLiteral("Falhou...");

// The picture rows, read and written as the designed datasets do.
db::Dataset *criaDataset(db::Database *banco, QObject *dono, const char *nome, const QString &select,
                         const QString &insert, const QString &modify)
{
    // Each dataset selects one row by :CHAVE and posts it through the given insert or update SQL.
    // The update matches on the row's old key.
    auto *d = new db::Dataset(banco, dono);
    d->setObjectName(QLatin1String(nome));
    d->setSelectSql(select);
    d->setInsertSql(insert);
    d->setModifySql(modify);
    return d;
}

// Turns any caught exception into one message for the log. Types not listed here become "erro
// desconhecido".
QString mensagemDe(const std::exception_ptr &erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const db::DatabaseError &e) {
        return e.message();
    } catch (const platform::PlatformError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

} // namespace

ExecucaoAtualizacao::ExecucaoAtualizacao(Ambiente ambiente, QObject *parent)
    : QObject(parent), m_amb(std::move(ambiente))
{
    setObjectName(QStringLiteral("ExecucaoAtualizacao"));
    // Both datasets work on the picture database, not the catalogue, so swapping the catalogue
    // file leaves them alone.
    db::Database *img = m_amb.dm->BancoImg;
    tImgPeca = criaDataset(
        img, this, "tImgPeca",
        QStringLiteral(
            "SELECT CHAVE_PECA, FIGURA_DETALHADA, FOTO_PECA_PESQUISA FROM IMG_PECA WHERE CHAVE_PECA = "
            ":CHAVE"),
        QStringLiteral("insert into IMG_PECA (CHAVE_PECA, FIGURA_DETALHADA, FOTO_PECA_PESQUISA) values "
                       "(:CHAVE_PECA, :FIGURA_DETALHADA, :FOTO_PECA_PESQUISA)"),
        QStringLiteral("update IMG_PECA set CHAVE_PECA = :CHAVE_PECA, FIGURA_DETALHADA = :FIGURA_DETALHADA, "
                       "FOTO_PECA_PESQUISA = :FOTO_PECA_PESQUISA where CHAVE_PECA = :OLD_CHAVE_PECA"));
    tImgReparo = criaDataset(
        img, this, "tImgReparo",
        QStringLiteral("SELECT CHAVE_REPARO, FOTO FROM IMG_REPARO WHERE CHAVE_REPARO = :CHAVE"),
        QStringLiteral("insert into IMG_REPARO (CHAVE_REPARO, FOTO) values (:CHAVE_REPARO, :FOTO)"),
        QStringLiteral(
            "update IMG_REPARO set CHAVE_REPARO = :CHAVE_REPARO, FOTO = :FOTO where CHAVE_REPARO = "
            ":OLD_CHAVE_REPARO"));
}

ExecucaoAtualizacao::~ExecucaoAtualizacao() = default;

void ExecucaoAtualizacao::status(const QString &texto)
{
    // Every callback is optional, and an empty one is skipped.
    if (m_amb.status)
        m_amb.status(texto);
}

void ExecucaoAtualizacao::log(const QString &texto)
{
    // The messages of the fetch come from below in Portuguese.
    if (m_amb.log)
        m_amb.log(TraduzMensagemAtualizacao(texto));
}

ExecucaoAtualizacao::Resultado ExecucaoAtualizacao::falha(const QString &linha1, const QString &linha2)
{
    // Example: falha("A", "B") shows "Falhou..." as status, then logs A and B. Empty lines are
    // skipped. It returns Falhou, so callers can return its value directly.
    status(TraduzAtualizacao(kFalhou));
    if (!linha1.isEmpty())
        log(linha1);
    if (!linha2.isEmpty())
        log(linha2);
    // The flag survives until the next Executa, so a failure recorded in a step whose result is
    // ignored still fails the run.
    m_comFalha = true;
    return Resultado::Falhou;
}

bool ExecucaoAtualizacao::ConectaBancos(db::TDM *dm, QString *erro)
{
    // The catalogue opens first, then the pictures. An error in either returns false with its
    // message.
    try {
        dm->Banco->open();
        dm->BancoImg->open();
        return true;
    } catch (const db::DatabaseError &e) {
        *erro = e.message();
        return false;
    }
}

int ExecucaoAtualizacao::VersaoNumero() const
{
    db::TDM *dm = m_amb.dm;
    // 0 when the catalogue is closed or its parameters are not loaded, for example before a first
    // installation.
    if (!dm->Banco->isConnected() || !dm->tParam->isActive())
        return 0;
    return dm->tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger();
}

ExecucaoAtualizacao::Resultado ExecucaoAtualizacao::Executa()
{
    // 4.
    status(TraduzAtualizacao(QStringLiteral("Verificando versão...")));
    // Lets the window paint the status before the blocking work starts.
    QCoreApplication::processEvents();
    // A stale VERSAO.TXT is removed first, so a fetch that fails cannot leave an old file to be
    // read.
    QFile::remove(arquivo(QStringLiteral("VERSAO.TXT")));
    m_comFalha = false;
    // 5: every way out passes through the final step.
    Resultado r = Resultado::Falhou;
    try {
        // A first start has opened no database yet.
        if (!db::EmbeddedEngine::isConfigured())
            db::EmbeddedEngine::configure(m_amb.pasta, db::EmbeddedEngine::defaultLockDir(m_amb.pasta));
        // The engine is configured before anything opens. executa may return early at any step,
        // and passoFinal below still runs.
        r = executa();
    } catch (...) {
        // Any exception becomes a logged failure, not a crash of the caller.
        r = falha(mensagemDe(std::current_exception()));
    }
    passoFinal();
    // Example: a cleanup failure recorded while the run went on still ends as Falhou. Encerrar is
    // kept, so the caller still closes.
    if (m_comFalha && r != Resultado::Encerrar)
        r = Resultado::Falhou;
    return r;
}

ExecucaoAtualizacao::Resultado ExecucaoAtualizacao::executa()
{
    db::TDM *dm = m_amb.dm;
    // Without a connection (first installation), neither the stored server address nor the
    // installed stamp can be read from the parameters.
    const bool conectado = dm->Banco->isConnected() && dm->tParam->isActive();

    // 6: the base address, or the folder chosen instead of the server.
    if (!m_amb.pastaOrigem.isEmpty()) {
        // A folder that resolves to the program folder is refused, because its files are the ones
        // this run fetches into and deletes.
        if (QDir(m_amb.pastaOrigem).canonicalPath() == QDir(m_amb.pasta).canonicalPath())
            return falha(TraduzAtualizacao(QStringLiteral("A pasta escolhida é a pasta do programa.")));
        m_origem = OrigemPacotes::Pasta(m_amb.pastaOrigem);
    } else {
        QString base;
        // The database's address wins, and it is saved with GravaUrlSis for later runs without a
        // database. Otherwise the saved address is read.
        if (conectado)
            base = dm->tParam->fieldByName(QStringLiteral("FTP_LINK_PUBLICO")).asString().trimmed();
        if (!base.isEmpty())
            GravaUrlSis(base, m_amb.pasta);
        else
            base = LerUrlSis(m_amb.pasta).trimmed();
        // Without any address the installation is unusable, so the failure is logged and the
        // caller is told to end.
        if (base.isEmpty()) {
            falha(TraduzAtualizacao(QStringLiteral("Link público não encontrado")));
            if (m_amb.erro)
                m_amb.erro(TraduzAtualizacao(
                    QStringLiteral("Um erro inesperado ocorreu. Reinstale o Catálogo Eletrônico TELKA.")));
            return Resultado::Encerrar;
        }
        // A trailing slash lets endereco append file names directly.
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        m_origem = OrigemPacotes::Servidor(base);
    }

    // 7: the version file.
    QString erro;
    // The fetch is capped at maxVersao bytes. The source's own error text is appended in
    // parentheses to the second line.
    if (!busca(QStringLiteral("VERSAO.TXT"), m_amb.limites.maxVersao, &erro))
        return falha(TraduzAtualizacao(QStringLiteral("Erro ao baixar a identificação de versão.")),
                     TraduzAtualizacao(QStringLiteral(
                         "Verifique a conexão com a internet ou tente novamente mais tarde.")) +
                         QStringLiteral(" (") + erro + QLatin1Char(')'));

    // 8: leftovers of an earlier run, an interrupted swap included.
    if (!ApagaOuAvisa(arquivo(QStringLiteral("DB.EXE"))) ||
        !ApagaOuAvisa(arquivo(QStringLiteral("TELKAX.FDB"))))
        return Resultado::Falhou;
    // Runs before the package folder is wiped, so a catalogue left mid-swap by an earlier run is
    // dealt with first.
    trocabanco::RecuperaTrocaInterrompida(m_amb.bancoCatalogo);
    // The package folder of any earlier run is removed whole.
    QDir(PastaPacote()).removeRecursively();

    // 9-10.
    const QString versaoTxt = arquivo(QStringLiteral("VERSAO.TXT"));
    // A fetch can report success and still leave no file, so existence is checked separately.
    if (!QFileInfo::exists(versaoTxt))
        return falha(TraduzAtualizacao(
            QStringLiteral("Arquivo VERSAO.TXT não foi encontrado. Tente novamente mais tarde. "
                           "Talvez seja preciso reinstalar o programa.")));
    QFile f(versaoTxt);
    if (!f.open(QIODevice::ReadOnly))
        return falha(TraduzAtualizacao(
            QStringLiteral("Arquivo VERSAO.TXT não foi encontrado. Tente novamente mais tarde. "
                           "Talvez seja preciso reinstalar o programa.")));
    // The read is capped at maxVersao bytes again, whatever the file on disk holds.
    m_versao = LeVersaoServidor(f.read(m_amb.limites.maxVersao));
    f.close();
    // The picture counter, the installed stamp and the program's file version are what
    // DecideAtualizacao weighs against the server's lines.
    m_versaoNumero = VersaoNumero();
    m_versaoDataHora = conectado
                           ? dm->tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString().trimmed()
                           : QString();
    m_versaoPrograma = platform::programVersion();

    // 11-13.
    const QString linha3 = m_versao.linha3;
    // Only Disponivel continues. Each other decision ends the run here with its own status and
    // result.
    switch (DecideAtualizacao(m_versao, m_versaoPrograma, m_versaoDataHora, m_versaoNumero)) {
    case DecisaoAtualizacao::SemVerificador:
        return falha(
            TraduzAtualizacao(QStringLiteral("Problemas em VERSAO.TXT (verificador não encontrado)")));
    case DecisaoAtualizacao::NaoVerificada:
        status(TraduzAtualizacao(QStringLiteral("Versão não verificada.")));
        log(TraduzAtualizacao(QStringLiteral("Tente novamente mais tarde.")));
        return Resultado::NaoVerificada;
    case DecisaoAtualizacao::ProgramaDesatualizado:
        return programaDesatualizado();
    case DecisaoAtualizacao::Atualizado:
        status(TraduzAtualizacao(QStringLiteral("O catálogo está atualizado.")));
        log(TraduzAtualizacao(QStringLiteral("Versão de ")) + m_versao.carimbo() + QStringLiteral(" - ") +
            linha3);
        return Resultado::Atualizado;
    case DecisaoAtualizacao::Disponivel:
        break;
    }
    // With no callback the update proceeds, as an unattended run does.
    const Escolha escolha = m_amb.confirmaAtualizacao ? m_amb.confirmaAtualizacao() : Escolha::Atualizar;
    // Parar ends silently. Oferecer shows what is available, and a confirmation later starts a new
    // run.
    if (escolha == Escolha::Parar)
        return Resultado::Oferecido;
    if (escolha == Escolha::Oferecer) {
        // The window shows the offer; the run that follows a confirmation
        // is a new run.
        status(TraduzAtualizacao(QStringLiteral("Atualização disponível.")));
        log(TraduzAtualizacao(QStringLiteral("Versão atual: ")) + m_versaoDataHora + QStringLiteral(" - ") +
            QString::number(m_versaoNumero));
        log(TraduzAtualizacao(QStringLiteral("Versão disponível: ")) + m_versao.carimbo() +
            QStringLiteral(" - ") + linha3);
        return Resultado::Oferecido;
    }
    return atualizaBanco();
}

ExecucaoAtualizacao::Resultado ExecucaoAtualizacao::programaDesatualizado()
{
    status(TraduzAtualizacao(QStringLiteral("O catálogo está desatualizado.")));
    log(TraduzAtualizacao(QStringLiteral("Versão atual: ")) + m_versaoPrograma + QStringLiteral(" - ") +
        QString::number(m_versaoNumero));
    log(TraduzAtualizacao(QStringLiteral("Versão disponível: ")) + m_versao.linha2 + QStringLiteral(" - ") +
        m_versao.linha3);
    // A folder holds no installer address; the user installs the program
    // from wherever the folder's files came.
    if (m_origem.ehPasta() || !m_amb.confirmaPrograma || !m_amb.confirmaPrograma())
        return Resultado::ProgramaNovo;
    // F 1-5. The notice carries the user's address only when one was given;
    // only an http or https address is handed to the browser.
    const QString email = EmailUsuarioValido();
    // The address is percent-encoded, so characters such as "+" or "@" reach the query intact. The
    // notice's answer is not used.
    if (!email.isEmpty())
        platform::download(m_origem.endereco(QStringLiteral("cadastro/cadastro.php?action=DOWN&email=")) +
                               QString::fromLatin1(QUrl::toPercentEncoding(email)),
                           {}, false, {},
                           platform::DownloadLimits{64 * 1024, m_amb.limites.esperaServidorMs});
    const QString instalador = m_origem.endereco(QStringLiteral("SetupCatalogoTelka.exe"));
    const QString esquema = QUrl(instalador).scheme().toLower();
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https"))
        platform::shell()->openUrl(instalador);
    QFile::remove(arquivo(QStringLiteral("Version.txt")));
    if (m_amb.enviaCliques)
        m_amb.enviaCliques();
    // Encerrar makes the caller end so the user can install. Executa keeps Encerrar even if a
    // failure was recorded.
    return Resultado::Encerrar;
}

ExecucaoAtualizacao::Resultado ExecucaoAtualizacao::atualizaBanco()
{
    db::TDM *dm = m_amb.dm;
    // G 1-2.
    if (m_amb.enviaCliques)
        m_amb.enviaCliques();
    // In virtual mode, the window is first told that this copy is updating, so its own marker
    // cannot lock it out. UPDATE.TXT is then written, which locks other copies.
    if (m_amb.modoVirtual) {
        if (m_amb.atualizandoAqui)
            m_amb.atualizandoAqui(true);
        gravaUpdateTxt();
    }

    // 3-4.
    status(TraduzAtualizacao(QStringLiteral("Download da atualização em andamento...")));
    QString erro;
    const QString pacote = arquivo(QStringLiteral("DB.EXE"));
    // The download is capped at maxBanco bytes.
    if (!busca(QStringLiteral("DB.EXE"), m_amb.limites.maxBanco, &erro))
        return falha(TraduzAtualizacao(QStringLiteral("Erro ao baixar ")) + QStringLiteral("DB.EXE"), erro);
    if (!QFileInfo::exists(pacote))
        return falha(TraduzAtualizacao(QStringLiteral("Não foi possível encontrar")) +
                     QStringLiteral(" DB.EXE"));

    // 5: only the new database is taken from the package.
    status(TraduzAtualizacao(QStringLiteral("Descompactando arquivos")) + QStringLiteral("..."));
    QCoreApplication::processEvents();
    // Recreated empty, so leftovers cannot pass for extracted files.
    if (!preparaPastaPacote())
        return falha(QStringLiteral("Não foi possível criar %1").arg(PastaPacote()));
    // The name filter maps TELKAX.FDB in any letter case to one spelling and returns an empty name
    // for every other entry, which skips it.
    const platform::ArchiveResult extraido = platform::extractArchive(
        pacote, PastaPacote(),
        [](const QString &nome) {
            return nome.compare(QStringLiteral("TELKAX.FDB"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("TELKAX.FDB")
                       : QString();
        },
        m_amb.limites.pacote);
    const QString novo = PastaPacote() + QStringLiteral("TELKAX.FDB");
    // There are two causes, an extraction error or a package without the database. The second log
    // line says which one.
    if (!extraido.ok || !QFileInfo::exists(novo))
        return falha(TraduzAtualizacao(QStringLiteral(
                         "Não foi possível iniciar o processo de descompactação do arquivo ")) +
                         QStringLiteral("DB.EXE"),
                     extraido.ok ? QStringLiteral("TELKAX.FDB não está no pacote.") : extraido.error);

    // 6-7: the new database must open and carry the announced stamp before
    // anything is replaced.
    status(TraduzAtualizacao(QStringLiteral("Concluindo atualização...")));
    QCoreApplication::processEvents();
    // Empty means the new file opened and carries the stamp VERSAO.TXT announced. Any text is the
    // reason for refusing it before anything is replaced.
    const QString motivo = trocabanco::ConfereBancoNovo(novo, m_versao.carimbo());
    if (!motivo.isEmpty())
        return falha(TraduzAtualizacao(
                         QStringLiteral("Erro ao conectar-se à nova base. Avise o fornecedor do software ")) +
                         QStringLiteral("\n") + arquivo(QStringLiteral("TELKAX.FDB")),
                     motivo);

    // No swap under another copy that has the catalogue open.
    if (dm->Banco->isConnected() && trocabanco::OutrasConexoes(dm->Banco) > 0)
        return falha(TraduzAtualizacao(
            QStringLiteral("O catálogo está aberto em outra cópia do programa. Feche-a e tente "
                           "novamente.")));

    // 8-9: the old file stays until the new one is connected.
    dm->Banco->close();
    // Lets the window update before the file operations.
    QCoreApplication::processEvents();
    // Empty on success, otherwise the reason. passoTroca reports each step.
    const QString troca = trocabanco::Troca(novo, m_amb.bancoCatalogo, m_amb.passoTroca);
    if (!troca.isEmpty()) {
        QString erroReconexao;
        // After a failed swap the old file is still the catalogue, so it is reopened unless there
        // was none to begin with.
        if (!m_amb.semCatalogo && m_amb.reconecta)
            m_amb.reconecta(&erroReconexao);
        return falha(TraduzAtualizacao(QStringLiteral("Não foi possível mover TELKAX.FDB para ")) +
                         m_amb.bancoCatalogo,
                     troca);
    }

    // 10: reconnect; a new file that does not come up gives way to the old.
    QString erroReconexao;
    // The new file must connect. A missing reconecta callback counts as a failed connection.
    if (!m_amb.reconecta || !m_amb.reconecta(&erroReconexao)) {
        dm->Banco->close();
        // RestauraAnterior returns empty on success, and only then is the old catalogue reopened.
        const QString restaura = trocabanco::RestauraAnterior(m_amb.bancoCatalogo);
        QString erroAntigo;
        if (restaura.isEmpty() && m_amb.reconecta)
            m_amb.reconecta(&erroAntigo);
        // Example second line: "connection error; restore error" when restoring also failed.
        return falha(TraduzAtualizacao(
                         QStringLiteral("Erro ao conectar-se à nova base. Avise o fornecedor do software ")) +
                         QStringLiteral("\n") + m_amb.bancoCatalogo,
                     restaura.isEmpty() ? erroReconexao : erroReconexao + QStringLiteral("; ") + restaura);
    }
    // The previous file is discarded only once the new one is connected.
    trocabanco::DescartaAnterior(m_amb.bancoCatalogo);

    // 11: the picture counter belongs to the pictures already here.
    if (!m_amb.semCatalogo)
        gravaVersaoNumero(m_versaoNumero);

    // 12-13.
    const Resultado imagens = aplicaPacotesImagens();
    // A package failure is passed up as is. Version.txt stays, and no success is shown.
    if (imagens != Resultado::Concluido)
        return imagens;
    QFile::remove(arquivo(QStringLiteral("Version.txt")));
    status(TraduzAtualizacao(QStringLiteral("Sistema atualizado com sucesso")));
    log(TraduzAtualizacao(QStringLiteral("Versão: ")) + m_versao.carimbo() + QStringLiteral(" - ") +
        QString::number(VersaoNumero()));
    return Resultado::Concluido;
}

ExecucaoAtualizacao::Resultado ExecucaoAtualizacao::aplicaPacotesImagens()
{
    bool ok = false;
    const int ultimo = m_versao.pacoteImagens(&ok);
    if (!ok)
        return falha(QStringLiteral("VERSAO.TXT: ") + m_versao.linha3 +
                     QStringLiteral(" não é um número de pacote de imagens."));
    // anterior is the previous package number, which catches a package that applied but did not
    // advance the counter.
    int anterior = -1;
    // Example: counter 7 and ultimo 9 fetch IMG8 and set 8, then fetch IMG9 and set 9, then stop.
    // If IMG8 left the counter at 7, the next round has n == anterior and fails.
    while (VersaoNumero() < ultimo) {
        const int n = VersaoNumero() + 1;
        // A package that was applied must move the counter; otherwise the
        // loop would fetch it again and again.
        if (n == anterior)
            return falha(QStringLiteral("O pacote IMG%1.EXE não avançou a versão das imagens.").arg(n));
        anterior = n;
        if (!aplicaPacote(n))
            return Resultado::Falhou;
    }
    return Resultado::Concluido;
}

bool ExecucaoAtualizacao::aplicaPacote(int n)
{
    const QString nome = QStringLiteral("IMG%1.EXE").arg(n);
    // 2.
    LimpaPacotes();
    LimpaFotos();
    if (m_comFalha)
        return false;
    // 3-4.
    status(TraduzAtualizacao(QStringLiteral("Download de imagens em andamento...")));
    QString erro;
    // The download is capped at maxImagens bytes.
    if (!busca(nome, m_amb.limites.maxImagens, &erro)) {
        falha(TraduzAtualizacao(QStringLiteral("Erro ao baixar ")) + nome, erro);
        return false;
    }
    const QString pacote = arquivo(nome);
    if (!QFileInfo::exists(pacote)) {
        falha(TraduzAtualizacao(QStringLiteral("Não foi possível encontrar")) + QLatin1Char(' ') + nome);
        return false;
    }

    // 5-6: the list first, then exactly the pictures it names.
    status(TraduzAtualizacao(QStringLiteral("Descompactando arquivos")) + QLatin1Char(' ') + nome);
    QCoreApplication::processEvents();
    const QString naoDescompactou =
        TraduzAtualizacao(
            QStringLiteral("Não foi possível iniciar o processo de descompactação do arquivo ")) +
        nome;
    if (!preparaPastaPacote()) {
        falha(naoDescompactou, PastaPacote());
        return false;
    }
    // The first pass extracts only the list, in any letter case, under one spelling.
    const auto soLista = [](const QString &entrada) {
        return entrada.compare(QStringLiteral("IMAGENS.TXT"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("IMAGENS.TXT")
                   : QString();
    };
    platform::ArchiveResult r =
        platform::extractArchive(pacote, PastaPacote(), soLista, m_amb.limites.pacote);
    if (!r.ok) {
        falha(naoDescompactou, r.error);
        return false;
    }
    QFile txt(PastaPacote() + QStringLiteral("IMAGENS.TXT"));
    if (!txt.open(QIODevice::ReadOnly)) {
        falha(TraduzAtualizacao(QStringLiteral("Não foi possível encontrar")) +
              QStringLiteral(" IMAGENS.TXT"));
        return false;
    }
    const ListaImagens lista = LeListaImagens(txt.readAll());
    txt.close();
    if (!lista.erro.isEmpty()) {
        falha(lista.erro);
        return false;
    }
    // These are the file names the list refers to. Lines without a file name, such as deletions,
    // add nothing.
    QSet<QString> nomes;
    for (const LinhaImagem &l : lista.linhas)
        if (!l.arquivo().isEmpty())
            nomes.insert(l.arquivo());
    // The second pass extracts exactly the named entries. Entry names must match the list as
    // written, unlike IMAGENS.TXT.
    r = platform::extractArchive(
        pacote, PastaPacote(),
        [&nomes](const QString &entrada) { return nomes.contains(entrada) ? entrada : QString(); },
        m_amb.limites.pacote);
    if (!r.ok) {
        falha(naoDescompactou, r.error);
        return false;
    }
    // Empty when every file the list needs was extracted. Otherwise it holds the failure text.
    const QString faltando = ConfereImagensDaLista(lista, PastaPacote());
    if (!faltando.isEmpty()) {
        falha(faltando);
        return false;
    }

    // 7-9.
    status(TraduzAtualizacao(QStringLiteral("Concluindo atualização...")));
    if (!aplicaLinhas(lista))
        return false;
    // The counter is written only after the rows have committed, so a failed package is fetched
    // again on the next run.
    gravaVersaoNumero(n);
    LimpaPacotes();
    LimpaFotos();
    QDir(PastaPacote()).removeRecursively();
    if (m_amb.prog)
        m_amb.prog(0, 0);
    // A cleanup failure after a successful apply still returns false.
    return !m_comFalha;
}

bool ExecucaoAtualizacao::aplicaLinhas(const ListaImagens &lista)
{
    db::Transaction *t = m_amb.dm->TransacaoImg;
    // The progress total is never negative: an empty list gives 0.
    const qint64 total = qMax<qint64>(0, lista.linhas.size() - 1);
    qint64 posicao = 0;
    if (m_amb.prog)
        m_amb.prog(0, total);
    // A deletion line yields a null value, which clears the column. An unreadable file throws into
    // the rollback below.
    const auto carrega = [this](const LinhaImagem &l) {
        if (l.apaga)
            return QVariant();
        QFile f(PastaPacote() + l.texto);
        if (!f.open(QIODevice::ReadOnly))
            throw platform::PlatformError(QStringLiteral("Não foi possível ler ") + f.fileName());
        return QVariant(f.readAll());
    };
    try {
        for (const LinhaImagem &l : lista.linhas) {
            // P lines go to IMG_PECA and R lines to IMG_REPARO. Lines of other types only advance
            // the progress.
            const bool peca = l.tipo == QLatin1Char('P');
            if (peca || l.tipo == QLatin1Char('R')) {
                db::Dataset *d = peca ? tImgPeca : tImgReparo;
                const QString chave = peca ? QStringLiteral("CHAVE_PECA") : QStringLiteral("CHAVE_REPARO");
                d->close();
                d->setParam(QStringLiteral("CHAVE"), l.chave);
                d->open();
                // A missing row is appended with its key, and an existing one is edited in place.
                if (d->isEmpty()) {
                    d->append();
                    d->setValue(chave, l.chave);
                } else {
                    d->edit();
                }
                // Foto writes FOTO_PECA_PESQUISA or FOTO. Vista writes FIGURA_DETALHADA and exists
                // only for P. Any other target posts the row unchanged.
                if (l.alvo == LinhaImagem::Alvo::Foto)
                    d->setValue(peca ? QStringLiteral("FOTO_PECA_PESQUISA") : QStringLiteral("FOTO"),
                                carrega(l));
                else if (peca && l.alvo == LinhaImagem::Alvo::Vista)
                    d->setValue(QStringLiteral("FIGURA_DETALHADA"), carrega(l));
                d->post();
                d->close();
            }
            if (m_amb.prog)
                m_amb.prog(++posicao, total);
            // Events run every 50 lines, keeping the window responsive during large packages.
            if (posicao % 50 == 0)
                QCoreApplication::processEvents();
        }
        // One commit covers the whole package. The transaction stays open for the next one.
        t->commitRetaining();
        return true;
    } catch (...) {
        // Nothing of a package that failed half-way is kept.
        const QString motivo = mensagemDe(std::current_exception());
        tImgPeca->close();
        tImgReparo->close();
        try {
            // A rollback error is ignored, so the original reason is the one reported.
            t->rollbackRetaining();
        } catch (const db::DatabaseError &) {
        }
        falha(motivo);
        return false;
    }
}

void ExecucaoAtualizacao::passoFinal()
{
    // H 1, 2, 4. The window clears its flags and shows lblAtu.
    if (m_gravouUpdateTxt) {
        // Only the marker this run wrote is removed. A marker written by another copy stays.
        QFile::remove(arquivo(QStringLiteral("UPDATE.TXT")));
        m_gravouUpdateTxt = false;
    }
    if (m_amb.atualizandoAqui)
        m_amb.atualizandoAqui(false);
    if (m_amb.prog)
        m_amb.prog(0, 0);
    QFile::remove(arquivo(QStringLiteral("VERSAO.TXT")));
    QFile::remove(arquivo(QStringLiteral("DB.EXE")));
    QDir(PastaPacote()).removeRecursively();
}

bool ExecucaoAtualizacao::busca(const QString &nome, qint64 maximo, QString *erro)
{
    // m_origem fetches the named file into the program folder, within the byte limit and server
    // wait. Progress goes through ProgressoDownload.
    const bool ok = m_origem.busca(
        nome, arquivo(nome), [this](qint64 r, qint64 t) { ProgressoDownload(r, t); }, maximo,
        m_amb.limites.esperaServidorMs, erro);
    // The progress bar is reset after every fetch, whether it succeeded or not.
    if (m_amb.prog)
        m_amb.prog(0, 0);
    return ok;
}

void ExecucaoAtualizacao::ProgressoDownload(qint64 progress, qint64 progressMax)
{
    if (m_amb.prog)
        m_amb.prog(progress, progressMax);
    // While UPDATE.TXT exists, each progress report rewrites its stamp, so a long download keeps
    // it younger than Avalia's six minutes. A marker deleted meanwhile is not recreated here.
    if (m_amb.modoVirtual && QFileInfo::exists(arquivo(QStringLiteral("UPDATE.TXT"))))
        gravaUpdateTxt();
    QCoreApplication::processEvents();
}

void ExecucaoAtualizacao::gravaUpdateTxt()
{
    // The stamp format matches LeCarimbo's first format.
    GravarArquivoTexto(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                       arquivo(QStringLiteral("UPDATE.TXT")));
    m_gravouUpdateTxt = true;
}

void ExecucaoAtualizacao::gravaVersaoNumero(int numero)
{
    db::AbstractDataset *param = m_amb.dm->tParam;
    param->edit();
    param->setValue(QStringLiteral("VERSAO_NUMERO"), numero);
    // The parameters record commits after each post.
    param->post();
}

bool ExecucaoAtualizacao::preparaPastaPacote()
{
    QDir pasta(PastaPacote());
    pasta.removeRecursively();
    // mkpath also creates missing parents. It returns false when the folder cannot be made.
    return QDir().mkpath(PastaPacote());
}

bool ExecucaoAtualizacao::ApagaOuAvisa(const QString &caminho)
{
    // One retry after 5 seconds, for a file still held by another process. The thread blocks
    // during the wait.
    QFile::remove(caminho);
    if (QFileInfo::exists(caminho)) {
        QThread::msleep(5000);
        QFile::remove(caminho);
    }
    if (!QFileInfo::exists(caminho))
        return true;
    // The failure is recorded, so callers that stop at false also leave m_comFalha set.
    falha(TraduzAtualizacao(QStringLiteral("Não foi possível excluir ")) + caminho);
    return false;
}

void ExecucaoAtualizacao::LimpaPacotes()
{
    // Stops at the first package that cannot be deleted. The failure is already recorded.
    const QStringList pacotes = QDir(m_amb.pasta).entryList({QStringLiteral("IMG*.EXE")}, QDir::Files);
    for (const QString &p : pacotes)
        if (!ApagaOuAvisa(arquivo(p)))
            return;
}

void ExecucaoAtualizacao::LimpaFotos()
{
    const QStringList fotos =
        QDir(m_amb.pasta)
            .entryList({QStringLiteral("*-VISTA.JPG"), QStringLiteral("*-FOTO.JPG")}, QDir::Files);
    for (const QString &f : fotos)
        if (!ApagaOuAvisa(arquivo(f)))
            return;
    // The list extracted into the program folder by an earlier run is removed too.
    ApagaOuAvisa(arquivo(QStringLiteral("IMAGENS.TXT")));
}
