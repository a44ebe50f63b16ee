/*
 * Turns an exception that reached the application-wide handler into a message, shows it, logs it
 * and, for the fatal case, ends the program. ClassificaExcecao rethrows the exception_ptr and
 * picks a branch by the exception's type. Database errors get their server text translated through
 * the constraint table by MensagemErroBanco. Other messages pass through comum, where any mention
 * of MIDAS.DLL becomes a fatal long text. TrataExcecao closes a waiting window, then shows the
 * error dialog for database errors or a message box for all others, and always logs through
 * RegistraErro. That log is written only when the log folder is on the same device as the root
 * held by raizDoSistema.
 */
#include "TrataExcecao.h"

#include "Application.h"
#include "Excecoes.h"
#include "Globais.h"
#include "RotinasArquivos.h"
#include "RotinasMensagens.h"
#include "TfrmErros.h"
#include "db/DatabaseError.h"
#include "db/TextCodec.h"
#include "i18n/Traduz.h"
#include "platform/PlatformError.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>
#include <sys/stat.h>

namespace {

// One constraint name, searched as a substring of the server's message, and the user's sentence
// returned when it is found.
struct Restricao
{
    const char *nome;
    const char *mensagem;
};

// Searched in this order; the first name found in the server's message wins.
const Restricao kRestricoes[] = {
    {"UK_PECA_NUM_TELKA", "Campo Part Number já cadastrado como Peça ou Componente."},
    {"FK_MONTAGEM_PECA", "É preciso excluir a estrutura antes de excluir a Peça/Componente."},
    {"FK_PECAS_REPAROS_PECA", "É preciso excluir os Jogos de Reparo antes de excluir a Peça/Componente."},
    {"FK_PECA_SUBSTITUTO", "Este registro foi cadastrado como substituto de outra Peça/Componente."},
    {"FK_PECA_SUBGRUPO_PECA", "Existem Peças relacionadas com este Subgrupo."},
    {"FK_REPAROS_PECAS_PECA", "Existem Reparos relacionados com esta Peça/Componente."},
    {"FK_OBSERVACOES_PECA", "É preciso excluir as observações da Peça/Componente antes de excluí-la."},
    {"FK_VEICULO_FABRICANTE", "Existem Veículos relacionados com este Fabricante."},
    {"FK_GRUPO_VEICULO_FABRICANTE", "Existem Grupos de Veículos relacionados com este Fabricante."},
    {"FK_VEICULO_GRUPO_VEICULO", "Existem Veículos relacionados com este Grupo de Veículos."},
    {"FK_OBSERVACOES_REPARO", "Existem Observações relacionadas com este Jogo de Reparos."},
    {"FK_REPARO_SUBSTITUTO", "Este registro foi cadastrado como substituto de outro Jogo de Reparos."},
    {"FK_REPAROS_PECAS_REPARO", "É preciso excluir as Peças/Componentes antes de excluir o Reparo."},
    {"PK_VEICULOS_PECAS", "Peça já cadastrada neste veículo."},
    {"UK_REPAROS_PECAS_PECAREPARO", "Peça/Componente já cadastrado."},
    {"FK_VEICULOS_PECAS_VEICULOS", "Existem Peças relacionadas com este Veículo."},
    {"FK_VEICULOS_PECAS_PECAS", "Existem Veículos relacionaos com esta peça."},
    {"FK_REFERENCIA_CRUZADA_FABRICANT", "Existem Referências Cruzadas relacionadas com este Fabricante."},
    {"FK_REFERENCIA_CRUZADA_PECA", "Existem Referências Cruzadas relacionadas com esta Peça."},
    {"FK_REFERENCIA_CRUZADA_REPARO", "Existem Referências Cruzadas relacionadas com este Reparo."},
    {"UK_REFERENCIA_CRUZADA_FABFAB", "Referência já cadastrada com este Fabricante."},
    {"FK_INFO_PECAS_REPAROS_INFO", "É preciso excluir os itens antes de excluir o Informativo."},
    {"FK_INFO_PECAS_REPAROS_PECA", "Existem Informativos relacionadas com esta Peça."},
    {"FK_INFO_PECAS_REPAROS_REPARO", "Existem Informativos relacionadas com este Reparo."},
    {"PK_FAMILIA_PECA_SUBGRUPOS", "Subgrupo já cadastrado."},
    {"UK_REFERENCIA_CRUZADA_FABPEC", "Referência já cadastrada."},
    {"UK_REFERENCIA_CRUZADA_FABREP", "Referência já cadastrada."},
    {"UK_FABRICANTE_DESCRICAO", "Fabricante já cadastrado."},
    {"UK_GRUPO_VEICULO_DESCRICAO", "Grupo já cadastrado com este Fabricante."},
    {"UK_SUBGRUPO_PECA_DESCRICAO", "Subgrupo já cadastrado."},
    {"UK_INFORMATIVO_NUMERO", "Informativo já cadastrado."},
    {"UK_FAMILIA_PECA_IMPRECAO", "Já existe uma Foto com esta descrição."},
    {"FK_FAMILIA_PECA_SUBGRUPOS_FAMPE", "É preciso excluir os Subgrupos antes de excluir a Foto."},
    {"FK_MONTAGEM_FIGURA_REPAROS_PECA", "Componente sendo usado como avulso em uma Peça."},
};

// A function-local static, so "/" is the value until setRaizDoSistema writes a new one through the
// returned reference.
QString &raizDoSistema()
{
    static QString raiz = QStringLiteral("/");
    return raiz;
}

// The wording depends on whether the library file sits in the program folder. The original text
// follows after a blank line and ends in a lone '\r', like the other messages.
QString mensagemMidas(const QString &original)
{
    const QString crlf = QStringLiteral("\r\n");
    QString texto;
    if (QFile::exists(PastaPrograma() + QStringLiteral("MIDAS.DLL"))) {
        texto = QStringLiteral("MIDAS.DLL está no diretório do sistema, mas parece estar registrada em outro "
                               "caminho.") +
                crlf +
                QStringLiteral("Será necessário acessar o sistema como administrador do windows e executar a "
                               "opção Ferramentas\\Rede e banco de dados\\Registrar MIDAS.DLL.");
    } else {
        texto = QStringLiteral("Erro ao carregar MIDAS.DLL.") + crlf +
                QStringLiteral("Não foi encontrada no diretório do sistema. Informe o departamento de "
                               "Informática.");
    }
    return texto + crlf + crlf + QStringLiteral("Mensagem de erro Original:") + crlf + original +
           QLatin1Char('\r');
}

// Shared by every non-database branch. Only a message naming MIDAS.DLL is marked fatal; any other
// message is kept as it is, with a '\r' appended.
ErroClassificado comum(const QString &mensagem)
{
    ErroClassificado erro;
    if (mensagem.contains(QStringLiteral("MIDAS.DLL"))) {
        erro.mensagem = mensagemMidas(mensagem);
        erro.fatal = true;
    } else {
        erro.mensagem = mensagem + QLatin1Char('\r');
    }
    return erro;
}

// The desktop integration library of the maker's other products is told the
// program ends on a connection failure; this product runs without it.
void avisaIntegracaoDesktop(const QString &) {}

void fechaJanelaDeEspera()
{
    QWidget *ativa = QApplication::activeWindow();
    if (ativa && ativa->windowTitle() == QStringLiteral("Aguarde..."))
        ativa->close();
}

} // namespace

QString MensagemErroBanco(const QString &mensagemServidor)
{
    // Checked before the table, so a recursion error wins even when its text also names a
    // constraint.
    if (mensagemServidor.contains(QStringLiteral("Too Many Concurrent Executions")))
        return QStringLiteral(
            "A peça teve uma chamada recursiva em sua estrutura ou na estrutura de uma peça que "
            "a compõe.");
    for (const Restricao &r : kRestricoes) {
        // This is a case-sensitive substring test. A server text that quotes "FK_MONTAGEM_PECA"
        // returns the sentence about deleting the structure first.
        if (mensagemServidor.contains(QLatin1String(r.nome), Qt::CaseSensitive))
            return QString::fromUtf8(r.mensagem);
    }
    // When no known constraint is found, the server's text is shown unchanged.
    return mensagemServidor;
}

ErroClassificado ClassificaExcecao(std::exception_ptr erro)
{
    try {
        // The catch clauses are tried in order and the first that matches decides. That is why
        // std::exception and the catch-all come last.
        std::rethrow_exception(erro);
    } catch (const db::DatasetError &e) {
        // This layer's own faults are the program's, not the engine's.
        return comum(e.message());
    } catch (const db::DatabaseError &e) {
        ErroClassificado r;
        // The erroBanco flag sends the error to the TfrmErros dialog. The raw server text is kept
        // apart in detalhes, while mensagem holds the translated sentence.
        r.erroBanco = true;
        r.mensagem = MensagemErroBanco(e.message());
        r.detalhes = e.message();
        return r;
    } catch (const ErroConversao &e) {
        ErroClassificado r;
        // The conversion error's own text is wrapped in parentheses, e.g. "Erro de Conversão
        // (abc)\r".
        r.mensagem = QStringLiteral("Erro de Conversão (") + e.mensagem() + QStringLiteral(")\r");
        return r;
    } catch (const DivisaoPorZero &) {
        ErroClassificado r;
        r.mensagem = QStringLiteral("Divisão por Zero.\r");
        return r;
    } catch (const platform::PlatformError &e) {
        return comum(e.message());
    } catch (const std::exception &e) {
        return comum(QString::fromUtf8(e.what()));
    } catch (...) {
        return comum(QStringLiteral("Erro desconhecido."));
    }
}

QString TituloJanelaErro()
{
    // The name is lower-cased before ".exe" is stripped, so "Prog.EXE" also becomes "prog" and the
    // caption reads "Erro (prog <version>)".
    QString nome = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower();
    if (nome.endsWith(QStringLiteral(".exe")))
        nome.chop(4);
    return QStringLiteral("Erro (") + nome + QLatin1Char(' ') +
           VersaoArquivo(QCoreApplication::applicationFilePath()) + QLatin1Char(')');
}

void setRaizDoSistema(const QString &raiz)
{
    raizDoSistema() = raiz;
}

// Both stat structs start zeroed. If either stat call fails, the function returns false, so
// nothing gets logged.
bool PastaNoDiscoDoSistema(const QString &pasta)
{
    struct stat daPasta
    {
    };
    struct stat daRaiz
    {
    };
    if (::stat(QFile::encodeName(pasta).constData(), &daPasta) != 0)
        return false;
    if (::stat(QFile::encodeName(raizDoSistema()).constData(), &daRaiz) != 0)
        return false;
    // Equal st_dev means the same file system. A folder on another mounted disk has a different
    // device, so this returns false.
    return daPasta.st_dev == daRaiz.st_dev;
}

void RegistraErro(const QString &mensagem)
{
    const QString arquivo = ArquivoEstado(QStringLiteral("Erros.txt"));
    // If the folder is not on the system disk, the function returns without any output.
    if (!PastaNoDiscoDoSistema(QFileInfo(arquivo).path()))
        return;
    // Messages from ClassificaExcecao already end in '\r', so a typical entry ends in "\r\r\n",
    // e.g. "(Exception)<date time> Divisão por Zero.\r\r\n".
    const QString entrada = QStringLiteral("(Exception)") +
                            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss")) +
                            QLatin1Char(' ') + mensagem + QStringLiteral("\r\n");
    QFile log(arquivo);
    // Appending keeps every earlier entry even if this write is cut short.
    const QByteArray bytes = db::encodeText(entrada);
    // A failed open, a short write or a failed flush prints the file error and the entry itself to
    // stderr, so the message still appears somewhere.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(bytes) != bytes.size() ||
        !log.flush())
        std::fprintf(stderr, "Catalogo: Erros.txt: %s\n%s", qPrintable(log.errorString()), bytes.constData());
}

void TrataExcecao(QObject *sender, std::exception_ptr erro)
{
    Q_UNUSED(sender);
    // A window titled "Aguarde..." is closed first, so it does not stay open behind the error.
    fechaJanelaDeEspera();
    const ErroClassificado e = ClassificaExcecao(erro);
    // Database errors get a modal dialog owned by the main window. It is logged before exec and
    // deleted after it. The early return means a database error is never fatal.
    if (e.erroBanco) {
        auto *dialogo = new TfrmErros(JanelaPrincipal());
        dialogo->Prepara(e.mensagem, e.detalhes);
        RegistraErro(e.mensagem);
        dialogo->Centraliza();
        QApplication::beep();
        dialogo->exec();
        delete dialogo;
        return;
    }
    MostraErro(e.mensagem, TituloJanelaErro());
    RegistraErro(e.mensagem);
    // Fatal case: the message and the log entry come first. Then the handler installer is given
    // null and the application is told to end.
    if (e.fatal) {
        InstalaManipuladorExcecao(nullptr);
        TerminaAplicacao();
        avisaIntegracaoDesktop(QStringLiteral("ERRO_CONEXAO"));
    }
}
