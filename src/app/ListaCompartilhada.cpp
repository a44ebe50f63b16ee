#include "ListaCompartilhada.h"
#include "LocalTable.h"
#include "RotinasArquivos.h"
#include "RotinasMensagens.h"
#include "RotinasTexto.h"

#include "i18n/Traduz.h"
#include "platform/PontosTeste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <stdexcept>

namespace {

int g_esperaTrava = 30000;
int g_intervalo = 3000;

QString textoDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

bool mesmaLinha(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (textoDe(a[i]) != textoDe(b[i]))
            return false;
    }
    return true;
}

// A copy killed between making the lock file and writing its name in it
// leaves an empty file that names no holder, and such a file never counts
// as abandoned when the lock has no age limit. One older than a holder
// needs to write its name is removed, under a second lock so that two
// copies never both remove a lock and both take it.
void removeTravaSemDono(QLockFile &arquivo)
{
    qint64 pid = 0;
    QString maquina, programa;
    const auto semDono = [&] {
        const QFileInfo info(arquivo.fileName());
        return info.exists() && !arquivo.getLockInfo(&pid, &maquina, &programa) &&
               qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) > 2000;
    };
    if (!semDono())
        return;
    QLockFile remocao(arquivo.fileName() + QStringLiteral(".rmlock"));
    if (remocao.tryLock(0) && semDono())
        arquivo.removeStaleLockFile();
}

// Waits for the lock file while the window keeps handling its events. A
// lock file that cannot be made at all (a folder the user cannot write) is
// an error, not a wait.
bool trava(QLockFile &arquivo, int esperaMs)
{
    // A lock whose holder died is taken over at once (the holder's process
    // is gone); one whose holder lives is never taken, however old.
    arquivo.setStaleLockTime(0);
    const QDeadlineTimer prazo(esperaMs);
    while (!arquivo.tryLock(0)) {
        if (arquivo.error() == QLockFile::PermissionError || arquivo.error() == QLockFile::UnknownError)
            throw std::runtime_error(
                QStringLiteral("Cannot create the lock file \"%1\"").arg(arquivo.fileName()).toStdString());
        if (prazo.hasExpired())
            return false;
        removeTravaSemDono(arquivo);
        QEventLoop espera;
        QTimer::singleShot(25, &espera, &QEventLoop::quit);
        espera.exec();
    }
    return true;
}

} // namespace

ListaCompartilhada::ListaCompartilhada(LocalTable *lista, QObject *parent) : QObject(parent), m_lista(lista)
{
    // The list is written here, under the lock; closing it must not write it
    // again without one.
    lista->setSaveOnClose(false);
    leArquivo(m_base);
    m_novaTentativa.setSingleShot(true);
    connect(&m_novaTentativa, &QTimer::timeout, this, &ListaCompartilhada::Salva);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ListaCompartilhada::salvaPendente);
}

ListaCompartilhada::~ListaCompartilhada()
{
    salvaPendente();
}

// The last chance of a change not yet written: no window is left to tell.
void ListaCompartilhada::salvaPendente()
{
    if (!m_pendente || !m_lista)
        return;
    try {
        Salva();
    } catch (const std::exception &e) {
        qWarning("%s: %s", qPrintable(m_lista->fileName()), e.what());
    }
}

void ListaCompartilhada::setEsperaTrava(int ms)
{
    g_esperaTrava = ms;
}

void ListaCompartilhada::setIntervaloNovaTentativa(int ms)
{
    g_intervalo = ms;
}

bool ListaCompartilhada::Salva()
{
    if (!m_lista || m_lista->fileName().isEmpty() || !m_lista->isActive())
        return false;
    if (m_salvando) {
        // A change made while this save waits for the lock: saved after it.
        m_denovo = true;
        return false;
    }
    m_salvando = true;
    bool gravado = false;
    try {
        do {
            m_denovo = false;
            gravado = salvaTravado();
        } while (gravado && m_denovo);
    } catch (...) {
        // Not written (a full disk, a folder that cannot be written): the
        // change stays pending for the next save and the end of the program,
        // without a retry that would repeat the error.
        m_salvando = false;
        m_pendente = true;
        m_novaTentativa.stop();
        throw;
    }
    m_salvando = false;
    m_pendente = !gravado;
    if (m_pendente)
        m_novaTentativa.start(g_intervalo);
    else
        m_novaTentativa.stop();
    emit tentativa(gravado);
    return gravado;
}

bool ListaCompartilhada::salvaTravado()
{
    QLockFile arquivoTrava(m_lista->fileName() + QStringLiteral(".lock"));
    if (!trava(arquivoTrava, g_esperaTrava))
        return false;
    pontosteste::Gravacao("travado");
    if (!m_limpo)
        limpaTemporarios();
    const int colOrdem = m_lista->fieldIndex(QStringLiteral("ORDEM"));
    const int colChave = m_lista->fieldIndex(QStringLiteral("CHAVE"));
    const int colIndice = m_lista->fieldIndex(m_lista->indexFieldName());
    const QVector<QVariantList> memoria = linhas();
    QVector<QVariantList> disco;
    // A file that no longer reads holds no change of another copy: this
    // copy's rows are written over it, after keeping it aside.
    if (!leArquivo(disco)) {
        disco = m_base;
        QFile::remove(m_lista->fileName() + QStringLiteral(".bad"));
        QFile::copy(m_lista->fileName(), m_lista->fileName() + QStringLiteral(".bad"));
    }
    const QVector<QVariantList> mescladas = Mescla(m_base, disco, memoria, colOrdem, colChave, colIndice);
    bool igual = mescladas.size() == memoria.size();
    for (int i = 0; igual && i < memoria.size(); ++i)
        igual = mesmaLinha(mescladas[i], memoria[i]);
    if (!igual)
        substitui(mescladas);
    m_lista->saveToFile();
    m_base = linhas();
    return true;
}

QVector<QVariantList> ListaCompartilhada::Mescla(const QVector<QVariantList> &base,
                                                 const QVector<QVariantList> &disco,
                                                 const QVector<QVariantList> &memoria, int colOrdem,
                                                 int colChave, int colIndice)
{
    using Chave = QPair<qlonglong, qlonglong>;
    auto chave = [&](const QVariantList &l) {
        return Chave(l.value(colOrdem).toLongLong(), l.value(colChave).toLongLong());
    };
    auto porChave = [&](const QVector<QVariantList> &v) {
        QHash<Chave, const QVariantList *> h;
        h.reserve(v.size());
        for (const QVariantList &l : v)
            h.insert(chave(l), &l);
        return h;
    };
    const auto naBase = porChave(base);
    const auto noDisco = porChave(disco);
    const auto naMemoria = porChave(memoria);
    QVector<QVariantList> r;
    r.reserve(memoria.size() + disco.size());
    // Rows another copy added since we last read or wrote the file come
    // first, so that where both copies gave a row the same place, the row
    // saved earlier stays ahead.
    for (const QVariantList &d : disco) {
        if (!naMemoria.contains(chave(d)) && !naBase.contains(chave(d)))
            r << d;
    }
    for (const QVariantList &m : memoria) {
        const QVariantList *b = naBase.value(chave(m));
        const QVariantList *d = noDisco.value(chave(m));
        if (b && mesmaLinha(*b, m)) {
            // Unchanged here: deleted by another copy, or as the file has it
            // now (another copy may have moved or changed it).
            if (d)
                r << *d;
            continue;
        }
        r << m;
    }
    std::stable_sort(r.begin(), r.end(), [colIndice](const QVariantList &a, const QVariantList &b) {
        return a.value(colIndice).toLongLong() < b.value(colIndice).toLongLong();
    });
    bool repetido = false;
    for (int i = 1; i < r.size() && !repetido; ++i)
        repetido = r[i].value(colIndice).toLongLong() == r[i - 1].value(colIndice).toLongLong();
    if (repetido) {
        const qlonglong inicio = r.first().value(colIndice).toLongLong();
        for (int i = 0; i < r.size(); ++i)
            r[i][colIndice] = inicio + i;
    }
    return r;
}

QVector<QVariantList> ListaCompartilhada::linhas() const
{
    QVector<QVariantList> r;
    const int n = m_lista->recordCount();
    r.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVariantList linha;
        for (int c = 0; c < m_lista->fieldCount(); ++c)
            linha << m_lista->valueAt(i, c);
        r << linha;
    }
    return r;
}

bool ListaCompartilhada::leArquivo(QVector<QVariantList> &r) const
{
    r.clear();
    if (!QFileInfo::exists(m_lista->fileName()))
        return true; // nothing written yet, or removed on purpose
    QFile arquivo(m_lista->fileName());
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    QVector<db::FieldDef> campos;
    return m_lista->parse(arquivo.readAll(), campos, r);
}

void ListaCompartilhada::substitui(const QVector<QVariantList> &novas)
{
    LocalTable *lista = m_lista;
    const QVariant ordem = lista->isEmpty() ? QVariant() : lista->value(QStringLiteral("ORDEM"));
    const QVariant chave = lista->isEmpty() ? QVariant() : lista->value(QStringLiteral("CHAVE"));
    lista->replaceRows(novas);
    if (ordem.isNull() || !lista->locate({QStringLiteral("ORDEM"), QStringLiteral("CHAVE")}, {ordem, chave}))
        lista->first();
}

void ListaCompartilhada::limpaTemporarios()
{
    // With the lock held, no copy is writing one of them now.
    LimpaTemporariosOrfaos(m_lista->fileName(), 0);
    m_limpo = true;
}

void AvisaFalhaGravacao(bool &avisado, const QString &arquivo, const std::exception &erro,
                        const QString &consequencia)
{
    if (avisado)
        return;
    avisado = true;
    MostraErro(Traduz(QStringLiteral("Não foi possível gravar o arquivo ")) + arquivo + QuebraLinha() +
                   QuebraLinha() + QString::fromUtf8(erro.what()) + QuebraLinha() + QuebraLinha() +
                   Traduz(consequencia),
               QStringLiteral("Atenção"));
}
