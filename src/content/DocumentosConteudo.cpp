/*
 * Turns database values into things the desktop opens. Texts become addresses only after
 * EnderecoPermitido accepts them. PDF bytes become files in one per-run temporary folder, which
 * are handed to the default viewer. Empty or refused values end in a message to the user instead
 * of a failed open.
 */
#include "DocumentosConteudo.h"

#include "app/RotinasMensagens.h"
#include "db/AbstractDataset.h"
#include "i18n/Traduz.h"
#include "platform/PlatformError.h"
#include "platform/Shell.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

namespace conteudo {

QString EnderecoPermitido(const QString &endereco)
{
    QString texto = endereco.trimmed();
    if (texto.isEmpty())
        return {};
    if (texto.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        texto.prepend(QStringLiteral("https://"));
    const QUrl url(texto, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString esquema = url.scheme().toLower();
    // A mailto address needs something after the scheme. The text returned is the trimmed input,
    // with the https prefix when one was added, not a re-serialised URL.
    if (esquema == QLatin1String("mailto"))
        return url.path().isEmpty() ? QString() : texto;
    if ((esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !url.host().isEmpty())
        return texto;
    return {};
}

bool AbreEndereco(const QString &endereco)
{
    const QString permitido = EnderecoPermitido(endereco);
    if (permitido.isEmpty())
        return false;
    return platform::shell()->openUrl(permitido);
}

QString PastaTemporaria()
{
    // QTemporaryDir makes the folder with owner-only permissions and a name
    // no other user can foresee; it stays for the viewer after the run.
    static const QString pasta = [] {
        // Runs once per run; if making the folder throws, the static stays uninitialised and the
        // next call tries again.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/CatalogoTELKA-XXXXXX"));
        if (!dir.isValid())
            throw platform::PlatformError(
                QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(dir.errorString()));
        dir.setAutoRemove(false);
        return dir.path();
    }();
    return pasta;
}

bool AbreDocumentoPdf(const QByteArray &pdf)
{
    if (pdf.isEmpty()) {
        MostraInformacao(Traduz(QStringLiteral("Não existe documento para este idioma.")),
                         QStringLiteral("Aviso"));
        return false;
    }
    // Each document gets a new random name, so opening the same one twice never overwrites a file
    // the viewer may still hold.
    QTemporaryFile arquivo(PastaTemporaria() + QStringLiteral("/~XXXXXX.pdf"));
    arquivo.setAutoRemove(false);
    // A short write fails just like a failed open or flush, so the viewer is never handed a
    // partial file.
    if (!arquivo.open() || arquivo.write(pdf) != pdf.size() || !arquivo.flush())
        throw platform::PlatformError(
            QStringLiteral("Não foi possível criar um arquivo temporário: %1").arg(arquivo.errorString()));
    // The name is read while the file is open, when QTemporaryFile has fixed it; closing then
    // releases this program's handle before the hand-off.
    const QString nome = arquivo.fileName();
    arquivo.close();
    return platform::shell()->openDocument(nome);
}

// Each guard yields an empty value, so a null record, a closed or empty dataset and an unknown
// column all read as nothing stored.
QString TextoColuna(db::AbstractDataset *registro, const QString &coluna)
{
    if (!registro || !registro->isActive() || registro->isEmpty() || registro->fieldIndex(coluna) < 0)
        return {};
    return registro->fieldByName(coluna).asString();
}

QByteArray BytesColuna(db::AbstractDataset *registro, const QString &coluna)
{
    if (!registro || !registro->isActive() || registro->isEmpty() || registro->fieldIndex(coluna) < 0)
        return {};
    return registro->fieldByName(coluna).asBytes();
}

namespace {

void abreLink(const QString &link)
{
    if (!AbreEndereco(link))
        MostraAviso(Traduz(QStringLiteral("Este endereço não pode ser aberto:")) + QLatin1Char(' ') + link);
}

} // namespace

void AbreLinkColuna(db::AbstractDataset *registro, const QString &colunaLink)
{
    const QString link = TextoColuna(registro, colunaLink).trimmed();
    if (link.isEmpty())
        MostraInformacao(Traduz(QStringLiteral("Não existe endereço para este idioma.")),
                         QStringLiteral("Aviso"));
    else
        abreLink(link);
}

// A link takes precedence; with none, the PDF column is opened, and an empty PDF gets
// AbreDocumentoPdf's message.
void AbreLinkOuDocumento(db::AbstractDataset *registro, const QString &colunaLink, const QString &colunaPdf)
{
    const QString link = TextoColuna(registro, colunaLink).trimmed();
    if (!link.isEmpty()) {
        abreLink(link);
        return;
    }
    AbreDocumentoPdf(BytesColuna(registro, colunaPdf));
}

} // namespace conteudo
