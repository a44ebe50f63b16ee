/*
 * Fetches one web address synchronously with Qt networking and streams the body into a QSaveFile,
 * so the target is replaced only after everything arrived. The reply's signal handlers share local
 * state by reference: the first refusal reason (a bad redirect, or a declared or actual size over
 * the cap), the first write error and the running byte count. A refusal aborts the reply. A local
 * event loop waits for finished; then the leftover bytes are drained and the outcome is checked in
 * order: refusal, network error, write error, commit. Each failure goes through fail.
 */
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

// Single exit for failures, so every path honours raiseErrors the same way: it either throws
// PlatformError or returns false.
bool fail(bool raise, const QString &message)
{
    if (raise)
        throw PlatformError(message);
    return false;
}
} // namespace

// The scheme is compared case-insensitively, so "HTTPS" passes. An address without a host is
// refused.
bool enderecoWeb(const QUrl &url)
{
    const QString esquema = url.scheme().toLower();
    return (esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !url.host().isEmpty();
}

bool download(const QString &url, const QString &targetFile, bool raiseErrors,
              const DownloadProgress &progress)
{
    // Forwards with the default limits: no size cap and a 60-second stall time-out.
    return download(url, targetFile, raiseErrors, progress, DownloadLimits{});
}

bool download(const QString &url, const QString &targetFile, bool raiseErrors,
              const DownloadProgress &progress, const DownloadLimits &limits)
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
    // The transfer time-out restarts with every byte received: it catches a
    // stalled server, not a slow one.
    request.setTransferTimeout(limits.stallTimeoutMs);
    // Under this policy each redirect waits for redirectAllowed; the redirected handler below
    // either emits it or aborts the reply.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);

    // Without a target file, out stays null; chunks are still read and counted but then dropped.
    std::unique_ptr<QSaveFile> out;
    if (!targetFile.isEmpty()) {
        out = std::make_unique<QSaveFile>(targetFile);
        if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(raiseErrors,
                        QStringLiteral("Não foi possível gravar %1: %2").arg(targetFile, out->errorString()));
    }

    // The reply is parented to the local manager, whose destruction at return also ends it.
    QNetworkReply *reply = manager.get(request);
    // The network thread waits for the file to take what it read, so a
    // large package does not pile up in memory.
    reply->setReadBufferSize(1 << 20);
    QString writeError;
    QString refused;
    qint64 received = 0;
    // Keeps only the first reason, because a later handler may refuse again before the loop ends.
    // Abort ends the transfer, which then emits finished.
    const auto refuse = [&](const QString &why) {
        if (refused.isEmpty())
            refused = why;
        reply->abort();
    };
    const auto tooLarge = [&] {
        return QStringLiteral("O arquivo excede o tamanho máximo de %1 bytes: %2")
            .arg(limits.maxBytes)
            .arg(url);
    };
    // Refuses any target that is not http or https, and any step down from https to http. For
    // example, https to ftp is refused, while http to https is allowed.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &to) {
        const QString from = reply->url().scheme().toLower();
        const QString scheme = to.scheme().toLower();
        const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
        if (!web || (from == QLatin1String("https") && scheme == QLatin1String("http")))
            refuse(QStringLiteral("Redirecionamento recusado para %1").arg(to.toString()));
        else
            emit reply->redirectAllowed();
    });
    // Refuses early when the declared Content-Length is over the cap, before any body arrives. A
    // missing header is caught by the running count in readyRead.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (limits.maxBytes >= 0 && length.isValid() && length.toLongLong() > limits.maxBytes)
            refuse(tooLarge());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        // Bytes are counted before they are written, so a chunk that crosses the cap is never
        // written. With maxBytes 1000 and 900 received, a 200-byte chunk makes 1100 and aborts.
        received += chunk.size();
        if (limits.maxBytes >= 0 && received > limits.maxBytes) {
            refuse(tooLarge());
            return;
        }
        // After the first failed write, later chunks are still read and counted but no longer
        // written. The error is reported only after the transfer.
        if (out && writeError.isEmpty() && out->write(chunk) != chunk.size())
            writeError = out->errorString();
    });
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [&](qint64 r, qint64 t) { progress(r, t); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The reply may already have finished, for example on an immediate error. Its finished signal
    // would then not reach the loop.
    if (!reply->isFinished())
        loop.exec();

    // An aborted or timed-out reply is closed: nothing is left to read.
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    // Bytes still buffered after finished are counted and written like the other chunks, so the
    // cap holds for them too.
    received += rest.size();
    if (refused.isEmpty() && limits.maxBytes >= 0 && received > limits.maxBytes)
        refused = tooLarge();
    if (out && writeError.isEmpty() && out->write(rest) != rest.size())
        writeError = out->errorString();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();

    // The refusal is checked before the network error, because refuse aborted the reply and would
    // otherwise surface as a generic cancel.
    if (!refused.isEmpty()) {
        if (out)
            out->cancelWriting();
        return fail(raiseErrors, refused);
    }

    if (error != QNetworkReply::NoError) {
        if (out)
            out->cancelWriting();
        // Only the transfer time-out cancels a reply here.
        if (error == QNetworkReply::OperationCanceledError)
            return fail(raiseErrors, QStringLiteral("O servidor parou de responder (%1 s sem dados): %2")
                                         .arg(limits.stallTimeoutMs / 1000.0)
                                         .arg(url));
        return fail(raiseErrors, errorText);
    }
    // Without a target there is nothing to commit; a completed transfer is success.
    if (!out)
        return true;
    if (!writeError.isEmpty()) {
        out->cancelWriting();
        return fail(raiseErrors,
                    QStringLiteral("Não foi possível gravar %1: %2").arg(targetFile, writeError));
    }
    // commit replaces targetFile with the temporary file. Until this point the old file is
    // untouched.
    if (!out->commit())
        return fail(raiseErrors,
                    QStringLiteral("Não foi possível gravar %1: %2").arg(targetFile, out->errorString()));
    return QFileInfo::exists(targetFile);
}

} // namespace platform
