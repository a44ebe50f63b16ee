#include "Admissao.h"

#include "ArquivosConfiguracao.h"

#include "platform/LocaisEstado.h"

#include <QFileInfo>

#include <unistd.h>

bool AdmiteSegundaCopia(const QStringList &argumentos, const QString &arquivoPrograma)
{
    if (argumentos.size() > 1 && argumentos.at(1) == QStringLiteral("IDIOMA"))
        return true;
    return ParamSisVirtualEntrada(arquivoPrograma);
}

QString NomeTravaUnica()
{
    QString nome = qEnvironmentVariable("CATALOGO_LOCK_NAME");
    if (nome.isEmpty())
        nome = QStringLiteral("CATXXX");
    // Each user of an installed copy runs their own, on their own files;
    // the folder comes from the running file, as this is asked before the
    // application object exists.
    const QString pasta = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (!pasta.isEmpty() && !platform::LocaisEstado(pasta).besidePrograma())
        nome += QStringLiteral("-%1").arg(::getuid());
    return nome;
}
