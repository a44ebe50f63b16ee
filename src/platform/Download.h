#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// Called while a download runs with the bytes received and the total (-1
// when unknown).
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// Fetches url from the network, always anew (no cache is read or kept).
// With a target file the body replaces that file (written under a temporary
// name first) and the result is whether the file exists afterwards; without
// one the body is discarded and the result is true. A failure throws
// PlatformError when raiseErrors is set and otherwise gives false. Pending
// window messages keep running while it waits.
// Whether the address is on the web (http or https, with a host): the only
// addresses taken from the database or a settings file.
bool enderecoWeb(const QUrl &url);

// Only web addresses (enderecoWeb) are fetched; any other fails.
bool download(const QString &url, const QString &targetFile, bool raiseErrors,
              const DownloadProgress &progress = {});

// Bounds of one download: a server that sends nothing for stallTimeoutMs is
// given up, and a body larger than maxBytes (-1: no cap) is refused before
// it can fill the disk. Redirects are followed only to http and https and
// never from https down to http.
struct DownloadLimits
{
    qint64 maxBytes = -1;
    int stallTimeoutMs = 60000;
};

bool download(const QString &url, const QString &targetFile, bool raiseErrors,
              const DownloadProgress &progress, const DownloadLimits &limits);

} // namespace platform
