#include "TrocaBanco.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace trocabanco {

namespace {

QString erroSistema(const QString &o_que)
{
    return o_que + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Data and name are on disk before the next step relies on them.
void sincroniza(const QString &caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool renomeia(const QString &de, const QString &para)
{
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

QString pastaDe(const QString &arquivo)
{
    return QFileInfo(arquivo).absolutePath();
}

} // namespace

QString ArquivoNovo(const QString &banco)
{
    return banco + QStringLiteral(".novo");
}

QString ArquivoAnterior(const QString &banco)
{
    return banco + QStringLiteral(".anterior");
}

QString ConfereBancoNovo(const QString &arquivo, const QString &carimbo)
{
    if (!QFileInfo(arquivo).isFile())
        return QStringLiteral("Arquivo não encontrado: %1").arg(arquivo);
    try {
        db::Database banco;
        banco.setDatabaseName(arquivo);
        banco.open();
        db::Transaction *t = banco.defaultTransaction();
        QString lido;
        bool temLinha = false;
        {
            db::Statement s(&banco, t);
            s.prepare(QStringLiteral("SELECT VERSAO_DATA_HORA FROM PARAMETROS"));
            s.open();
            QVariantList linha;
            if (s.fetch(linha)) {
                temLinha = true;
                lido = linha.value(0).toString().trimmed();
            }
            s.close();
        }
        if (t->inTransaction())
            t->commit();
        banco.close();
        if (!temLinha)
            return QStringLiteral("A nova base não tem a linha de PARAMETROS.");
        if (lido != carimbo.trimmed())
            return QStringLiteral("A versão da nova base (%1) não é a anunciada (%2).")
                .arg(lido, carimbo.trimmed());
        return {};
    } catch (const db::DatabaseError &e) {
        return e.message();
    }
}

int OutrasConexoes(db::Database *banco)
{
    // A transaction of its own: the monitoring snapshot lives as long as the
    // transaction that took it, so each look needs a fresh one.
    db::Transaction t(banco);
    int outras = 0;
    {
        db::Statement s(banco, &t);
        // MON$SYSTEM_FLAG leaves out the engine's own workers. An attachment
        // belongs to the process named by its remote PID (through a server)
        // or by the process that runs the engine (embedded).
        s.prepare(QStringLiteral("SELECT COALESCE(MON$REMOTE_PID, MON$SERVER_PID) FROM MON$ATTACHMENTS WHERE "
                                 "MON$SYSTEM_FLAG = 0"));
        s.open();
        QVariantList linha;
        const qint64 proprio = QCoreApplication::applicationPid();
        while (s.fetch(linha)) {
            const qint64 pid = linha.value(0).toLongLong();
            // This program's own connections (the search's included) are not
            // another copy, and the engine lists a copy that was killed until
            // its locks are cleaned up.
            if (pid == proprio || pid <= 0)
                continue;
            if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
                ++outras;
        }
        s.close();
    }
    t.commit();
    return outras;
}

QString Troca(const QString &novo, const QString &banco, const std::function<void(int)> &passo)
{
    const auto marca = [&](int n) {
        if (passo)
            passo(n);
    };
    const QString aoLado = ArquivoNovo(banco);
    const QString anterior = ArquivoAnterior(banco);
    QDir().mkpath(pastaDe(banco));

    // 1: the new file beside the old one, so the last step is one rename in
    // one folder. A rename across file systems fails; it is copied then.
    marca(1);
    QFile::remove(aoLado);
    if (!renomeia(novo, aoLado)) {
        const QString temporario = aoLado + QStringLiteral(".tmp");
        QFile::remove(temporario);
        if (!QFile::copy(novo, temporario) || !renomeia(temporario, aoLado)) {
            QFile::remove(temporario);
            return erroSistema(QStringLiteral("Não foi possível copiar %1 para %2").arg(novo, aoLado));
        }
        QFile::remove(novo);
    }
    sincroniza(aoLado);

    // 2: the old file gets a second name; it stays whole under that name
    // while the catalogue's name moves to the new file.
    marca(2);
    QFile::remove(anterior);
    const bool haviaBanco = QFileInfo::exists(banco);
    if (haviaBanco &&
        ::link(QFile::encodeName(banco).constData(), QFile::encodeName(anterior).constData()) != 0) {
        // File systems without hard links: a copy serves the same purpose.
        const QString temporario = anterior + QStringLiteral(".tmp");
        QFile::remove(temporario);
        if (!QFile::copy(banco, temporario) || !renomeia(temporario, anterior)) {
            QFile::remove(temporario);
            return erroSistema(QStringLiteral("Não foi possível guardar %1").arg(banco));
        }
    }
    sincroniza(pastaDe(banco));

    // 3: one rename replaces the catalogue.
    marca(3);
    if (!renomeia(aoLado, banco))
        return erroSistema(QStringLiteral("Não foi possível mover %1 para %2").arg(aoLado, banco));
    sincroniza(pastaDe(banco));
    marca(4);
    return {};
}

QString RestauraAnterior(const QString &banco)
{
    const QString anterior = ArquivoAnterior(banco);
    if (!QFileInfo::exists(anterior))
        return QStringLiteral("A base anterior não foi guardada: %1").arg(anterior);
    if (!renomeia(anterior, banco))
        return erroSistema(QStringLiteral("Não foi possível restaurar %1").arg(banco));
    sincroniza(pastaDe(banco));
    return {};
}

void DescartaAnterior(const QString &banco)
{
    QFile::remove(ArquivoAnterior(banco));
}

void RecuperaTrocaInterrompida(const QString &banco)
{
    const QString anterior = ArquivoAnterior(banco);
    if (!QFileInfo::exists(banco) && QFileInfo::exists(anterior))
        renomeia(anterior, banco);
    QFile::remove(anterior);
    QFile::remove(anterior + QStringLiteral(".tmp"));
    QFile::remove(ArquivoNovo(banco));
    QFile::remove(ArquivoNovo(banco) + QStringLiteral(".tmp"));
}

} // namespace trocabanco
