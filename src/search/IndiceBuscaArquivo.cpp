// The index's cache file: written as it streams out of memory, read back
// only after every count, length and offset has been checked against the
// file and the whole file against its BLAKE2b-256 sum (a strong sum that
// reads a large file several times faster than SHA-256 here).
//
// Layout, little-endian: "IDXB", format; the catalogue's identity (three
// texts and a number); per table its row count, column count, keys, flags
// and per column its text pool, starts and lengths; the count and the
// entries of the best-match order; the sum of all that.

#include "IndiceBusca.h"
#include "MapaBusca.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QtEndian>

#include <limits>
#include <type_traits>

namespace {

constexpr quint32 kMagic = 0x42584449; // "IDXB" as bytes
// Format 3 added the best-match order and the BLAKE2b sum; a file of
// another format is prepared again.
constexpr quint32 kFormato = 3;
constexpr auto kAlgoritmoSoma = QCryptographicHash::Blake2b_256;
constexpr qint64 kTamanhoSoma = 32;
constexpr quint32 kMaxTexto = 4096;

class Gravador
{
public:
    explicit Gravador(QIODevice &d) : m_d(d), m_soma(kAlgoritmoSoma) {}

    void bytes(const void *p, qint64 n)
    {
        if (!m_ok || n == 0)
            return;
        m_soma.addData(QByteArrayView(static_cast<const char *>(p), n));
        m_ok = m_d.write(static_cast<const char *>(p), n) == n;
    }
    template <typename T> void numero(T v)
    {
        static_assert(std::is_integral_v<T>);
        const T le = qToLittleEndian(v);
        bytes(&le, sizeof le);
    }
    template <typename T> void vetor(const std::vector<T> &v)
    {
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            bytes(v.data(), qint64(v.size() * sizeof(T)));
        } else {
            for (const T x : v)
                numero(x);
        }
    }
    void texto(const QString &s)
    {
        const QByteArray u = s.toUtf8();
        numero(quint32(u.size()));
        bytes(u.constData(), u.size());
    }
    bool fecha()
    {
        const QByteArray soma = m_soma.result();
        return m_ok && m_d.write(soma) == soma.size();
    }

private:
    QIODevice &m_d;
    QCryptographicHash m_soma;
    bool m_ok = true;
};

// Reads what the file declares only while it fits in what is left of it.
class Leitor
{
public:
    Leitor(QIODevice &d, qint64 corpo) : m_d(d), m_soma(kAlgoritmoSoma), m_restante(corpo) {}

    bool bytes(void *p, qint64 n)
    {
        if (!m_ok || n < 0 || n > m_restante)
            return m_ok = false;
        if (n == 0)
            return true;
        if (m_d.read(static_cast<char *>(p), n) != n)
            return m_ok = false;
        m_soma.addData(QByteArrayView(static_cast<const char *>(p), n));
        m_restante -= n;
        return true;
    }
    template <typename T> bool numero(T &v)
    {
        T le{};
        if (!bytes(&le, sizeof le))
            return false;
        v = qFromLittleEndian(le);
        return true;
    }
    template <typename T> bool vetor(std::vector<T> &v, quint32 n)
    {
        if (!m_ok || qint64(n) * qint64(sizeof(T)) > m_restante)
            return m_ok = false;
        v.resize(n);
        if (!bytes(v.data(), qint64(n) * qint64(sizeof(T))))
            return false;
        if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
            for (T &x : v)
                x = qFromLittleEndian(x);
        }
        return true;
    }
    bool pool(QByteArray &b, quint32 n)
    {
        if (!m_ok || qint64(n) > m_restante || n > quint32(std::numeric_limits<qint32>::max()))
            return m_ok = false;
        b.resize(qsizetype(n));
        return bytes(b.data(), n);
    }
    bool texto(QString &s)
    {
        quint32 n = 0;
        if (!numero(n) || n > kMaxTexto)
            return m_ok = false;
        QByteArray u;
        if (!pool(u, n))
            return false;
        s = QString::fromUtf8(u);
        return true;
    }
    // The body was read to its end and its sum is the one stored after it.
    bool confere()
    {
        if (!m_ok || m_restante != 0)
            return false;
        const QByteArray guardada = m_d.read(kTamanhoSoma);
        return guardada.size() == kTamanhoSoma && m_d.atEnd() && guardada == m_soma.result();
    }

private:
    QIODevice &m_d;
    QCryptographicHash m_soma;
    qint64 m_restante;
    bool m_ok = true;
};

} // namespace

bool IndiceBusca::salva(const QString &arquivo) const
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    Gravador g(f);
    g.numero(kMagic);
    g.numero(kFormato);
    g.texto(m_identidade.banco);
    g.texto(m_identidade.criacao);
    g.texto(m_identidade.versaoDataHora);
    g.numero(m_identidade.versaoNumero);
    for (const Tabela &t : m_tabelas) {
        g.numero(quint32(t.linhas()));
        g.numero(quint32(t.colunas.size()));
        g.vetor(t.chave);
        g.vetor(t.flags);
        for (const Coluna &c : t.colunas) {
            g.numero(quint32(c.pool.size()));
            g.bytes(c.pool.constData(), c.pool.size());
            g.vetor(c.inicio);
            g.vetor(c.tamanho);
        }
    }
    g.numero(quint32(m_numeros.size()));
    g.vetor(m_numeros);
    if (!g.fecha()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::unique_ptr<IndiceBusca> IndiceBusca::carrega(const QString &arquivo, const Identidade &esperada)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    return carregaDe(f, esperada);
}

std::unique_ptr<IndiceBusca> IndiceBusca::carregaDe(QIODevice &origem, const Identidade &esperada)
{
    if (origem.isSequential() || origem.size() < kTamanhoSoma)
        return nullptr;
    Leitor l(origem, origem.size() - origem.pos() - kTamanhoSoma);
    quint32 magic = 0, formato = 0;
    if (!l.numero(magic) || !l.numero(formato) || magic != kMagic || formato != kFormato)
        return nullptr;
    auto ind = std::make_unique<IndiceBusca>();
    Identidade &id = ind->m_identidade;
    if (!l.texto(id.banco) || !l.texto(id.criacao) || !l.texto(id.versaoDataHora) ||
        !l.numero(id.versaoNumero))
        return nullptr;
    for (int n = 0; n < NumTabelas; ++n) {
        Tabela &t = ind->m_tabelas[n];
        quint32 linhas = 0, colunas = 0;
        if (!l.numero(linhas) || !l.numero(colunas) || colunas != quint32(kColunasDaTabela[n]))
            return nullptr;
        if (!l.vetor(t.chave, linhas) || !l.vetor(t.flags, linhas))
            return nullptr;
        for (const quint32 f : t.flags) {
            if (f & ~kFlagsConhecidos)
                return nullptr;
        }
        t.colunas.resize(colunas);
        for (Coluna &c : t.colunas) {
            quint32 tamanhoPool = 0;
            if (!l.numero(tamanhoPool) || !l.pool(c.pool, tamanhoPool) || !l.vetor(c.inicio, linhas) ||
                !l.vetor(c.tamanho, linhas))
                return nullptr;
            for (size_t i = 0; i < linhas; ++i) {
                const qint64 fim = qint64(c.inicio[i]) + std::max<qint32>(c.tamanho[i], 0);
                if (c.tamanho[i] < -1 || fim > c.pool.size())
                    return nullptr;
            }
        }
    }
    // The best-match order: rows of the three numbered tables that exist
    // and hold a number. The order itself is not checked again: a wrong one
    // could only miss best matches, never reach outside the tables.
    quint32 numeros = 0;
    if (!l.numero(numeros) || !l.vetor(ind->m_numeros, numeros))
        return nullptr;
    for (const quint32 entrada : ind->m_numeros) {
        const quint32 t = entrada >> kBitsLinha;
        const size_t linha = entrada & kMascaraLinha;
        if (t > TReferencia || linha >= ind->m_tabelas[t].linhas() ||
            ind->m_tabelas[t].colunas[0].isNull(linha))
            return nullptr;
    }
    if (!l.confere() || !(ind->m_identidade == esperada))
        return nullptr;
    return ind;
}

std::unique_ptr<IndiceBusca> IndiceBusca::carregaOuPrepara(db::Database &database,
                                                           const QStringList &arquivos,
                                                           const std::atomic_bool *cancel,
                                                           bool prepararSemMapa)
{
    const Identidade id = identidadeDe(database);
    const auto algumValido = [&]() -> std::unique_ptr<IndiceBusca> {
        for (const QString &arquivo : arquivos) {
            if (auto pronto = carrega(arquivo, id))
                return pronto;
        }
        return nullptr;
    };
    if (auto pronto = algumValido())
        return pronto;
    // One copy prepares while the others wait for its file: the lock of the
    // first place that can hold one (the shared folder before the program
    // folder). The waiting copies read the file as soon as it is saved, all
    // at once, without taking the lock in turn. A copy waits as long as a
    // lock can be held before it counts as abandoned, then prepares its own;
    // files are replaced whole, so two writers never tear one.
    constexpr int kLockAbandonadoMs = 120000;
    // The newest saving of any of the files.
    const auto ultimoSalvo = [&arquivos] {
        QDateTime ultimo;
        for (const QString &arquivo : arquivos) {
            const QFileInfo info(arquivo);
            if (info.exists() && (!ultimo.isValid() || info.lastModified() > ultimo))
                ultimo = info.lastModified();
        }
        return ultimo;
    };
    std::unique_ptr<QLockFile> trava;
    for (const QString &arquivo : arquivos) {
        auto candidata = std::make_unique<QLockFile>(arquivo + QStringLiteral(".lock"));
        candidata->setStaleLockTime(kLockAbandonadoMs);
        QDateTime lido = ultimoSalvo(); // found wanting above
        QElapsedTimer espera;
        espera.start();
        bool travado = false;
        while (!travado && espera.elapsed() < kLockAbandonadoMs + 10000) {
            if (cancel && cancel->load())
                return nullptr;
            travado = candidata->tryLock(200);
            if (!travado && candidata->error() != QLockFile::LockFailedError)
                break; // a folder without write access: nobody shares there
            const QDateTime salvo = ultimoSalvo();
            if (!travado && salvo != lido) {
                lido = salvo;
                if (auto pronto = algumValido())
                    return pronto;
            }
        }
        if (travado) {
            trava = std::move(candidata);
            break;
        }
        if (candidata->error() == QLockFile::LockFailedError)
            break; // held by a copy that takes too long: prepare alone
    }
    if (trava) {
        if (auto pronto = algumValido())
            return pronto;
    }
    std::unique_ptr<IndiceBusca> novo;
    if (prepararSemMapa) {
        novo = constroi(database, cancel);
    } else if (const auto mapa = MapaBusca::deriva(database)) {
        novo = constroiPeloMapa(database, *mapa, cancel);
    }
    // Saved to every place, so a copy that cannot reach the shared folder
    // tomorrow still has its own. A place that cannot be written only costs
    // another preparation later.
    if (novo) {
        for (const QString &arquivo : arquivos)
            novo->salva(arquivo);
    }
    return novo;
}

QString IndiceBusca::arquivoCacheCompartilhado(const QString &caminhoBancoRede)
{
    if (caminhoBancoRede.trimmed().isEmpty())
        return {};
    const QDir pasta = QFileInfo(caminhoBancoRede.trimmed()).absoluteDir();
    return pasta.exists() ? pasta.filePath(QStringLiteral("IndiceBusca.dat")) : QString();
}
