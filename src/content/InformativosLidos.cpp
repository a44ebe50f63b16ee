#include "InformativosLidos.h"

#include "platform/PlatformError.h"

#include <QFile>
#include <QSaveFile>

#include <sys/file.h>

namespace {

// Holds the lock file next to the list for as long as it lives; copies of
// the program that share the folder take turns through it.
class Trava
{
public:
    explicit Trava(const QString &arquivo) : m_arquivo(arquivo + QStringLiteral(".lock"))
    {
        m_travado = m_arquivo.open(QIODevice::ReadWrite) && ::flock(m_arquivo.handle(), LOCK_EX) == 0;
    }
    ~Trava()
    {
        if (m_travado)
            ::flock(m_arquivo.handle(), LOCK_UN);
    }

private:
    QFile m_arquivo;
    bool m_travado = false;
};

bool inteiro(const QString &linha, int *valor = nullptr)
{
    bool ok = false;
    const int v = linha.trimmed().toInt(&ok);
    if (valor)
        *valor = v;
    return ok;
}

} // namespace

InformativosLidos::InformativosLidos(const QString &arquivo) : m_arquivo(arquivo) {}

bool InformativosLidos::Existe() const
{
    return QFile::exists(m_arquivo);
}

InformativosLidos::Leitura InformativosLidos::Le(const QString &arquivo)
{
    Leitura l;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    l.existe = true;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    bool primeira = true;
    for (QByteArray linha : linhas) {
        linha = linha.trimmed();
        if (linha.isEmpty())
            continue;
        const QString texto = QString::fromLatin1(linha);
        // The keys end up in a query's key list: only integers are kept.
        if (inteiro(texto))
            l.linhas << QString::number(texto.trimmed().toInt());
        else if (primeira)
            l.danificado = true;
        primeira = false;
    }
    // An empty file has no read-up-to key either.
    if (l.linhas.isEmpty() && !l.danificado)
        l.danificado = true;
    // A damaged file still holds the keys of the later lines: they follow a
    // read-up-to key of 0, which marks nothing read by itself.
    if (l.danificado)
        l.linhas.prepend(QStringLiteral("0"));
    return l;
}

InformativosLidos::Leitura InformativosLidos::Carrega()
{
    const Leitura l = Le(m_arquivo);
    if (l.existe && !l.danificado)
        m_linhas = l.linhas;
    return l;
}

int InformativosLidos::ChaveLidos() const
{
    int chave = 1000000000;
    if (!m_linhas.isEmpty())
        inteiro(m_linhas.first(), &chave);
    return chave;
}

QString InformativosLidos::ListaChaves() const
{
    if (m_linhas.size() < 2)
        return QStringLiteral("0");
    return m_linhas.mid(1).join(QLatin1Char(','));
}

QStringList InformativosLidos::Mescla(const QStringList &nossas, const QStringList &deles)
{
    if (deles.isEmpty())
        return nossas;
    if (nossas.isEmpty())
        return deles;
    int nossa = 0;
    int deles1 = 0;
    inteiro(nossas.first(), &nossa);
    inteiro(deles.first(), &deles1);
    QStringList out{QString::number(qMax(nossa, deles1))};
    out += nossas.mid(1);
    // The other list's keys up to the read-up-to key add nothing.
    const int ate = out.first().toInt();
    for (const QString &chave : deles.mid(1)) {
        if (chave.toInt() > ate && !out.mid(1).contains(chave))
            out << chave;
    }
    return out;
}

void InformativosLidos::Grava(const std::function<int()> &novaInstalacao)
{
    const Trava trava(m_arquivo);
    Leitura deles = Le(m_arquivo);
    if (!deles.existe && novaInstalacao) {
        const int chave = novaInstalacao();
        if (chave > 0)
            deles.linhas = {QString::number(chave)};
    }
    const QStringList linhas = Mescla(m_linhas, deles.linhas);
    QByteArray texto;
    for (const QString &l : linhas)
        texto += l.toLatin1() + "\r\n";
    QSaveFile f(m_arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(texto) != texto.size() ||
        !f.commit()) {
        const QString motivo = f.errorString();
        f.cancelWriting();
        throw platform::PlatformError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2").arg(m_arquivo, motivo));
    }
    m_linhas = linhas;
}

void InformativosLidos::Apaga()
{
    const Trava trava(m_arquivo);
    QFile::remove(m_arquivo);
}
