#include "Download.h"
#include "PlatformError.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace platform {

namespace {
constexpr int kTransferTimeoutMs = 60000;

bool fail(bool raise, const QString &message)
{
    if (raise)
        throw PlatformError(message);
    return false;
}
} // namespace

bool enderecoWeb(const QUrl &url)
{
    const QString esquema = url.scheme().toLower();
    return (esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !url.host().isEmpty();
}

bool download(const QString &url, const QString &targetFile, bool raiseErrors,
              const DownloadProgress &progress)
{
    const QUrl address(url);
    // Addresses come from the database and the settings files: only the web
    // is fetched, never a local file or another scheme.
    if (!address.isValid() || !enderecoWeb(address))
        return fail(raiseErrors, QStringLiteral("Endereço inválido: %1").arg(url));

    // A manager of its own with no cache: every call goes to the network.
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    std::unique_ptr<QSaveFile> out;
    if (!targetFile.isEmpty()) {
        out = std::make_unique<QSaveFile>(targetFile);
        if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(raiseErrors,
                        QStringLiteral("Não foi possível gravar %1: %2").arg(targetFile, out->errorString()));
    }

    QNetworkReply *reply = manager.get(request);
    QString writeError;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        if (out && writeError.isEmpty() && out->write(chunk) != chunk.size())
            writeError = out->errorString();
    });
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [&](qint64 r, qint64 t) { progress(r, t); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    const QByteArray rest = reply->readAll();
    if (out && writeError.isEmpty() && out->write(rest) != rest.size())
        writeError = out->errorString();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();

    if (error != QNetworkReply::NoError) {
        if (out)
            out->cancelWriting();
        return fail(raiseErrors, errorText);
    }
    if (!out)
        return true;
    if (!writeError.isEmpty()) {
        out->cancelWriting();
        return fail(raiseErrors,
                    QStringLiteral("Não foi possível gravar %1: %2").arg(targetFile, writeError));
    }
    if (!out->commit())
        return fail(raiseErrors,
                    QStringLiteral("Não foi possível gravar %1: %2").arg(targetFile, out->errorString()));
    return QFileInfo::exists(targetFile);
}

} // namespace platform
