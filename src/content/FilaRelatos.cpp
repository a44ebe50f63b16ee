/*
 * Keeps error reports in a JSON array file and sends them to the maker's server. Each change goes
 * through alteraTravado, which takes the lock file, re-reads the whole file, applies the change
 * and writes the file back. Envia works from a snapshot taken by Pendentes. It removes each report
 * by id only after EnviaRelato got the server's confirmation. CorpoEnvio builds the multipart body
 * the server receives.
 */
#include "FilaRelatos.h"

#include "app/Globais.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUuid>

#include <stdexcept>

namespace {

constexpr int kEsperaTrava = 10000;

// The capture is stored as Base64 text and the date as ISO text, so the file stays valid JSON and
// round-trips through deJson.
QJsonObject paraJson(const RelatoErro &r)
{
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("tipo"), r.tipo},
            {QStringLiteral("chave"), r.chave},
            {QStringLiteral("numero"), r.numero},
            {QStringLiteral("versao_dados"), r.versaoDados},
            {QStringLiteral("idioma"), r.idioma},
            {QStringLiteral("versao_programa"), r.versaoPrograma},
            {QStringLiteral("texto"), r.texto},
            {QStringLiteral("data"), r.data.toString(Qt::ISODate)},
            {QStringLiteral("captura"), QString::fromLatin1(r.captura.toBase64())}};
}

// Missing keys read as empty text or 0, and an unparsable date leaves data invalid rather than
// failing the read.
RelatoErro deJson(const QJsonObject &o)
{
    RelatoErro r;
    r.id = o.value(QStringLiteral("id")).toString();
    r.tipo = o.value(QStringLiteral("tipo")).toString();
    r.chave = o.value(QStringLiteral("chave")).toInt();
    r.numero = o.value(QStringLiteral("numero")).toString();
    r.versaoDados = o.value(QStringLiteral("versao_dados")).toString();
    r.idioma = o.value(QStringLiteral("idioma")).toString();
    r.versaoPrograma = o.value(QStringLiteral("versao_programa")).toString();
    r.texto = o.value(QStringLiteral("texto")).toString();
    r.data = QDateTime::fromString(o.value(QStringLiteral("data")).toString(), Qt::ISODate);
    r.captura = QByteArray::fromBase64(o.value(QStringLiteral("captura")).toString().toLatin1());
    return r;
}

// One text part of a multipart form: boundary line, headers naming the field, a blank line, then
// the value in UTF-8.
void campo(QByteArray &corpo, const QByteArray &fronteira, const char *nome, const QString &valor)
{
    corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + nome +
             "\"\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + valor.toUtf8() + "\r\n";
}

} // namespace

FilaRelatos::FilaRelatos(const QString &arquivo) : m_arquivo(arquivo) {}

QString FilaRelatos::ArquivoPadrao()
{
    return PastaPrograma() + QStringLiteral("RelatosErro.txt");
}

bool FilaRelatos::le(QVector<RelatoErro> &relatos) const
{
    relatos.clear();
    QFile f(m_arquivo);
    // A missing file is an empty queue. Only an unreadable file, broken JSON or a top level that
    // is not an array returns false.
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    for (const QJsonValue &v : doc.array()) {
        if (v.isObject())
            relatos << deJson(v.toObject());
    }
    return true;
}

// The result of le is dropped, so an unreadable file reads as an empty queue here.
QVector<RelatoErro> FilaRelatos::Pendentes() const
{
    QVector<RelatoErro> r;
    le(r);
    return r;
}

void FilaRelatos::grava(const QVector<RelatoErro> &relatos) const
{
    QJsonArray lista;
    for (const RelatoErro &r : relatos)
        lista << paraJson(r);
    // QSaveFile writes to a temporary file and replaces the queue only on commit, so a failed
    // write leaves the old file whole; every failure throws.
    QSaveFile f(m_arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(lista).toJson(QJsonDocument::Indented)) < 0 ||
        !f.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write \"%1\": %2").arg(m_arquivo, f.errorString()).toStdString());
}

template <class F> void FilaRelatos::alteraTravado(F altera)
{
    QLockFile trava(m_arquivo + QStringLiteral(".lock"));
    trava.setStaleLockTime(0);
    // tryLock waits up to kEsperaTrava milliseconds for another copy to release the lock.
    if (!trava.tryLock(kEsperaTrava))
        throw std::runtime_error(
            QStringLiteral("Cannot lock \"%1\"").arg(m_arquivo + QStringLiteral(".lock")).toStdString());
    QVector<RelatoErro> relatos;
    if (!le(relatos)) {
        // Never thrown away: kept for whoever wants to read it.
        QFile::remove(m_arquivo + QStringLiteral(".bad"));
        QFile::copy(m_arquivo, m_arquivo + QStringLiteral(".bad"));
        relatos.clear();
    }
    // The file is rewritten only when the change reports that it altered the list.
    if (altera(relatos))
        grava(relatos);
}

void FilaRelatos::Adiciona(RelatoErro relato)
{
    if (relato.id.isEmpty())
        relato.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!relato.data.isValid())
        relato.data = QDateTime::currentDateTime();
    alteraTravado([&relato](QVector<RelatoErro> &relatos) {
        relatos << relato;
        return true;
    });
}

int FilaRelatos::Envia(const QString &endereco, int esperaMs)
{
    int enviados = 0;
    // Reports go in queue order. The loop stops at the first one not confirmed, leaving it and the
    // later ones queued.
    for (const RelatoErro &r : Pendentes()) {
        if (!EnviaRelato(endereco, r, esperaMs))
            break;
        alteraTravado([&r](QVector<RelatoErro> &relatos) {
            // Removes by id from the freshly read list, so reports another copy added meanwhile
            // survive; if the id is already gone nothing is written.
            return relatos.removeIf([&r](const RelatoErro &x) { return x.id == r.id; }) > 0;
        });
        ++enviados;
    }
    return enviados;
}

QString FilaRelatos::EnderecoEnvio(const QString &base)
{
    QString b = base.trimmed();
    // A base with or without a trailing slash gives the same address; an empty base gives a
    // relative path that EnviaRelato refuses.
    if (!b.isEmpty() && !b.endsWith(QLatin1Char('/')))
        b += QLatin1Char('/');
    return b + QStringLiteral("cadastro/erro.php");
}

QByteArray FilaRelatos::CorpoEnvio(const RelatoErro &r, const QByteArray &fronteira)
{
    QByteArray corpo;
    campo(corpo, fronteira, "id", r.id);
    campo(corpo, fronteira, "tipo", r.tipo);
    campo(corpo, fronteira, "chave", QString::number(r.chave));
    campo(corpo, fronteira, "numero", r.numero);
    campo(corpo, fronteira, "versao_dados", r.versaoDados);
    campo(corpo, fronteira, "idioma", r.idioma);
    campo(corpo, fronteira, "versao_programa", r.versaoPrograma);
    // The server gets the date as day/month/year with time, unlike the ISO form kept in the file.
    campo(corpo, fronteira, "data", r.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    campo(corpo, fronteira, "texto", r.texto);
    if (!r.captura.isEmpty())
        corpo += "--" + fronteira +
                 "\r\nContent-Disposition: form-data; name=\"captura\"; filename=\"captura.png\"\r\n"
                 "Content-Type: image/png\r\n\r\n" +
                 r.captura + "\r\n";
    corpo += "--" + fronteira + "--\r\n";
    return corpo;
}

bool FilaRelatos::EnviaRelato(const QString &endereco, const RelatoErro &relato, int esperaMs)
{
    const QUrl url(endereco);
    // Only http and https with a host are posted; anything else fails without a network request.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    // A random boundary makes a clash with the report's text or capture bytes practically
    // impossible.
    const QByteArray fronteira = "----relato" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QNetworkRequest pedido(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + fronteira);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A report is never repeated to another address behind the caller's back.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // esperaMs bounds how long the transfer may stall without data, not its total time.
    pedido.setTransferTimeout(esperaMs);
    QNetworkAccessManager rede;
    QNetworkReply *resposta = rede.post(pedido, CorpoEnvio(relato, fronteira));
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // The local event loop blocks this call until the reply finishes, while still delivering other
    // events meanwhile.
    if (!resposta->isFinished())
        espera.exec();
    // A redirect is not followed, so its 3xx status fails the 200 test below.
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only the server's own answer confirms: a proxy's or a portal's page
    // with status 200 does not.
    const bool confirmado =
        resposta->error() == QNetworkReply::NoError && status == 200 && resposta->read(64).trimmed() == "OK";
    return confirmado;
}
